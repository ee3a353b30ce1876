/*
 * Loads JSON data files into a cache held by the context, turns their values into range-checked
 * numbers, vectors and colours, and builds sprite and UI objects. Data hands out references into a
 * cached tree; the readers pass numbers through Checked, which returns the value or the caller's
 * fallback and logs a refusal. That log finds file and key by the value's address, so readers
 * should be given references into the tree, not copies. The UI builders stack: UiRect places an
 * object, UiImage and UiText add a graphic to it, and the buttons build on those.
 */
#include "content/Kit.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CameraUtil.h"
#include "title/SelectedLook.h"
#include "ui/SaveNotice.h"

namespace Tovarin::Nestfall::Content {
namespace {

// Kept as a context extension, so each context has its own files. Refused holds addresses of nodes
// inside Files, which ties the two together: replacing a tree makes those addresses stale.
struct DataCache {
    std::map<std::string, Engine::Json, std::less<>> Files;
    // Values already refused: each is reported once, not once per template copy.
    std::set<const Engine::Json*> Refused;
};

}  // namespace

// The returned reference stays valid while other files are loaded, because std::map never moves
// its nodes. References to values inside the tree last only until SetData replaces that path.
const Engine::Json& Data(Engine::Context& context, std::string_view path) {
    auto& cache = context.Extension<DataCache>().Files;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    // An unreadable or broken file is cached as this empty object too, so it is tried and reported
    // once, and callers then see every key as absent.
    Engine::Json value = Engine::Json::MakeObject();
    std::string text;
    if (context.GetResources().ReadText(path, text)) {
        std::string error;
        if (auto parsed = Engine::Json::Parse(text, &error)) {
            value = std::move(*parsed);
        } else {
            Engine::Log::Error("Data file {0} is broken: {1}", path, error);
        }
    }
    return cache.emplace(std::string(path), std::move(value)).first->second;
}

// Replaces or preloads a file's content; a later Data call with exactly the same path returns it
// without touching the resources.
void SetData(Engine::Context& context, std::string_view path, Engine::Json value) {
    DataCache& cache = context.Extension<DataCache>();
    // The old tree's nodes are about to be freed and a new node may land on the same address,
    // where a stale entry would silence its first error. Bad values in other files can be reported
    // once more as a result.
    cache.Refused.clear();
    cache.Files.insert_or_assign(std::string(path), std::move(value));
}

namespace {

// Where `node` sits: "file: key.key[index]". Only asked when a value is refused,
// so a walk over the loaded files is cheap enough.
bool PathTo(const Engine::Json& tree, const Engine::Json& node, std::string& path) {
    // Compares addresses, not contents, so two equal values in one file are told apart.
    if (&tree == &node) return true;
    if (tree.IsObject()) {
        for (const auto& member : tree.Members()) {
            if (PathTo(member.second, node, path)) {
                // The path is built from the leaf outwards. For speed in the first entry of waves
                // it grows from "speed" to "[0].speed" to "waves[0].speed"; the dot is left out at
                // the leaf and before a bracket.
                path = member.first + (path.empty() || path.front() == '[' ? "" : ".") + path;
                return true;
            }
        }
    } else if (tree.IsArray()) {
        for (std::size_t i = 0; i < tree.Size(); ++i) {
            if (PathTo(tree[i], node, path)) {
                path =
                    "[" + std::to_string(i) + "]" + (path.empty() || path.front() == '[' ? "" : ".") + path;
                return true;
            }
        }
    }
    return false;
}

// Falls back to the general wording when there is no current context or the node is not in a
// cached tree, as with a copied value.
std::string Where(const Engine::Json& node) {
    if (Engine::Context* context = Engine::Context::Current()) {
        for (const auto& [file, tree] : context->Extension<DataCache>().Files) {
            std::string path;
            if (PathTo(tree, node, path)) return file + ": " + path;
        }
    }
    return "a data file: a value";
}

// Asking also records the value, so ask once per refusal and log at once. With no current context
// nothing can be remembered and every refusal is reported.
bool FirstRefusal(const Engine::Json& value) {
    Engine::Context* context = Engine::Context::Current();
    return context == nullptr || context->Extension<DataCache>().Refused.insert(&value).second;
}

std::string Shown(const Engine::Json& value) {
    if (value.IsNumber()) return Engine::Format("{0}", value.AsNumber());
    if (value.IsString()) return "the text \"" + value.AsString() + "\"";
    if (value.IsBool()) return value.AsBool() ? "true" : "false";
    return value.IsArray() ? "a list" : "an object";
}

}  // namespace

// Both ends of the range are allowed. The fallback itself is not checked against it, so a caller
// may use an out-of-range default to mean "not set".
double Checked(const Engine::Json& value, double fallback, Range range) {
    if (value.IsNull()) return fallback;  // left out: the default, quietly
    // NaN is the default for a value that yields no number, so a wrong type takes the same refusal
    // path as a number out of range.
    const double v = value.AsNumber(std::nan(""));
    // Written so that a NaN fails too.
    if (v >= range.Min && v <= range.Max) return v;
    if (FirstRefusal(value)) {
        // The fallback often began as a float: 0.1f widened to double is 0.10000000149. Narrowing
        // it lets the formatter see the float again.
        Engine::Log::Error("{0} is {1}, outside {2} to {3}; using {4}", Where(value), Shown(value), range.Min,
                           range.Max, static_cast<float>(fallback));
    }
    return fallback;
}

Engine::Vector3 Vec3(const Engine::Json& v, Engine::Vector3 fallback, Range range) {
    // A list of two is enough: z then comes from the fallback, which relies on an index past the
    // end reading as null. Components are judged one by one, so one bad entry does not discard the
    // others.
    if (!v.IsArray() || v.Size() < 2) return fallback;
    return {static_cast<float>(Checked(v[0], fallback.x, range)),
            static_cast<float>(Checked(v[1], fallback.y, range)),
            static_cast<float>(Checked(v[2], fallback.z, range))};
}

Engine::Vector2 Vec2(const Engine::Json& v, Engine::Vector2 fallback, Range range) {
    if (!v.IsArray() || v.Size() < 2) return fallback;
    return {static_cast<float>(Checked(v[0], fallback.x, range)),
            static_cast<float>(Checked(v[1], fallback.y, range))};
}

Engine::Color ColorOf(const Engine::Json& v, Engine::Color fallback) {
    // Alpha is optional: a list of three keeps the fallback's alpha.
    if (!v.IsArray() || v.Size() < 3) return fallback;
    return {static_cast<float>(Checked(v[0], fallback.r, kUnit)),
            static_cast<float>(Checked(v[1], fallback.g, kUnit)),
            static_cast<float>(Checked(v[2], fallback.b, kUnit)),
            static_cast<float>(Checked(v[3], fallback.a, kUnit))};
}

float Num(const Engine::Json& object, std::string_view key, float fallback, Range range) {
    return static_cast<float>(Checked(object.Get(key), fallback, range));
}

int Int(const Engine::Json& object, std::string_view key, int fallback, int minValue, int maxValue) {
    return Whole(object.Get(key), fallback, minValue, maxValue);
}

int Whole(const Engine::Json& value, int fallback, int minValue, int maxValue) {
    // The range check comes before the cast, so the result always fits an int. If Checked refuses,
    // it returns the int fallback, which passes the whole-number test below and causes no second
    // message. A 2.5 within 1 to 5 passes here but truncates to 2, so it is refused further down.
    const double v = Checked(value, fallback, {static_cast<double>(minValue), static_cast<double>(maxValue)});
    if (v == std::trunc(v)) return static_cast<int>(v);
    if (FirstRefusal(value))
        Engine::Log::Error("{0} is {1}, not a whole number; using {2}", Where(value), Shown(value), fallback);
    return fallback;
}

void SaveNoticeCorner(Engine::Context& context, Engine::Transform* parent, Engine::Vector2 anchor,
                      Engine::Vector2 position) {
    // The gallery's page pill: the house look, small enough to stay out of play.
    Engine::RectTransform& holder = UiRect(context, "SaveNotice", parent, anchor, position, {420, 56});
    // The component sits on the holder and is handed the pill as a separate child, so hiding the
    // pill leaves the component's own object active.
    auto* notice = holder.GetGameObject().AddComponent<SaveNotice>();
    Engine::Image* pill = UiImage(context, "NotSaving", &holder.GetTransform(), {0.5f, 0.5f}, {0, 0},
                                  {420, 56}, "sprites/gallery/IndexPill.png", {1, 1, 1, 0.92f});
    pill->RaycastTarget = false;
    UiText(context, "NotSavingText", &pill->GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 44},
           "Progress is not being saved", 26, kInk);
    notice->Notice = &pill->GetGameObject();
    notice->Notice->SetActive(false);
}

