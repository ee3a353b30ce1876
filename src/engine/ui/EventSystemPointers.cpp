// The event system's pointer steps: press, release, click, hover and drag for
// the mouse and for each finger.
#include <algorithm>

#include "engine/scene/Context.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

GameObject* ParentObject(GameObject* o) {
    Transform* parent = o->GetTransform().Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

// Finds the press and release edges by comparing button 0 with the previous frame. The press step
// comes before the drag step: a press zeroes Delta and a release clears PointerDrag, so neither
// frame moves a drag.
void EventSystem::ProcessMouse(const InputState& raw) {
    const bool down = raw.MouseButtons[0];
    const Vector2 position = raw.MousePosition;
    mouse_.PointerId = kMousePointerId;
    mouse_.EventSystem = this;
    // The first reading has no earlier position to compare with, so it counts as no movement
    // rather than a jump from the default position.
    mouse_.Delta = mouseSeen_ ? position - mouse_.Position : Vector2{};
    mouse_.Position = position;
    mouseSeen_ = true;
    const bool pressed = down && !mouseWasDown_;
    const bool released = !down && mouseWasDown_;
    // Stored before any handler runs, so that if a handler sets off ReleaseAll, the cleared value
    // stands.
    mouseWasDown_ = down;

    GameObject* hit = Raycast(position);
    ProcessPress(mouse_, pressed, released, hit);
    HandleEnterExit(mouse_, hit);
    ProcessDrag(mouse_);
}

// Matches the reported fingers with touches_ by id: tracked but no longer reported means lifted,
// reported but untracked means a new press, and both means held or moved.
void EventSystem::ProcessTouches(const InputState& raw) {
    // Keep following the mouse without acting on it, so a mouse press that a
    // touch screen reports alongside the finger is not taken as a new press later.
    mouseWasDown_ = raw.MouseButtons[0];
    // Keeping the position current means the next mouse frame does not see all the movement made
    // meanwhile as one large Delta.
    mouse_.Position = raw.MousePosition;
    if (mouse_.PointerEnter.Get() != nullptr) HandleEnterExit(mouse_, nullptr);

    auto isDown = [&raw](long long id) {
        return std::any_of(raw.Touches.begin(), raw.Touches.end(),
                           [id](const InputState::Touch& t) { return t.Id == id; });
    };
    // Fingers lifted since the last frame: release where they were last seen.
    for (std::size_t i = 0; i < touches_.size();) {
        if (isDown(touches_[i].PointerId)) {
            ++i;
            continue;
        }
        // Taken off the list before its handlers run, because ReleaseAll may clear the list under
        // them. The index stays put, as erasing moves the next finger into this slot.
        PointerEventData lifted = std::move(touches_[i]);
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
        lifted.Delta = {};
        ProcessPress(lifted, false, true, Raycast(lifted.Position));
        HandleEnterExit(lifted, nullptr);
    }
    for (const InputState::Touch& touch : raw.Touches) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&touch](const PointerEventData& d) { return d.PointerId == touch.Id; });
        if (it == touches_.end()) {
            PointerEventData data;
            data.PointerId = touch.Id;
            data.EventSystem = this;
            data.Position = touch.Position;
            GameObject* hit = Raycast(touch.Position);
            HandleEnterExit(data, hit);
            ProcessPress(data, true, false, hit);
            // If a handler disabled this component, ReleaseAll has already run, and a finger added
            // now would outlast that cleanup.
            if (IsActiveAndEnabled()) touches_.push_back(std::move(data));
            continue;
        }
        // Copy out: a handler may start or end other fingers' work, never this list.
        PointerEventData data = std::move(*it);
        data.Delta = touch.Position - data.Position;
        data.Position = touch.Position;
        GameObject* hit = Raycast(touch.Position);
        HandleEnterExit(data, hit);
        ProcessDrag(data);
        auto again = std::find_if(touches_.begin(), touches_.end(),
                                  [&touch](const PointerEventData& d) { return d.PointerId == touch.Id; });
        // Looked up again by id because ReleaseAll in a handler may have cleared the list and
        // invalidated the old iterator; if the entry is gone, the finger is dropped.
        if (again != touches_.end()) *again = std::move(data);
    }
}

