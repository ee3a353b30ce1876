// The credits scene (build index 4): the roll of names over the dimmed meadow,
// and the one button back to the title.
#include <string>

#include "content/Content.h"
#include "content/Kit.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CreditManager.h"

namespace Tovarin::Nestfall::Content {
namespace {

constexpr Engine::Color kSoftInk{0.5f, 0.33f, 0.22f, 1.0f};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};

// The roll: a heading per section, then its lines, one under the other from the top.
float BuildRoll(Engine::Context& ctx, Engine::Transform* roll, const Engine::Json& sections) {
    // y is the running distance below the roll's top edge, so it goes negative. A section with a
    // heading and two lines puts the heading at -30 and the lines at -92 and -138, then leaves y
    // at -222, and the roll is 222 high.
    float y = 0.0f;
    for (std::size_t i = 0; i < sections.Size(); ++i) {
        const Engine::Json& s = sections[i];
        const std::string heading = s.GetString("heading", "");
        // A section without a heading takes no heading space: its lines start right where the
        // previous section's gap ended.
        if (!heading.empty()) {
            UiText(ctx, "Heading", roll, {0.5f, 1.0f}, {0, y - 30}, {1000, 60}, heading, 44, kInk);
            y -= 70.0f;
        }
        const Engine::Json& lines = s.Get("lines");
        for (std::size_t k = 0; k < lines.Size(); ++k) {
            UiText(ctx, "Line", roll, {0.5f, 1.0f}, {0, y - 22}, {1000, 44}, lines[k].AsString(), 32,
                   kSoftInk);
            y -= 46.0f;
        }
        // The gap follows the last section too, so the returned height includes 60 units of empty
        // space at the foot.
        y -= 60.0f;
    }
    return -y;
}

}  // namespace

void BuildCreditScene(Engine::Context& ctx) {
    const Engine::Json& data = Data(ctx, "data/credits.json");
    Engine::Canvas* canvas = SceneCanvas(ctx, {0.12f, 0.08f, 0.06f, 1});
    Engine::Transform* root = &canvas->GetTransform();
    UiImage(ctx, "Background", root, kCentre, {0, 0}, {1920, 1080}, "sprites/ui/TitleBackground.png");
    UiImage(ctx, "Dim", root, kCentre, {0, 0}, {1920, 1080}, "", {0.15f, 0.08f, 0.05f, 0.35f});
    UiImage(ctx, "Heroine", root, kCentre, {-690, 0}, {460, 674}, "sprites/title/TitleHeroine.png")
        ->RaycastTarget = false;
    UiImage(ctx, "Panel", root, kCentre, {230, 0}, {1180, 1000}, "sprites/ui/CreditPanel.png");

    // The window the roll scrolls through; the roll's motion is its animation clip.
    Engine::RectTransform& viewport = UiRect(ctx, "Viewport", root, kCentre, {230, -10}, {1080, 780});
    viewport.GetGameObject().AddComponent<Engine::RectMask>();
    Engine::RectTransform& holder =
        UiRect(ctx, "RollHolder", &viewport.GetTransform(), kCentre, {0, 0}, {1080, 780});
    Engine::RectTransform& roll =
        UiRect(ctx, "Roll", &holder.GetTransform(), {0.5f, 1.0f}, {0, 0}, {1000, 10});
    // With anchor and pivot both on the top edge, the roll grows downward when its height is set
    // below. The texts hang from the same edge, so laying them out while the roll is still 10 high
    // does no harm.
    roll.SetPivot({0.5f, 1.0f});
    const float height = BuildRoll(ctx, &roll.GetTransform(), data.Get("sections"));
    // The height is known only once every line is placed, hence the provisional 10 at creation and
    // the real size here.
    roll.SetSizeDelta({1000, height});
    holder.GetGameObject().AddComponent<Engine::Animator>(
        Engine::Animation(ctx).LoadController("anim/credits/roll.controller.json"));

    Engine::GameObject* uiObj = ctx.CreateGameObject("CreditUI", root);
    auto* ui = uiObj->AddComponent<CreditUI>();
    MenuButtonDef def;
    def.Position = {-690, -430};
    def.Size = {380, 110};
    def.Label = "TITLE";
    def.Marker = false;
    ui->BtnTitle = MenuButton(ctx, "BtnTitle", root, def);
    // Called after BtnTitle is filled in, so the button exists by the time listeners are bound.
    ui->BindListeners();

    Engine::GameObject* managerObj = ctx.CreateGameObject("CreditManager");
    auto* credits = managerObj->AddComponent<CreditManager>();
    // Read from the same credits.json as the roll; the second argument is the track used when the
    // file names none.
    credits->CreditBGM = data.GetString("CreditBGM", "BGM_Credit");
}

}  // namespace Tovarin::Nestfall::Content