Engine::SpriteRenderer* SpriteObject(Engine::Context& context, std::string name, Engine::Transform* parent,
                                     std::string_view sprite, Engine::Vector3 localPosition, float worldWidth,
                                     int order) {
    Engine::GameObject* obj = context.CreateGameObject(std::move(name), parent);
    obj->GetTransform().SetLocalPosition(localPosition);
    const Engine::Sprite* s = sprite.empty() ? nullptr : Engine::LoadSprite(context, sprite);
    auto* renderer = obj->AddComponent<Engine::SpriteRenderer>(s);
    renderer->SetSortingOrder(order);
    // The scale is uniform, so height follows width: a sprite 1.5 wide asked to be 3 gets k = 2 on
    // both axes. A worldWidth of zero or less keeps the natural size, and the last test prevents
    // dividing by zero.
    if (s != nullptr && worldWidth > 0.0f && s->WorldSize().x > 0.0f) {
        const float k = worldWidth / s->WorldSize().x;
        obj->GetTransform().SetLocalScale({k, k, 1.0f});
    }
    return renderer;
}

Engine::RectTransform& UiRect(Engine::Context& context, std::string name, Engine::Transform* parent,
                              Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform& rect = Engine::CreateUiObject(context, std::move(name), parent);
    // Both anchors share one point, so the rect does not stretch with its parent and size is its
    // full extent. With the centred pivot, position places the middle of the rect.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Image* UiImage(Engine::Context& context, std::string name, Engine::Transform* parent,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                       std::string_view sprite, Engine::Color color) {
    Engine::RectTransform& rect = UiRect(context, std::move(name), parent, anchor, position, size);
    auto* image = rect.GetGameObject().AddComponent<Engine::Image>();
    // An empty sprite name leaves a plain image showing just its colour. Raycasting is left as it
    // is, so decorative callers switch it off themselves.
    if (!sprite.empty()) image->SetSprite(Engine::LoadSprite(context, sprite));
    image->SetColor(color);
    return image;
}

