/*
 * Chooses the one event system that acts for a context, holds the selection, finds the UI object
 * under a pixel and drives the per-frame input. Enabling and disabling maintain a per-context list
 * from which Events picks, and Update does nothing in a component that was not picked. The pointer
 * steps run before Submit and Cancel, so a control selected by this frame's press can already
 * receive them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree_local.h"

namespace Engine {
namespace {

// Enabled event systems of a context, in the order they were enabled.
struct EventSystemRegistry {
    std::vector<EventSystem*> Enabled;
};

}  // namespace

EventSystem* Events(Context& context) {
    EventSystem* first = nullptr;
    for (EventSystem* e : context.Extension<EventSystemRegistry>().Enabled) {
        if (!e->IsActiveAndEnabled()) continue;
        if (e->GetGameObject().Name() == "EventSystem") return e;
        if (first == nullptr) first = e;
    }
    return first;
}

void EventSystem::OnEnable() { GetContext().Extension<EventSystemRegistry>().Enabled.push_back(this); }

void EventSystem::OnDisable() {
    // Closes held presses, drags and hovers first, since a system off the list no longer updates
    // to release them.
    ReleaseAll();
    auto& list = GetContext().Extension<EventSystemRegistry>().Enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting_) {
        Log::Error(
            "EventSystem: a select or deselect handler tried to change the selection; "
            "change it after the handler returns");
        return;
    }
    GameObject* old = selected_.Get();
    // Selecting the current object again sends no events.
    if (object == old) return;
    // Stays set across both handlers, so a nested call is rejected above and one change is
    // finished before another starts.
    selecting_ = true;
    // Both handlers already see the new selection.
    selected_ = Ref<GameObject>(object);
    UiDispatch::Execute<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
    UiDispatch::Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

GameObject* EventSystem::Raycast(Vector2 screenPixels) const {
    Canvas::ActiveRootCanvases(GetContext(), canvases_);
    // The list is ordered bottom first, so walking it backwards lets the topmost canvas with a hit
    // win.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        const Canvas& canvas = **it;
        Vector2 point;
        if (!canvas.ScreenToCanvas(screenPixels, point)) continue;
        const Graphic* top = nullptr;
        auto visit = [&](const Graphic& g, const UiTree::WalkState& state) {
            // Leaving here keeps the earlier top, so the pointer falls through to whatever was
            // drawn beneath.
            if (!g.RaycastTarget || !state.BlocksRaycasts) return;
            if (state.Clipped && !state.Clip.Contains(point)) return;
            if (g.Raycast(canvas, point)) top = &g;  // later in draw order is on top
        };
        UiTree::Walk(canvas.GetGameObject(), UiTree::WalkState{}, visit);
        if (top != nullptr) return &top->GetGameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUi() const {
    if (!touches_.empty()) {
        return std::any_of(touches_.begin(), touches_.end(),
                           [](const PointerEventData& t) { return t.PointerEnter.Get() != nullptr; });
    }
    return mouse_.PointerEnter.Get() != nullptr;
}

void EventSystem::Update() {
    if (Events(GetContext()) != this) return;
    const InputState& raw = GetContext().GetInput().Raw();
    // A touch screen drives the UI while a finger is down; the mouse otherwise.
    if (!raw.Touches.empty() || !touches_.empty()) {
        // Also taken once raw.Touches is empty while touches_ still holds a finger: its release
        // has yet to be sent.
        ProcessTouches(raw);
    } else {
        ProcessMouse(raw);
    }
    SendSubmitAndCancel();
}

void EventSystem::SendSubmitAndCancel() {
    GameObject* selected = selected_.Get();
    if (selected == nullptr) return;
    const Input& input = GetContext().GetInput();
    if (input.GetButtonDown(SubmitButton)) {
        UiDispatch::Execute<SubmitHandler>(selected, [](SubmitHandler& h) { h.OnSubmit(); });
    }
    if (input.GetButtonDown(CancelButton)) {
        UiDispatch::Execute<CancelHandler>(selected, [](CancelHandler& h) { h.OnCancel(); });
    }
}

}  // namespace Engine
