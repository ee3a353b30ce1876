// The gallery scene (build index 3): a scrollable grid of picture and cut-scene
// entries that slides in, a title button, and the two viewers.
#include <algorithm>
#include <string>
#include <vector>

#include "common/Enums.h"
#include "content/Content.h"
#include "content/Kit.h"
#include "cutscene/HMachine.h"
#include "engine/base/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gallery/ElementOmake.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakePopupCG.h"
#include "gallery/OmakePopupHCutScene.h"
#include "gallery/OmakeUI.h"

namespace Tovarin::Nestfall::Content {
namespace {

using Engine::Context;
using Engine::GameObject;
using Engine::Json;
using Engine::Transform;
using Engine::Vector2;

constexpr int kOutfits = 4;
// Bounds of gallery.json: more columns than fit the screen, or more pictures than
// a set could hold, are mistakes in the file.
constexpr int kMaxColumns = 12;
constexpr int kMaxPicturesPerSet = 32;
// The grid area: its centre ends 50 units above the screen's centre.
constexpr Vector2 kAreaSize{1640, 760};
constexpr Vector2 kViewSize{1600, 700};
// The picture inside a card's frame.
constexpr Vector2 kThumbSize{288, 208};
// A viewer's page counter or caption: left of the return button, on its row.
constexpr Vector2 kIndexPlace{-420, -455};

struct Gallery {
    Context& Ctx;
    const Json& Data;
    Transform* Root = nullptr;
    OmakeUI* Ui = nullptr;
    // The grid's cards: size, gaps between them, and how many to a row (at least
    // the four picture entries of the top row).
    Vector2 Card = Vec2(Data.Get("cardSize"), {360, 280});
    Vector2 Gap = Vec2(Data.Get("cardSpacing"), {34, 30});
    int Columns = Int(Data, "columns", kOutfits, kOutfits, kMaxColumns);
};

Engine::Image* Picture(Context& ctx, std::string name, Transform* parent, Vector2 pos, Vector2 size,
                       std::string_view sprite) {
    Engine::Image* image = UiImage(ctx, std::move(name), parent, {0.5f, 0.5f}, pos, size, sprite);
    image->RaycastTarget = false;
    return image;
}

// The title and return buttons share the menu buttons' look and place.
Engine::Button* GalleryButton(Context& ctx, std::string name, Transform* parent, std::string label) {
    MenuButtonDef def;
    def.Position = {0, -455};
    def.Size = {330, 120};
    def.Label = std::move(label);
    return MenuButton(ctx, std::move(name), parent, def);
}

// One card of the grid: frame (the button), picture, optional lock cover and the
// selection marker on top.
// On a locked cut-scene card: which egg opens it, on the cover so it goes with it.
void UnlockHint(Context& ctx, Transform* cover, int kind) {
    Engine::Image* pill =
        UiImage(ctx, "Hint", cover, {0.5f, 0.5f}, {0, 84}, {264, 44}, "", {0.12f, 0.08f, 0.14f, 0.78f});
    pill->RaycastTarget = false;
    Transform* p = &pill->GetTransform();
    UiText(ctx, "Get", p, {0.5f, 0.5f}, {-74, 1}, {96, 40}, "GET", 26, kCream);
    Picture(ctx, "Egg", p, {-22, 0}, {38, 38}, Engine::Format("sprites/eggs/EggIcon_{0}.png", kind));
    UiText(ctx, "ToOpen", p, {0.5f, 0.5f}, {66, 1}, {130, 40}, "TO OPEN", 26, kCream);
}

ElementOmake* Card(Gallery& g, Transform* content, std::string name, int x, int y, std::string_view picture,
                   bool lockable, int kind = -1) {
    Context& ctx = g.Ctx;
    const Vector2 card = g.Card;
    const Vector2 gap = g.Gap;
    const auto columns = static_cast<float>(g.Columns);
    const float left = -(columns * card.x + (columns - 1) * gap.x) * 0.5f + card.x * 0.5f;
    const Vector2 pos{left + static_cast<float>(x) * (card.x + gap.x),
                      -gap.y - card.y * 0.5f - static_cast<float>(y) * (card.y + gap.y)};
    Engine::Image* frame =
        UiImage(ctx, std::move(name), content, {0.5f, 1.0f}, pos, card, "sprites/ui/GalleryFrame.png");
    auto* button = frame->GetGameObject().AddComponent<Engine::Button>();
    button->Colors.Highlighted = {1.0f, 0.95f, 0.85f, 1.0f};
    button->Colors.Selected = {1.0f, 0.86f, 0.55f, 1.0f};
    Picture(ctx, "Picture", &frame->GetTransform(), {0, 0}, kThumbSize, picture);
    auto* e = frame->GetGameObject().AddComponent<ElementOmake>();
    e->LayoutX = x;
    e->LayoutY = y;
    e->Rect = &frame->GetRectTransform();
    if (lockable) {
        e->LockObject =
            &Picture(ctx, "Lock", &frame->GetTransform(), {0, 0}, kThumbSize, "sprites/gallery/LockCover.png")
                 ->GetGameObject();
        if (kind >= 0) UnlockHint(ctx, &e->LockObject->GetTransform(), kind);
    }
    e->Selected =
        &Picture(ctx, "Selected", &frame->GetTransform(), {0, 0}, card, "sprites/ui/GallerySelect.png")
             ->GetGameObject();
    g.Ui->ElementList.push_back(e);
    return e;
}

void BuildGrid(Gallery& g) {
    Context& ctx = g.Ctx;
    Engine::RectTransform& area = UiRect(ctx, "AreaLayout", g.Root, {0.5f, 0.5f}, {0, 50}, kAreaSize);
    g.Ui->AreaLayout = &area.GetTransform();
    Picture(ctx, "AreaPanel", &area.GetTransform(), {0, 0}, kAreaSize, "sprites/gallery/GridPanel.png");

    Engine::RectTransform& view =
        UiRect(ctx, "ScrollView", &area.GetTransform(), {0.5f, 0.5f}, {0, 0}, kViewSize);
    view.GetGameObject().AddComponent<Engine::RectMask>();
    // A clear backdrop so a drag anywhere in the view scrolls it.
    view.GetGameObject().AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = view.GetGameObject().AddComponent<Engine::ScrollRect>();
    g.Ui->ScrollRect = scroll;

    const int columns = g.Columns;
    const int cutRows = (kEggKindCount + columns - 1) / columns;
    const float height = static_cast<float>(1 + cutRows) * (g.Card.y + g.Gap.y) + g.Gap.y;
    Engine::RectTransform& content = Engine::CreateUiObject(ctx, "Content", &view.GetTransform());
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({kViewSize.x, height});
    content.SetAnchoredPosition({0, 0});
    scroll->SetContent(&content);
    g.Ui->ContentPanel = &content;

    // Row 0: one picture entry per outfit; then the cut scenes, smallest egg first.
    for (int outfit = 0; outfit < kOutfits; ++outfit) {
        ElementOmake* e = Card(g, &content.GetTransform(), Engine::Format("CG_{0}", outfit), outfit, 0,
                               Engine::Format("sprites/gallery/Card_Picture_{0}.png", outfit), false);
        e->ElementType = EnumOmakeElement::CG;
        e->CGClothesIndex = outfit;
        e->BindListeners();
    }
    for (int kind = 0; kind < kEggKindCount; ++kind) {
        const std::string key = HMachine::KeyOf(static_cast<EnumEgg>(kind));
        ElementOmake* e = Card(g, &content.GetTransform(), key, kind % columns, 1 + kind / columns,
                               "sprites/gallery/Card_" + key + ".png", true, kind);
        e->ElementType = EnumOmakeElement::HCutScene;
        e->EggIndex = static_cast<EnumEgg>(kind);
        e->BindListeners();
    }

    OmakeUI* ui = g.Ui;
    ui->BtnTitle = GalleryButton(ctx, "BtnTitle", g.Root, "TITLE");
    ui->BindListeners();
}

// The shade and frame of a viewer; clicks on the shade go nowhere, so the grid
// beneath cannot be reached while a viewer is open.
Transform* ViewerBase(Gallery& g, std::string name, Vector2 frameSize, std::string_view frame) {
    Engine::RectTransform& root = UiRect(g.Ctx, std::move(name), g.Root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    UiImage(g.Ctx, "Shade", &root.GetTransform(), {0.5f, 0.5f}, {0, 0}, {1920, 1080}, "",
            {0.08f, 0.05f, 0.1f, 0.82f});
    Picture(g.Ctx, "Frame", &root.GetTransform(), {0, 40}, frameSize, frame);
    return &root.GetTransform();
}

Engine::Button* ReturnButton(Gallery& g, Transform* parent) {
    return GalleryButton(g.Ctx, "BtnReturn", parent, "BACK");
}

void BuildPictureViewer(Gallery& g) {
    Context& ctx = g.Ctx;
    Transform* root = ViewerBase(g, "Popup_CG", {1320, 780}, "sprites/gallery/ViewerFrame.png");
    auto* popup = root->GetGameObject().AddComponent<OmakePopupCG>();
    g.Ui->PopupCg = popup;
    popup->ImageCG = Picture(ctx, "ImageCG", root, {0, 40}, {1216, 684}, "");
    const Json& counts = g.Data.Get("picturesPerSet");
    for (int outfit = 0; outfit < kOutfits; ++outfit) {
        auto& set = outfit == 1   ? popup->CgList1
                    : outfit == 2 ? popup->CgList2
                    : outfit == 3 ? popup->CgList3
                                  : popup->CGList;
        const int n = Whole(counts[static_cast<std::size_t>(outfit)], 4, 1, kMaxPicturesPerSet);
        for (int i = 0; i < n; ++i) {
            set.push_back(
                Engine::LoadSprite(ctx, Engine::Format("sprites/gallery/Set{0}/Picture_{1}.png", outfit, i)));
        }
    }
    // Beside the return button, clear of the pointer that bobs over it.
    Picture(ctx, "IndexBack", root, kIndexPlace, {220, 64}, "sprites/gallery/IndexPill.png");
    popup->TextCGIndex =
        UiText(ctx, "TextCGIndex", root, {0.5f, 0.5f}, kIndexPlace, {220, 64}, "1/1", 40, kInk);
    for (int side : {-1, 1}) {
        Engine::Image* arrow = UiImage(ctx, side < 0 ? "BtnLeft" : "BtnRight", root, {0.5f, 0.5f},
                                       {static_cast<float>(side) * 790.0f, 40}, {130, 130},
                                       side < 0 ? "sprites/ui/ArrowLeft.png" : "sprites/ui/ArrowRight.png");
        auto* button = arrow->GetGameObject().AddComponent<Engine::Button>();
        button->Colors.Highlighted = {1.0f, 0.93f, 0.78f, 1.0f};
        (side < 0 ? popup->BtnLeft : popup->BtnRight) = button;
    }
    popup->BtnReturn = ReturnButton(g, root);
    popup->BindListeners();
}

void BuildCutSceneViewer(Gallery& g) {
    Context& ctx = g.Ctx;
    const float k = Num(g.Data, "cutScenePictureScale", 1.45f);
    const Vector2 screen{640 * k, 480 * k};
    Transform* root = ViewerBase(g, "Popup_HCutScene", {screen.x + 70, screen.y + 60},
                                 "sprites/gallery/ViewerFrameCutScene.png");
    auto* popup = root->GetGameObject().AddComponent<OmakePopupHCutScene>();
    g.Ui->PopupHCutScene = popup;
    Engine::Image* image = Picture(ctx, "Screen", root, {0, 40}, screen, "");
    auto* mirror = root->GetGameObject().AddComponent<CutSceneScreen>();
    mirror->Screen = image;
    Picture(ctx, "CaptionBack", root, kIndexPlace, {220, 64}, "sprites/gallery/IndexPill.png");
    mirror->Caption = UiText(ctx, "Caption", root, {0.5f, 0.5f}, kIndexPlace, {220, 64}, "", 40, kInk);
    // The viewer's own cut scenes, made from the same templates as the game's.
    // Their sprites stay hidden: the screen above shows the running one.
    GameObject* holder = ctx.CreateGameObject("HCutScenes", root);
    for (int kind = 0; kind < kEggKindCount; ++kind) {
        HCutScene* scene = nullptr;
        if (const Engine::Prefab* prefab =
                ctx.GetResources().Load("HCutScene/" + HMachine::KeyOf(static_cast<EnumEgg>(kind)))) {
            GameObject* obj = ctx.Instantiate(*prefab, &holder->GetTransform());
            scene = obj->GetComponent<HCutScene>();
            std::vector<Engine::SpriteRenderer*> looks;
            obj->GetComponentsInChildren(looks, true);
            for (Engine::SpriteRenderer* look : looks) {
                look->SetEnabled(false);
            }
            obj->SetActive(false);
        }
        popup->HCutScenes.push_back(scene);
        mirror->Sources.push_back(scene);
    }
    popup->BtnReturn = ReturnButton(g, root);
    popup->BindListeners();
}

}  // namespace

void BuildGalleryScene(Context& ctx) {
    Gallery g{ctx, Data(ctx, "data/gallery.json")};
    Engine::Canvas* canvas = SceneCanvas(ctx, {0.14f, 0.1f, 0.12f, 1});
    g.Root = &canvas->GetTransform();
    Picture(ctx, "Background", g.Root, {0, 0}, {1920, 1080}, "sprites/gallery/Background.png");
    Picture(ctx, "Header", g.Root, {0, 478}, {620, 110}, "sprites/gallery/Header.png");

    GameObject* uiObj = ctx.CreateGameObject("OmakeUI", g.Root);
    g.Ui = uiObj->AddComponent<OmakeUI>();
    BuildGrid(g);
    {
        // Hidden until a card opens one: their pictures load when shown, not ahead.
        const Engine::OnDemandSprites onDemand(ctx);
        BuildPictureViewer(g);
        BuildCutSceneViewer(g);
    }

    // The controller comes last: its start-up runs as it wakes and finds the rest.
    GameObject* managerObj = ctx.CreateGameObject("OmakeManager");
    auto* manager = managerObj->AddComponent<OmakeManager>();
    manager->OmakeBGM = g.Data.GetString("OmakeBGM", "BGM_Omake");
}

}  // namespace Tovarin::Nestfall::Content
