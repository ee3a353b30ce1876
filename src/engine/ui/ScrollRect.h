#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle, by
// dragging or by code. Put a RectMask on the viewport to clip the content.
//
// Limits (Clamped, the default): the content may not leave a gap inside the
// viewport on a scrolling axis. Content smaller than the viewport stays pinned by
// its pivot side (a content with its pivot at the top stays at the top). Drags
// are held to the limits as they go; a position set by code (SetAnchoredPosition
// on the content) is brought back inside after the frame's updates, before
// anything is drawn, or at once by Clamp().
//
// Normalised positions run 0..1: vertically 1 is the top of the content in view,
// 0 the bottom; horizontally 0 is the left edge, 1 the right.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

class ScrollRect : public Component, public DragHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    /// The viewport; nullptr (the default) uses this object's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }

    bool Horizontal = false;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Clamped;

    /// Raised with the normalised position once per frame in which the content moved.
    UiEvent<Vector2> OnValueChanged;

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    /// Values outside 0..1 are clamped while the movement is clamped.
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    /// Brings the content back inside the limits now.
    void Clamp();
    bool IsDragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    struct Bounds {
        Vector2 Min{};
        Vector2 Max{};
        Vector2 Size() const { return Max - Min; }
    };
    // Both in the viewport's local space; content bounds grown to the viewport's
    // size about the content's pivot when smaller.
    bool ComputeBounds(Bounds& view, Bounds& content) const;
    // How far the content must move, after moving it by `delta`, to sit in the limits.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;
    Routine AfterUpdates();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 lastPosition_{};
    bool lastKnown_ = false;
    RoutineHandle late_;
};

}  // namespace Engine
