#pragma once
// An on-screen stick. A press inside its area (a raycast-target graphic on its
// object or below) takes it; while that pointer (the mouse or that one finger)
// stays down, the stick's value is the pointer's offset from the area's centre
// over HandleRange, each axis -1..1, the whole vector no longer than 1. The handle
// (a child anchored at the area's centre) follows the pointer within the range.
// Release, or disabling the stick, returns it to 0 and the handle to the centre.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

class RectTransform;

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    /// Canvas units from the centre to the end of travel; 0 takes half the area's width.
    float HandleRange = 0.0f;
    JoystickAxes Axes = JoystickAxes::Both;
    /// Values shorter than this read 0.
    float DeadZone = 0.0f;
    /// Horizontal() and Vertical() read -1, 0 or 1: 1 (or -1) once the value
    /// reaches SnapThreshold on that side, else 0.
    bool Snap = false;
    float SnapThreshold = 0.5f;

    RectTransform* Handle() const { return handle_.Get(); }
    void SetHandle(RectTransform* handle);

    float Horizontal() const { return Snapped(value_.x); }
    float Vertical() const { return Snapped(value_.y); }
    /// The value before snapping.
    Vector2 Value() const { return value_; }
    bool IsHeld() const { return held_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnDisable() override;

private:
    float Snapped(float v) const;
    void Follow(Vector2 screenPixels);
    void Release();

    Ref<RectTransform> handle_;
    Vector2 value_{};
    bool held_ = false;
    long long pointer_ = 0;
};

}  // namespace Engine
