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

void EventSystem::ProcessMouse(const InputState& raw) {
    const bool down = raw.mouseButtons[0];
    const Vector2 position = raw.mousePosition;
    mouse_.pointerId = kMousePointerId;
    mouse_.eventSystem = this;
    mouse_.delta = mouseSeen_ ? position - mouse_.position : Vector2{};
    mouse_.position = position;
    mouseSeen_ = true;
    const bool pressed = down && !mouseWasDown_;
    const bool released = !down && mouseWasDown_;
    mouseWasDown_ = down;

    GameObject* hit = Raycast(position);
    ProcessPress(mouse_, pressed, released, hit);
    HandleEnterExit(mouse_, hit);
    ProcessDrag(mouse_);
}

void EventSystem::ProcessTouches(const InputState& raw) {
    // Keep following the mouse without acting on it, so a mouse press that a
    // touch screen reports alongside the finger is not taken as a new press later.
    mouseWasDown_ = raw.mouseButtons[0];
    mouse_.position = raw.mousePosition;
    if (mouse_.pointerEnter.Get() != nullptr) HandleEnterExit(mouse_, nullptr);

    auto isDown = [&raw](long long id) {
        return std::any_of(raw.touches.begin(), raw.touches.end(),
                           [id](const InputState::Touch& t) { return t.id == id; });
    };
    // Fingers lifted since the last frame: release where they were last seen.
    for (std::size_t i = 0; i < touches_.size();) {
        if (isDown(touches_[i].pointerId)) {
            ++i;
            continue;
        }
        PointerEventData lifted = std::move(touches_[i]);
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
        lifted.delta = {};
        ProcessPress(lifted, false, true, Raycast(lifted.position));
        HandleEnterExit(lifted, nullptr);
    }
    for (const InputState::Touch& touch : raw.touches) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&touch](const PointerEventData& d) { return d.pointerId == touch.id; });
        if (it == touches_.end()) {
            PointerEventData data;
            data.pointerId = touch.id;
            data.eventSystem = this;
            data.position = touch.position;
            GameObject* hit = Raycast(touch.position);
            HandleEnterExit(data, hit);
            ProcessPress(data, true, false, hit);
            if (IsActiveAndEnabled()) touches_.push_back(std::move(data));
            continue;
        }
        // Copy out: a handler may start or end other fingers' work, never this list.
        PointerEventData data = std::move(*it);
        data.delta = touch.position - data.position;
        data.position = touch.position;
        GameObject* hit = Raycast(touch.position);
        HandleEnterExit(data, hit);
        ProcessDrag(data);
        auto again = std::find_if(touches_.begin(), touches_.end(),
                                  [&touch](const PointerEventData& d) { return d.pointerId == touch.id; });
        if (again != touches_.end()) *again = std::move(data);
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, GameObject* hit) {
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        // The standard module deselects here when the press lands away from the
        // selected object; this one keeps the selection (see EventSystem.h).
        GameObject* press = UiDispatch::ExecuteHierarchy<PointerDownHandler>(
            hit, [&data](PointerDownHandler& h) { h.OnPointerDown(data); });
        if (press == nullptr) press = UiDispatch::FindHandler<PointerClickHandler>(hit);
        data.pointerPress = Ref<GameObject>(press);
        data.rawPointerPress = Ref<GameObject>(hit);
        GameObject* drag = UiDispatch::FindHandler<DragHandler>(hit);
        data.pointerDrag = Ref<GameObject>(drag);
        UiDispatch::Execute<DragHandler>(drag,
                                         [&data](DragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        GameObject* press = data.pointerPress.Get();
        UiDispatch::Execute<PointerUpHandler>(press, [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = UiDispatch::FindHandler<PointerClickHandler>(hit);
        if (press != nullptr && press == clickHandler && data.eligibleForClick) {
            UiDispatch::Execute<PointerClickHandler>(
                press, [&data](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (data.dragging) {
            UiDispatch::Execute<DragHandler>(data.pointerDrag.Get(),
                                             [&data](DragHandler& h) { h.OnEndDrag(data); });
        }
        data.eligibleForClick = false;
        data.dragging = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.pointerDrag.Reset();
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) return;
    if (data.delta.x == 0.0f && data.delta.y == 0.0f) return;  // drags move only with the pointer
    if (!data.dragging) {
        const bool farEnough = (data.position - data.pressPosition).Length() >= DragThreshold;
        if (data.useDragThreshold && !farEnough) return;
        UiDispatch::Execute<DragHandler>(drag, [&data](DragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // The press became a drag of another object: the pressed one lets go, no click.
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr && press != drag) {
        UiDispatch::Execute<PointerUpHandler>(press, [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    UiDispatch::Execute<DragHandler>(drag, [&data](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    if (newEnter != nullptr && data.pointerEnter.Get() == newEnter) return;
    std::vector<GameObject*> chain;  // newEnter and its ancestors, innermost first
    for (GameObject* o = newEnter; o != nullptr; o = ParentObject(o))
        chain.push_back(o);
    std::vector<GameObject*> old;
    for (const Ref<GameObject>& h : data.hovered) {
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
    data.hovered.clear();
    for (GameObject* o : chain)
        data.hovered.emplace_back(o);
    data.pointerEnter = Ref<GameObject>(newEnter);
}

void EventSystem::ReleaseAll() {
    const bool quiet = GetContext().ShuttingDown();
    auto release = [&](PointerEventData& data) {
        if (!quiet) {
            UiDispatch::Execute<PointerUpHandler>(data.pointerPress.Get(),
                                                  [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
            if (data.dragging) {
                UiDispatch::Execute<DragHandler>(data.pointerDrag.Get(),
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
    mouseSeen_ = false;
}

}  // namespace Engine
