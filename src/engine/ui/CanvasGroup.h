#pragma once
// Settings over a whole UI sub-tree: an alpha that multiplies the colour of
// everything below, whether the controls below take input, and whether the
// graphics below catch the pointer. Groups nest: alphas multiply, and a group
// that turns a switch off turns it off for everything below it.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {

class GameObject;

/// The kind tags of the UI's components (Component::KindTag), for walks of the tree.
namespace UiKind {
inline constexpr unsigned char kGraphic = 1;
inline constexpr unsigned char kCanvasGroup = 2;
inline constexpr unsigned char kRectMask = 3;
}  // namespace UiKind

class CanvasGroup final : public Component, public AlphaTarget {
public:
    CanvasGroup() { SetKindTag(UiKind::kCanvasGroup); }

    /// 0..1; values outside are clamped.
    float Alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override;

    /// Controls below take pointer and submit input.
    bool Interactable = true;
    /// Graphics below can be hit by the pointer.
    bool BlocksRaycasts = true;

    /// Product of the alphas of the enabled groups on `object` and its ancestors.
    static float AlphaAt(const GameObject& object);
    /// False when an enabled group on `object` or an ancestor is not interactable.
    static bool InteractableAt(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

/// Clips the drawing of its object's children to its rectangle, and lets the
/// pointer hit them only inside it (the viewport of a scroll view). Axis-aligned:
/// a rotated mask clips to its bounding box.
class RectMask final : public Component {
public:
    RectMask() { SetKindTag(UiKind::kRectMask); }
};

}  // namespace Engine
