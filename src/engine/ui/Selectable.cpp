/*
 * Boils pointer, selection and enabled state down to one tint on a target graphic. The pointer
 * handlers record flags, a press may also move the selection, and RefreshLook then asks
 * CurrentState for the state and writes the matching tint. The state is worked out afresh on each
 * refresh and not stored, so a change in any input shows at the next Update at the latest.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

// Alpha is scaled too and nothing is clamped: the default Disabled colour at multiplier 2 becomes
// 1.56 grey with alpha 1.0 instead of 0.5.
Color Times(Color c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    // The flag tells "never set" from "set to null": after SetTargetGraphic(nullptr) the control
    // tints nothing and does not fall back to the graphic on its own object.
    if (targetSet_) return target_.Get();
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being replaced gets its neutral tint back, or it would keep the colour of the
    // last state.
    if (Graphic* old = target_.Get()) old->SetTint(Color::White());
    target_ = Ref<Graphic>(graphic);
    targetSet_ = true;
    RefreshLook();
}

bool Selectable::IsSelected() const {
    const EventSystem* events = Events(GetContext());
    return events != nullptr && events->CurrentSelected() == &GetGameObject();
}

void Selectable::Select() {
    if (EventSystem* events = Events(GetContext())) {
        events->SetSelectedGameObject(&GetGameObject());
    }
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press usually selects the control as well, so Pressed has to be tested before Selected for
    // its colour to show while the pointer is held.
    if (pointerDown_) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshLook() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    if (Transition != SelectableTransition::ColorTint || !IsActiveAndEnabled()) {
        graphic->SetTint(Color::White());
        return;
    }
    Color c = Colors.Normal;
    switch (CurrentState()) {
        case SelectionState::Normal: c = Colors.Normal; break;
        case SelectionState::Highlighted: c = Colors.Highlighted; break;
        case SelectionState::Pressed: c = Colors.Pressed; break;
        case SelectionState::Selected: c = Colors.Selected; break;
        case SelectionState::Disabled: c = Colors.Disabled; break;
    }
    graphic->SetTint(Times(c, Colors.ColorMultiplier));
}

void Selectable::Awake() { RefreshLook(); }

void Selectable::OnDisable() {
    // Event dispatch skips disabled components, so an exit or release during that time would not
    // arrive; stale flags would bring the control back looking pressed or hovered.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(Color::White());
}

// Canvas groups and the selection can change without telling the control.
void Selectable::Update() { RefreshLook(); }

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    pointerInside_ = true;
    RefreshLook();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    pointerInside_ = false;
    RefreshLook();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (IsInteractable() && SelectOnPress && data.EventSystem != nullptr) {
        data.EventSystem->SetSelectedGameObject(&GetGameObject());
    }
    // Set even when the control is not interactable; CurrentState tests Disabled first, so the
    // press shows only if the control becomes interactable while held.
    pointerDown_ = true;
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    pointerDown_ = false;
    RefreshLook();
}

}  // namespace Engine
