#pragma once
// A horizontal slider with a value from 0 to 1, left to right.
//
// The fill rectangle spans from the left of its parent to the value
// (anchors (0, 0) to (value, 1)); the handle sits at the value (anchors
// (value, 0) to (value, 1)). A press on the track jumps to that spot; a press on
// the handle grabs it where it was pressed; a drag follows the pointer.
//
// SetValue clamps to 0..1 and raises OnValueChanged only when the value actually
// changes; SetValueWithoutNotify changes it silently. Drags notify like SetValue.
#include "engine/base/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

class Image;
class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    UiEvent<float> OnValueChanged;

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rect);
    /// A fill drawn as an image over the whole track whose horizontal fill amount
    /// is the value: it keeps the track's rounded shape at any value, where a
    /// stretched fill rectangle shrinks to a square stub.
    Image* FillImage() const { return fillImage_.Get(); }
    void SetFillImage(Image* image);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    bool Set(float value, bool notify);
    void UpdateVisuals();
    bool MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }
    // The rectangle the pointer position is measured in: the handle's parent,
    // else the fill's parent.
    RectTransform* ClickRect() const;
    void UpdateDrag(const PointerEventData& data);

    Ref<Image> fillImage_;
    float value_ = 0.0f;
    float grabOffset_ = 0.0f;  // pointer minus handle centre, handle's parent units
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace Engine
