#pragma once
// The scene's UI event system: one selected control, and the input module that
// turns the pointer and the "Submit" / "Cancel" buttons into UI events.
//
// Put it on the scene object named "EventSystem"; Events(context) finds it. It
// runs in its own Update (the Update stage), so it sees this frame's input; the
// order against other components' Update is their creation order.
//
// Per frame, for the mouse (or, while any finger is down, for every finger
// instead):
//   - a raycast finds the topmost hit: root canvases from the highest sorting
//     order down, in each the last-drawn graphic that is a raycast target, not
//     under a canvas group that blocks no raycasts, inside every mask above it,
//     and under the pointer; letterbox bars hit nothing;
//   - a press sends pointer-down up the hierarchy from the hit object, readies a
//     drag, and selects nothing by itself: controls select themselves on
//     pointer-down (Selectable). Unlike the standard module it never clears the
//     selection when the press lands elsewhere or on nothing, so a control chosen
//     with keys stays selected when the screen is clicked or touched;
//   - moving sends enter and exit to the objects the pointer passes;
//   - a drag starts once the pointer has moved DragThreshold pixels from the press
//     (at once for handlers that ask, like sliders); a press that turns into a drag
//     of another object clicks nothing;
//   - a release sends pointer-up, then a click when released over the object that
//     took the press, then ends the drag.
// Then "Submit" pressed this frame runs OnSubmit on the selected object, and
// "Cancel" runs OnCancel. There is no arrow-key navigation between controls.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

class Canvas;
class Context;
class GameObject;
struct InputState;

class EventSystem : public Component {
public:
    /// The selected object; nullptr when none (or it was destroyed).
    GameObject* CurrentSelected() const { return selected_.Get(); }
    /// Deselects the old object and selects `object` (nullptr clears). Ignored,
    /// with an error line, when called from inside a select or deselect handler.
    void SetSelectedGameObject(GameObject* object);
    bool AlreadySelecting() const { return selecting_; }

    /// Pixels a pointer must move after a press before a drag begins.
    float DragThreshold = 10.0f;
    std::string SubmitButton = "Submit";
    std::string CancelButton = "Cancel";

    /// The object of the topmost raycast target under the screen pixel (y down);
    /// nullptr when the pixel hits no UI.
    GameObject* Raycast(Vector2 screenPixels) const;
    /// The mouse or a finger is over a UI object this frame.
    bool IsPointerOverUi() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessMouse(const InputState& raw);
    void ProcessTouches(const InputState& raw);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, GameObject* hit);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void SendSubmitAndCancel();
    void ReleaseAll();

    Ref<GameObject> selected_;
    bool selecting_ = false;
    PointerEventData mouse_;
    bool mouseWasDown_ = false;
    bool mouseSeen_ = false;                 // the mouse state has been read once
    std::vector<PointerEventData> touches_;  // fingers down, in the order they went down
    mutable std::vector<Canvas*> canvases_;
};

/// The enabled event system on the object named "EventSystem"; else the first
/// enabled one; nullptr when there is none.
EventSystem* Events(Context& context);

}  // namespace Engine
