/*
 * Converts a pointer position into a value from 0 to 1 and shows it through the fill, the handle
 * and the fill image. Presses on the track and drags run through UpdateDrag, which measures the
 * pointer in ClickRect and passes the result to SetValue. OnPointerDown sets grabOffset_ for the
 * whole drag that follows, so the press has to be handled before the first OnDrag.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

RectTransform* ParentRect(const RectTransform* rect) {
    // Accepting null lets ClickRect pass an unset handle and move on to the fill.
    if (rect == nullptr) return nullptr;
    const Transform* parent = rect->GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

bool Slider::Set(float value, bool notify) {
    const float clamped = Clamp01(value);
    // Compares after clamping, so 1.3 on a slider already at 1 neither redraws nor notifies. This
    // also ends the recursion when a listener sets the same value again.
    if (clamped == value_) return false;
    value_ = clamped;
    // Redrawn before the callback, so listeners find the fill and handle already at the new value.
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(value_);
    return true;
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetFillImage(Image* image) {
    fillImage_ = Ref<Image>(image);
    if (image != nullptr) {
        image->Fill = ImageFill::Horizontal;
        image->FillOrigin = ImageFillOrigin::Left;
    }
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fill_.Get()) fill->SetAnchors({0.0f, 0.0f}, {value_, 1.0f});
    if (RectTransform* handle = handle_.Get()) handle->SetAnchors({value_, 0.0f}, {value_, 1.0f});
    if (Image* image = fillImage_.Get()) image->SetFillAmount(value_);
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* r = ParentRect(handle_.Get())) return r;
    return ParentRect(fill_.Get());
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ClickRect();
    if (area == nullptr) return;
    Vector2 local;
    if (!area->ScreenToLocal(data.Position, local)) return;
    const Rect r = area->LocalRect();
    if (r.width <= 0.0f) return;
    // With r.x = -100, width 200, pointer at 60 and grab offset 10, the value is (60 - 10 + 100) /
    // 200 = 0.75. Positions beyond either end are clamped in Set.
    SetValue((local.x - grabOffset_ - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!MayDrag()) return;
    Selectable::OnPointerDown(data);
    grabOffset_ = 0.0f;
    RectTransform* handle = handle_.Get();
    RectTransform* area = ClickRect();
    if (handle != nullptr && area != nullptr && handle->ContainsScreenPoint(data.Position)) {
        // Grab the handle where it was pressed instead of jumping its centre there.
        Vector2 local;
        if (area->ScreenToLocal(data.Position, local)) {
            const Rect r = area->LocalRect();
            // The handle's centre is at r.x + value * width. At value 0.5 with r.x = -100 and
            // width 200 that is 0, so a press at 10 stores 10, and a drag event at the same spot
            // gives 0.5 again.
            grabOffset_ = local.x - (r.x + value_ * r.width);
        }
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.UseDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    // Checked again on each move because the slider can be disabled in the middle of a drag.
    if (MayDrag()) UpdateDrag(data);
}

}  // namespace Engine