Engine::Text* UiText(Engine::Context& context, std::string name, Engine::Transform* parent,
                     Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                     std::string_view text, float fontSize, Engine::Color color) {
    Engine::RectTransform& rect = UiRect(context, std::move(name), parent, anchor, position, size);
    auto* label = rect.GetGameObject().AddComponent<Engine::Text>();
    label->SetText(text);
    label->FontSize = fontSize;
    label->SetColor(color);
    label->Alignment = Engine::TextAlign::MiddleCenter;
    // Labels lie over buttons; as a raycast target the text would take the pointer from the button
    // beneath.
    label->RaycastTarget = false;
    return label;
}

Engine::Button* UiButton(Engine::Context& ctx, std::string name, Engine::Transform* parent,
                         Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size,
                         std::string_view label, float fontSize) {
    Engine::Image* image =
        UiImage(ctx, std::move(name), parent, anchor, pos, size, "sprites/ui/Button_Normal.png");
    // Sharing the image's object lets the button tint that image and take its pointer hits.
    auto* button = image->GetGameObject().AddComponent<Engine::Button>();
    button->Colors.Highlighted = {1.0f, 0.93f, 0.78f, 1.0f};
    button->Colors.Selected = {1.0f, 0.7f, 0.42f, 1.0f};  // the cursor must be plain to see
    button->Colors.Pressed = {0.85f, 0.72f, 0.5f, 1.0f};
    if (!label.empty()) {
        UiText(ctx, "Label", &image->GetTransform(), {0.5f, 0.5f}, {0, 2}, size, label, fontSize, kInk);
    }
    return button;
}

// Each call creates another camera and event system, so call it once per scene. The camera must
// exist before the canvas, which is tied to it.
Engine::Canvas* SceneCanvas(Engine::Context& ctx, Engine::Color clear) {
    Engine::GameObject* cam = ctx.CreateGameObject("Main Camera");
    Engine::CameraDef def;
    def.ClearColor = clear;
    auto* camera = cam->AddComponent<Engine::Camera>(def);
    cam->AddComponent<CameraUtil>();
    Engine::GameObject* canvasObj = ctx.CreateGameObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Engine::Canvas>();
    canvas->SetCamera(camera);
    ctx.CreateGameObject("EventSystem")->AddComponent<Engine::EventSystem>();
    return canvas;
}

Engine::Button* MenuButton(Engine::Context& ctx, std::string name, Engine::Transform* parent,
                           const MenuButtonDef& def) {
    Engine::Image* face =
        UiImage(ctx, std::move(name), parent, {0.5f, 0.5f}, def.Position, def.Size, def.Sprite);
    auto* button = face->GetGameObject().AddComponent<Engine::Button>();
    // The picture swap carries the selected look; the tint only answers the pointer.
    button->Colors.Selected = Engine::Color::White();
    button->Colors.Highlighted = {1.0f, 0.95f, 0.85f, 1.0f};
    button->Colors.Pressed = {0.85f, 0.75f, 0.6f, 1.0f};
    if (!def.Label.empty()) {
        UiText(ctx, "Label", &face->GetTransform(), {0.5f, 0.5f}, {0, 4}, def.Size, def.Label, def.FontSize,
               kInk);
    }
    auto* look = face->GetGameObject().AddComponent<SelectedLook>();
    look->Target = button;
    look->Face = face;
    // Read back from the face, so the normal look is exactly the sprite UiImage has just set.
    look->NormalSprite = face->GetSprite();
    look->SelectedSprite = Engine::LoadSprite(ctx, def.SelectedSprite);
    if (def.Marker) {
        // Anchored to the middle of the button's edge: the centre is 46 away and half of 72 is 36,
        // leaving a gap of 10.
        Engine::RectTransform& holder =
            UiRect(ctx, "Marker", &face->GetTransform(), {0.5f, 1.0f}, {0, 46}, {72, 72});
        Engine::Image* pointer = UiImage(ctx, "Pointer", &holder.GetTransform(), {0.5f, 0.5f}, {0, 0},
                                         {72, 72}, "sprites/title/Pointer.png");
        pointer->RaycastTarget = false;
        // The animator goes on the inner picture, while the holder keeps the placement and is the
        // object shown or hidden through SelectedLook.
        pointer->GetGameObject().AddComponent<Engine::Animator>(
            Engine::Animation(ctx).LoadController("anim/title/pointer.controller.json"));
        look->Marker = &holder.GetGameObject();
        holder.GetGameObject().SetActive(false);
    }
    return button;
}

}  // namespace Tovarin::Nestfall::Content
