#pragma once
// A control that runs its on-click list when clicked by the pointer or submitted
// while selected. A button that is not interactable (or not active) does nothing.
//
//   button->OnClick.AddListener(*menu, [menu] { menu->OnClickBtnRetry(); });
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    UiEvent<> OnClick;

    /// Runs the on-click list as a click would; nothing when not active and
    /// interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
};

}  // namespace Engine
