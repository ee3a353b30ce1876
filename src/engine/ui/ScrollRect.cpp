#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return &RectTransform::Of(GetGameObject());
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    const RectTransform* vp = Viewport();
    const RectTransform* c = content_.Get();
    if (vp == nullptr || c == nullptr) return false;
    const Rect vr = vp->LocalRect();
    view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};

    const Rect cr = c->LocalRect();
    const Vector3 corners[4] = {
        {cr.x, cr.y}, {cr.x + cr.width, cr.y}, {cr.x, cr.y + cr.height}, {cr.x + cr.width, cr.y + cr.height}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p =
            vp->GetTransform().InverseTransformPoint(c->GetTransform().TransformPoint(corners[i])).XY();
        if (i == 0) {
            content.Min = content.Max = p;
        } else {
            content.Min = {std::min(content.Min.x, p.x), std::min(content.Min.y, p.y)};
            content.Max = {std::max(content.Max.x, p.x), std::max(content.Max.y, p.y)};
        }
    }
    // Content smaller than the view counts as view-sized, grown away from its pivot.
    Vector2 size = content.Size();
    Vector2 center = (content.Min + content.Max) * 0.5f;
    const Vector2 pivot = c->Pivot();
    const Vector2 excess = view.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) > 0.0f) {
            At(center, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(view.Size(), axis);
        }
    }
    content.Min = center - size * 0.5f;
    content.Max = center + size * 0.5f;
    return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset{};
    if (Movement == ScrollMovement::Unrestricted) return offset;
    Bounds view, content;
    if (!ComputeBounds(view, content)) return offset;
    const Vector2 min = content.Min + delta;
    const Vector2 max = content.Max + delta;
    if (Horizontal) {
        const float toMax = view.Max.x - max.x;
        const float toMin = view.Min.x - min.x;
        if (toMin < -0.001f) {
            offset.x = toMin;
        } else if (toMax > 0.001f) {
            offset.x = toMax;
        }
    }
    if (Vertical) {
        // A gap at the top is closed first.
        const float toMax = view.Max.y - max.y;
        const float toMin = view.Min.y - min.y;
        if (toMax > 0.001f) {
            offset.y = toMax;
        } else if (toMin < -0.001f) {
            offset.y = toMin;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content_.Get();
    if (c == nullptr) return;
    const Vector2 current = c->AnchoredPosition();
    if (!Horizontal) anchored.x = current.x;
    if (!Vertical) anchored.y = current.y;
    if (!(anchored == current)) c->SetAnchoredPosition(anchored);
}

void ScrollRect::Clamp() {
    RectTransform* c = content_.Get();
    if (c == nullptr) return;
    const Vector2 offset = Offset({});
    if (offset.x != 0.0f || offset.y != 0.0f) SetContentPosition(c->AnchoredPosition() + offset);
}

float ScrollRect::Normalized(int axis) const {
    Bounds view, content;
    if (!ComputeBounds(view, content)) return 0.0f;
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    if (hidden <= 0.001f) return At(view.Min, axis) > At(content.Min, axis) ? 1.0f : 0.0f;
    return (At(view.Min, axis) - At(content.Min, axis)) / hidden;
}

float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content_.Get();
    Bounds view, content;
    if (c == nullptr || !ComputeBounds(view, content)) return;
    if (Movement == ScrollMovement::Clamped) value = Clamp01(value);
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    const float contentMin = At(view.Min, axis) - value * hidden;
    Vector2 anchored = c->AnchoredPosition();
    At(anchored, axis) += contentMin - At(content.Min, axis);
    c->SetAnchoredPosition(anchored);
}

Routine ScrollRect::AfterUpdates() {
    for (;;) {
        co_await NextFrame{};
        RectTransform* c = content_.Get();
        if (c == nullptr) continue;
        Clamp();
        const Vector2 position = c->AnchoredPosition();
        const bool moved = lastKnown_ && !(position == lastPosition_);
        lastPosition_ = position;
        lastKnown_ = true;
        if (moved) OnValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::OnEnable() {
    lastKnown_ = false;
    late_ = StartRoutine(AfterUpdates());
}

void ScrollRect::OnDisable() {
    StopRoutine(late_);
    dragging_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content_.Get();
    if (c == nullptr || !IsActiveAndEnabled()) return;
    if (!Viewport()->ScreenToLocal(data.Position, pointerStart_)) return;
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content_.Get();
    if (!dragging_ || c == nullptr) return;
    Vector2 local;
    if (!Viewport()->ScreenToLocal(data.Position, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    position = position + Offset(position - c->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

}  // namespace Engine
