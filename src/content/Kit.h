#pragma once
// Small helpers the scene builders and template recipes share: the content data
// files, and objects with a sprite or a UI rectangle.
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace Engine {
class Button;
class Canvas;
class Context;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall::Content {

/// A data file under the asset folder, read once per context. A missing or broken
/// file logs an error and reads as an empty object, so every value takes its default.
const Engine::Json& Data(Engine::Context& context, std::string_view path);

Engine::Vector3 Vec3(const Engine::Json& value, Engine::Vector3 fallback = {});
Engine::Vector2 Vec2(const Engine::Json& value, Engine::Vector2 fallback = {});
Engine::Color ColorOf(const Engine::Json& value, Engine::Color fallback = Engine::Color::White());
float Num(const Engine::Json& object, std::string_view key, float fallback);

/// An object with a sprite renderer; `worldSize` > 0 scales the sprite to that width.
Engine::SpriteRenderer* SpriteObject(Engine::Context& context, std::string name, Engine::Transform* parent,
                                     std::string_view sprite, Engine::Vector3 localPosition, float worldWidth,
                                     int order);

/// A UI rectangle centred on its anchor point in the parent.
Engine::RectTransform& UiRect(Engine::Context& context, std::string name, Engine::Transform* parent,
                              Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
/// A UI image filling `size`; an empty sprite path gives a plain tinted rectangle.
Engine::Image* UiImage(Engine::Context& context, std::string name, Engine::Transform* parent,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                       std::string_view sprite, Engine::Color color = Engine::Color::White());
Engine::Text* UiText(Engine::Context& context, std::string name, Engine::Transform* parent,
                     Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size, std::string text,
                     float fontSize, Engine::Color color);

/// A menu scene's camera (16:9 letterbox), its screen canvas and its "EventSystem".
Engine::Canvas* SceneCanvas(Engine::Context& context, Engine::Color clear);

/// How a menu button looks: its pictures and whether a marker points at it while
/// it has the keyboard cursor.
struct MenuButtonDef {
    Engine::Vector2 Position{};
    Engine::Vector2 Size{360, 120};
    std::string Label;
    float FontSize = 44.0f;
    std::string Sprite = "sprites/title/MenuButton.png";
    std::string SelectedSprite = "sprites/title/MenuButtonSelected.png";
    bool Marker = true;  // a bobbing pointer above the selected button
};

/// A button that shows plainly, from across a room, when it is the selected one.
Engine::Button* MenuButton(Engine::Context& context, std::string name, Engine::Transform* parent,
                           const MenuButtonDef& def);

}  // namespace Tovarin::Nestfall::Content
