/*
 * Sends pointer clicks and submits through Press, so both obey the same checks.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

void Button::OnSubmit() { Press(); }

}  // namespace Engine
