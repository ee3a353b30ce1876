#include "content/Kit.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall::Content {
namespace {

struct DataCache {
    std::map<std::string, Engine::Json, std::less<>> Files;
};

}  // namespace

const Engine::Json& Data(Engine::Context& context, std::string_view path) {
    auto& cache = context.Extension<DataCache>().Files;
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

}  // namespace Tovarin::Nestfall::Content
