#include "content/Kit.h"

#include <map>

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

namespace Tovarin::Nestfall::Content {
namespace {

struct DataCache {
    std::map<std::string, Engine::Json, std::less<>> files;
};

}  // namespace

const Engine::Json& Data(Engine::Context& context, std::string_view path) {
    auto& cache = context.Extension<DataCache>().files;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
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

Engine::Vector3 Vec3(const Engine::Json& v, Engine::Vector3 fallback) {
    if (!v.IsArray() || v.Size() < 2) return fallback;
    return {static_cast<float>(v[0].AsNumber(fallback.x)), static_cast<float>(v[1].AsNumber(fallback.y)),
            static_cast<float>(v[2].AsNumber(fallback.z))};
}

Engine::Vector2 Vec2(const Engine::Json& v, Engine::Vector2 fallback) {
    if (!v.IsArray() || v.Size() < 2) return fallback;
    return {static_cast<float>(v[0].AsNumber(fallback.x)), static_cast<float>(v[1].AsNumber(fallback.y))};
}

Engine::Color ColorOf(const Engine::Json& v, Engine::Color fallback) {
    if (!v.IsArray() || v.Size() < 3) return fallback;
    return {static_cast<float>(v[0].AsNumber(fallback.r)), static_cast<float>(v[1].AsNumber(fallback.g)),
            static_cast<float>(v[2].AsNumber(fallback.b)), static_cast<float>(v[3].AsNumber(fallback.a))};
}

float Num(const Engine::Json& object, std::string_view key, float fallback) {
    return static_cast<float>(object.GetNumber(key, fallback));
}

Engine::SpriteRenderer* SpriteObject(Engine::Context& context, std::string name, Engine::Transform* parent,
                                     std::string_view sprite, Engine::Vector3 localPosition, float worldWidth,
                                     int order) {
    Engine::GameObject* obj = context.CreateGameObject(std::move(name), parent);
    obj->GetTransform().SetLocalPosition(localPosition);
    const Engine::Sprite* s = sprite.empty() ? nullptr : Engine::LoadSprite(context, sprite);
    auto* renderer = obj->AddComponent<Engine::SpriteRenderer>(s);
    renderer->SetSortingOrder(order);
    if (s != nullptr && worldWidth > 0.0f && s->WorldSize().x > 0.0f) {
        const float k = worldWidth / s->WorldSize().x;
        obj->GetTransform().SetLocalScale({k, k, 1.0f});
    }
    return renderer;
}

Engine::RectTransform& UiRect(Engine::Context& context, std::string name, Engine::Transform* parent,
                              Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform& rect = Engine::CreateUiObject(context, std::move(name), parent);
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
    if (!sprite.empty()) image->SetSprite(Engine::LoadSprite(context, sprite));
    image->SetColor(color);
    return image;
}

Engine::Text* UiText(Engine::Context& context, std::string name, Engine::Transform* parent,
                     Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size, std::string text,
                     float fontSize, Engine::Color color) {
    Engine::RectTransform& rect = UiRect(context, std::move(name), parent, anchor, position, size);
    auto* label = rect.GetGameObject().AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->FontSize = fontSize;
    label->SetColor(color);
    label->Alignment = Engine::TextAlign::MiddleCenter;
    label->RaycastTarget = false;
    return label;
}

Engine::Canvas* SceneCanvas(Engine::Context& ctx, Engine::Color clear) {
    Engine::GameObject* cam = ctx.CreateGameObject("Main Camera");
    Engine::CameraDef def;
    def.clearColor = clear;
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
    constexpr Engine::Color kInk{0.27f, 0.16f, 0.09f, 1.0f};
    Engine::Image* face =
        UiImage(ctx, std::move(name), parent, {0.5f, 0.5f}, def.Position, def.Size, def.Sprite);
    auto* button = face->GetGameObject().AddComponent<Engine::Button>();
    // The picture swap carries the selected look; the tint only answers the pointer.
    button->Colors.selected = Engine::Color::White();
    button->Colors.highlighted = {1.0f, 0.95f, 0.85f, 1.0f};
    button->Colors.pressed = {0.85f, 0.75f, 0.6f, 1.0f};
    if (!def.Label.empty()) {
        UiText(ctx, "Label", &face->GetTransform(), {0.5f, 0.5f}, {0, 4}, def.Size, def.Label, def.FontSize,
               kInk);
    }
    auto* look = face->GetGameObject().AddComponent<SelectedLook>();
    look->Target = button;
    look->Face = face;
    look->NormalSprite = face->GetSprite();
    look->SelectedSprite = Engine::LoadSprite(ctx, def.SelectedSprite);
    if (def.Marker) {
        Engine::RectTransform& holder =
            UiRect(ctx, "Marker", &face->GetTransform(), {0.5f, 1.0f}, {0, 46}, {72, 72});
        Engine::Image* pointer = UiImage(ctx, "Pointer", &holder.GetTransform(), {0.5f, 0.5f}, {0, 0},
                                         {72, 72}, "sprites/title/Pointer.png");
        pointer->RaycastTarget = false;
        pointer->GetGameObject().AddComponent<Engine::Animator>(
            Engine::Animation(ctx).LoadController("anim/title/pointer.controller.json"));
        look->Marker = &holder.GetGameObject();
        holder.GetGameObject().SetActive(false);
    }
    return button;
}

}  // namespace Tovarin::Nestfall::Content
