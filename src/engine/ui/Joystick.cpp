#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Joystick::SetHandle(RectTransform* handle) {
    handle_ = Ref<RectTransform>(handle);
    if (handle != nullptr) handle->SetAnchoredPosition({0.0f, 0.0f});
}

float Joystick::Snapped(float v) const {
    if (!Snap) return v;
    if (v >= SnapThreshold) return 1.0f;
    if (v <= -SnapThreshold) return -1.0f;
    return 0.0f;
}

void Joystick::Follow(Vector2 screenPixels) {
    const RectTransform& area = RectTransform::Of(GetGameObject());
    Vector2 local;
    if (!area.ScreenToLocal(screenPixels, local)) return;
    const Rect r = area.LocalRect();
    const float range = HandleRange > 0.0f ? HandleRange : r.width * 0.5f;
    if (range <= 0.0f) return;
    const Vector2 center{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Vector2 v = (local - center) * (1.0f / range);
    if (Axes == JoystickAxes::Horizontal) v.y = 0.0f;
    if (Axes == JoystickAxes::Vertical) v.x = 0.0f;
    const float length = v.Length();
    if (length > 1.0f) v = v * (1.0f / length);
    if (RectTransform* handle = handle_.Get()) handle->SetAnchoredPosition(v * range);
    value_ = length < DeadZone ? Vector2{} : v;
}

void Joystick::Release() {
    held_ = false;
    value_ = {};
    if (RectTransform* handle = handle_.Get()) handle->SetAnchoredPosition({0.0f, 0.0f});
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (held_) return;  // another finger has it
    held_ = true;
    pointer_ = data.PointerId;
    Follow(data.Position);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (held_ && data.PointerId == pointer_) Release();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) { data.UseDragThreshold = false; }

void Joystick::OnDrag(PointerEventData& data) {
    if (held_ && data.PointerId == pointer_) Follow(data.Position);
}

void Joystick::OnDisable() { Release(); }

}  // namespace Engine
