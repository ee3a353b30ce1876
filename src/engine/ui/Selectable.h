#pragma once
// Base of the controls (Button, Slider): whether it takes input, and the look of
// its target graphic in each state, as a tint over the graphic's own colour.
//
// State, first match wins: Disabled (not interactable here or in a canvas group
// above), Pressed (a pointer is down on it), Selected (it is the event system's
// selected object), Highlighted (a pointer is over it), Normal.
//
// A pointer press on an interactable control makes it the selected object, as
// the standard UI does; a press elsewhere leaves the selection alone (see
// EventSystem.h).
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

class Graphic;

struct ColorBlock {
    Color Normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color Selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies the state colours (values above 1 brighten).
    float ColorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

enum class SelectableTransition { None, ColorTint };

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable here and in every canvas group above.
    bool IsInteractable() const;

    SelectableTransition Transition = SelectableTransition::ColorTint;
    ColorBlock Colors;
    /// A pointer press selects the control (the standard behaviour).
    bool SelectOnPress = true;

    /// The graphic that shows the state; defaults to the graphic on this object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const;
    /// Whether the scene's event system has this object selected.
    bool IsSelected() const;
    /// Makes this the scene's selected object.
    void Select();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override { RefreshLook(); }
    void OnDeselect() override { RefreshLook(); }

protected:
    /// Puts the current state's colour on the target graphic.
    void RefreshLook();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Ref<Graphic> target_;
    bool targetSet_ = false;
};

}  // namespace Engine