// Acts only on the two edges and does nothing while the pointer is merely held or hovering. The
// press records who gets the later up, click and drag events; the release uses those records and
// then clears them.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, GameObject* hit) {
    if (pressed) {
        data.EligibleForClick = true;
        data.Delta = {};
        data.Dragging = false;
        // Reset before the handlers run, so one that wants its drag to start on the first movement
        // can turn it off in OnInitializePotentialDrag.
        data.UseDragThreshold = true;
        data.PressPosition = data.Position;
        // The standard module deselects here when the press lands away from the
        // selected object; this one keeps the selection (see EventSystem.h).
        GameObject* press = UiDispatch::ExecuteHierarchy<PointerDownHandler>(
            hit, [&data](PointerDownHandler& h) { h.OnPointerDown(data); });
        // When nothing takes pointer-down, the click handler stands in as the pressed object, so a
        // control that handles only clicks can still be clicked.
        if (press == nullptr) press = UiDispatch::FindHandler<PointerClickHandler>(hit);
        data.PointerPress = Ref<GameObject>(press);
        data.RawPointerPress = Ref<GameObject>(hit);
        GameObject* drag = UiDispatch::FindHandler<DragHandler>(hit);
        data.PointerDrag = Ref<GameObject>(drag);
        UiDispatch::Execute<DragHandler>(drag,
                                         [&data](DragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        GameObject* press = data.PointerPress.Get();
        UiDispatch::Execute<PointerUpHandler>(press, [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = UiDispatch::FindHandler<PointerClickHandler>(hit);
        // Compares handlers, not raw hits: press and release may land on different graphics and
        // still click if both lead to the same object. Pressing A and releasing over B sends no
        // click.
        if (press != nullptr && press == clickHandler && data.EligibleForClick) {
            UiDispatch::Execute<PointerClickHandler>(
                press, [&data](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
        // Comes after the click, and both can happen: dragging the pressed object itself leaves it
        // eligible for a click.
        if (data.Dragging) {
            UiDispatch::Execute<DragHandler>(data.PointerDrag.Get(),
                                             [&data](DragHandler& h) { h.OnEndDrag(data); });
        }
        // Cleared only after the handlers above, which may still read the press and drag state.
        data.EligibleForClick = false;
        data.Dragging = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
        data.PointerDrag.Reset();
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.PointerDrag.Get();
    if (drag == nullptr) return;
    if (data.Delta.x == 0.0f && data.Delta.y == 0.0f) return;  // drags move only with the pointer
    if (!data.Dragging) {
        // Measured straight from the press point, not along the path. With a threshold of 10, a
        // press at (100, 100) becomes a drag at (106, 108), exactly 10 pixels away.
        const bool farEnough = (data.Position - data.PressPosition).Length() >= DragThreshold;
        if (data.UseDragThreshold && !farEnough) return;
        UiDispatch::Execute<DragHandler>(drag, [&data](DragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so that handler still sees Dragging as false. The first OnDrag
        // follows in the same call.
        data.Dragging = true;
    }
    // The press became a drag of another object: the pressed one lets go, no click.
    GameObject* press = data.PointerPress.Get();
    // Runs once per press, since PointerPress is cleared here and later moves skip it.
    if (press != nullptr && press != drag) {
        UiDispatch::Execute<PointerUpHandler>(press, [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    UiDispatch::Execute<DragHandler>(drag, [&data](DragHandler& h) { h.OnDrag(data); });
}

// Compares the chain hovered before with the new one, so ancestors common to both get no event.
// Moving from A to its sibling B under a panel sends exit to A and enter to B, and nothing to the
// panel.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // A null target is not cut short: if the hovered object was destroyed, PointerEnter reads null
    // too, yet its surviving ancestors still need their exits.
    if (newEnter != nullptr && data.PointerEnter.Get() == newEnter) return;
    std::vector<GameObject*> chain;  // newEnter and its ancestors, innermost first
    for (GameObject* o = newEnter; o != nullptr; o = ParentObject(o))
        chain.push_back(o);
    std::vector<GameObject*> old;
    for (const Ref<GameObject>& h : data.Hovered) {
        // Objects destroyed since the last call drop out here and get no exit.
        if (GameObject* o = h.Get()) old.push_back(o);
    }
    for (GameObject* o : old) {
        if (!Contains(chain, o)) {
            UiDispatch::Execute<PointerExitHandler>(
                o, [&data](PointerExitHandler& h) { h.OnPointerExit(data); });
        }
    }
    for (GameObject* o : chain) {
        if (!Contains(old, o)) {
            UiDispatch::Execute<PointerEnterHandler>(
                o, [&data](PointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
    // Updated after the handlers, which therefore still see the previous Hovered and PointerEnter.
    data.Hovered.clear();
    for (GameObject* o : chain)
        data.Hovered.emplace_back(o);
    data.PointerEnter = Ref<GameObject>(newEnter);
}

// Sends the closing events of a release, pointer-up, end of drag and exits, but no click. While
// the context shuts down no handler is called and only the state is reset.
void EventSystem::ReleaseAll() {
    const bool quiet = GetContext().ShuttingDown();
    auto release = [&](PointerEventData& data) {
        if (!quiet) {
            UiDispatch::Execute<PointerUpHandler>(data.PointerPress.Get(),
                                                  [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
            if (data.Dragging) {
                UiDispatch::Execute<DragHandler>(data.PointerDrag.Get(),
                                                 [&data](DragHandler& h) { h.OnEndDrag(data); });
            }
            HandleEnterExit(data, nullptr);
        }
        data = PointerEventData{};
    };
    release(mouse_);
    for (PointerEventData& t : touches_)
        release(t);
    touches_.clear();
    mouseWasDown_ = false;
    // Makes the next mouse frame start with a zero Delta.
    mouseSeen_ = false;
}

}  // namespace Engine
