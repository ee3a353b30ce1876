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
class Button;
class Canvas;
class Text;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall::Content {

/// The house colours of lettering: dark brown ink on light panels, cream on dark.
inline constexpr Engine::Color kInk{0.27f, 0.16f, 0.09f, 1.0f};
inline constexpr Engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};

/// A data file under the asset folder, read once per context. A missing or broken
/// file logs an error and reads as an empty object, so every value takes its default.
const Engine::Json& Data(Engine::Context& context, std::string_view path);

/// The values a number of a data file may take. A number outside its range, one
/// that is not a number or not finite is logged as an error naming the file, the
/// key and the value, and the default is used instead. The ranges of every key are
/// listed in assets/data/README.md.
struct Range {
    double Min;
    double Max;
};
/// Any finite number a float holds with room to spare: the least every value must meet.
inline constexpr Range kFinite{-1e6, 1e6};
/// A place or an offset in the world (units).
inline constexpr Range kWorldPlace{-1000, 1000};
/// A length or a size in the world (units).
inline constexpr Range kWorldSize{0.01, 100};
/// A scale factor.
inline constexpr Range kScale{0.01, 100};
/// A place on a canvas (pixels).
inline constexpr Range kCanvasPlace{-10000, 10000};
/// A fraction, a colour channel.
inline constexpr Range kUnit{0, 1};

/// Uses `value` as the data file at `path` for the rest of the context's life, as
/// if the file said so (tests and fuzzing try content without writing files).
void SetData(Engine::Context& context, std::string_view path, Engine::Json value);

Engine::Vector3 Vec3(const Engine::Json& value, Engine::Vector3 fallback = {}, Range range = kFinite);
Engine::Vector2 Vec2(const Engine::Json& value, Engine::Vector2 fallback = {}, Range range = kFinite);
Engine::Color ColorOf(const Engine::Json& value, Engine::Color fallback = Engine::Color::White());
float Num(const Engine::Json& object, std::string_view key, float fallback, Range range = kFinite);
/// A whole number in [minValue, maxValue]; a fraction is an error too.
int Int(const Engine::Json& object, std::string_view key, int fallback, int minValue, int maxValue);
/// The same for a value already looked up (an entry of a list).
int Whole(const Engine::Json& value, int fallback, int minValue, int maxValue);
/// One value already looked up (an array element, a member).
double Checked(const Engine::Json& value, double fallback, Range range);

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
                     Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                     std::string_view text, float fontSize, Engine::Color color);

/// A button on the house button picture, with a plainly visible selected look and
/// an optional centred label.
Engine::Button* UiButton(Engine::Context& context, std::string name, Engine::Transform* parent,
                         Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                         std::string_view label, float fontSize);

/// The small "progress is not being saved" notice at `position` from `anchor` of
/// `parent` (a full-screen canvas), shown only while that is so.
void SaveNoticeCorner(Engine::Context& context, Engine::Transform* parent, Engine::Vector2 anchor,
                      Engine::Vector2 position);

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
