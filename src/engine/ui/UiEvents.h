#pragma once
// What the event system tells UI components, and how it finds who to tell.
//
// A component takes part by deriving from the handler interfaces it needs
// (a button is a PointerClickHandler and a SubmitHandler). The event system finds
// the first object, from the object under the pointer up through its parents, that
// has an active and enabled component with that interface, and calls every such
// component on that object.
//
// Callback lists (a button's on-click, a slider's value-changed) are UiEvents.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class EventSystem;

/// Pointer id of the mouse; touches use their finger ids.
inline constexpr long long kMousePointerId = -1;

/// One pointer (the mouse or one finger) as the input module tracks it.
struct PointerEventData {
    long long PointerId = kMousePointerId;
    /// Screen pixels, y down.
    Vector2 Position{};
    Vector2 Delta{};  // since the previous frame, pixels
    Vector2 PressPosition{};
    /// The object under the pointer, the object that took the press, the raw object
    /// hit at the press, and the object that takes the drag.
    Ref<GameObject> PointerEnter;
    Ref<GameObject> PointerPress;
    Ref<GameObject> RawPointerPress;
    Ref<GameObject> PointerDrag;
    bool EligibleForClick = false;
    bool Dragging = false;
    /// A drag handler clears this in OnInitializePotentialDrag to start dragging at
    /// once (sliders, joysticks) instead of after the drag threshold.
    bool UseDragThreshold = true;
    /// Objects under the pointer that got an enter and no exit yet, innermost first.
    std::vector<Ref<GameObject>> Hovered;
    Engine::EventSystem* EventSystem = nullptr;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// Press and release on the same handler without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// Drags: OnInitializePotentialDrag at the press, OnBeginDrag once the pointer
/// moves (past the threshold unless cleared), OnDrag per move, OnEndDrag at release.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& /*data*/) {}
};
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
/// "Submit" pressed while this object is selected.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
/// "Cancel" pressed while this object is selected.
class CancelHandler {
public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};

namespace UiDispatch {

/// Components of `object` implementing H that are active and enabled, in order.
template <typename H>
void HandlersOn(GameObject& object, std::vector<H*>& out) {
    out.clear();
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    }
}

/// Calls `call(handler)` on every H of `object`; false when it has none.
template <typename H, typename F>
bool Execute(GameObject* object, F&& call) {
    if (object == nullptr) return false;
    std::vector<H*> handlers;  // a snapshot: a handler may add components
    HandlersOn(*object, handlers);
    for (H* h : handlers)
        call(*h);
    return !handlers.empty();
}

/// The first object from `object` up through its parents that has an H.
template <typename H>
GameObject* FindHandler(GameObject* object) {
    std::vector<H*> handlers;
    for (GameObject* o = object; o != nullptr;) {
        HandlersOn(*o, handlers);
        if (!handlers.empty()) return o;
        Transform* parent = o->GetTransform().Parent();
        o = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

/// Executes H on the first object up the chain that has one; returns that object.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* target = FindHandler<H>(object);
    Execute<H>(target, std::forward<F>(call));
    return target;
}

}  // namespace UiDispatch

/// A list of callbacks. A listener added with an owner is skipped (and dropped)
/// once the owner has died, so a click never reaches a destroyed panel.
/// Listeners may add or remove listeners while the list runs; the change applies
/// from the next Invoke.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { entries_.push_back({std::move(listener), nullptr, false}); }
    void AddListener(const Object& owner, Listener listener) {
        entries_.push_back({std::move(listener), owner.LifetimeToken(), true});
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        std::erase_if(entries_, [](const Entry& e) { return e.Owned && !e.Owner->Alive; });
        for (const Entry& e : snapshot) {
            if (e.Owned && !e.Owner->Alive) continue;
            if (e.Listener) e.Listener(args...);
        }
    }

private:
    struct Entry {
        UiEvent::Listener Listener;
        std::shared_ptr<Lifetime> Owner;
        bool Owned = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine
