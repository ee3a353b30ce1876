/*
 * Links a component to its game object and, through it, to the context that runs activation and
 * routines. Event handlers are the exception: they are kept in the component itself and work
 * without an object.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

Context& Component::GetContext() const { return gameObject_->GetContext(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the context is told, so that IsActiveAndEnabled already gives the new answer
    // during the refresh. Without an object only the flag changes.
    enabled_ = enabled;
    if (gameObject_ != nullptr) {
        gameObject_->GetContext().BumpActivationEpoch();
        gameObject_->GetContext().RefreshActivation(*gameObject_);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ != nullptr && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity is tested, so a disabled component on an active object passes.
    if (gameObject_ == nullptr || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object {0} is inactive",
                     gameObject_ != nullptr ? gameObject_->Name() : std::string("?"));
        return {};
    }
    return GetContext().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // The context is reached through the object, so without one there is nothing to ask.
    if (gameObject_ != nullptr) GetContext().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (gameObject_ != nullptr) GetContext().Routines().StopOwnedBy(this);
}

void Component::RegisterEvent(std::string name, EventHandler handler) {
    for (auto& [existing, h] : events_) {
        if (existing == name) {
            // One handler per name: registering again replaces the earlier one.
            h = std::move(handler);
            return;
        }
    }
    events_.emplace_back(std::move(name), std::move(handler));
}

bool Component::InvokeEvent(std::string_view name, std::string_view argument) {
    for (auto& [existing, handler] : events_) {
        if (existing == name) {
            // An empty handler is not called, but its name still counts as found.
            if (handler) handler(argument);
            return true;
        }
    }
    return false;
}

}  // namespace Engine
