#pragma once
// The class-wide Instance of the game's managers, kept in the run's session.
//
// Lookup order: the registered instance; else a live, active object of the class in
// the loaded scenes; else, for the persistent services, a copy of the template at
// their resource path; else the error "<Class> is null" and no instance.
//
// Creation rule (ClaimInstance, from Awake): a manager whose Instance is another
// object destroys its own object; a persistent service that is the instance marks
// its object to survive scene loads.
#include <string_view>

#include "common/Session.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace Tovarin::Nestfall {

/// The class-wide Instance of T, kept by the current context's session.
template <typename T>
T* FindManager(std::string_view className, const char* resourcePath = nullptr) {
    Engine::Ref<T>& registered = CurrentSession().Instance<T>();
    if (T* t = registered.Get()) return t;
    Engine::Context* context = Engine::Context::Current();
    if (context != nullptr) {
        if (T* found = context->FindObjectOfType<T>()) {
            registered = found;
            return found;
        }
        if (resourcePath != nullptr) {
            if (const Engine::Prefab* prefab = context->GetResources().Load(resourcePath)) {
                Engine::GameObject* obj = context->Instantiate(*prefab);
                // Its Awake has claimed the instance; a template without the class
                // still leaves no instance.
                if (T* t = registered.Get()) return t;
                if (T* t = obj->GetComponent<T>()) {
                    registered = t;
                    return t;
                }
            }
        }
    }
    Engine::Log::Error("{0} is null", className);
    return nullptr;
}

/// Call from Awake. Returns false when another instance exists: the caller's object
/// is then destroyed at the end of the frame and the caller should stop.
template <typename T>
bool ClaimInstance(T* self, bool persistent) {
    Engine::Ref<T>& registered = Session(self->GetContext()).template Instance<T>();
    T* current = registered.Get();
    if (current != nullptr && current != self) {
        self->GetContext().Destroy(&self->GetGameObject());
        return false;
    }
    registered = self;
    if (persistent) self->GetContext().DontDestroyOnLoad(&self->GetGameObject());
    return true;
}

/// The scene's UI event system: the one on the object named "EventSystem", kept in
/// `cache` once found; searched again while there is none.
inline Engine::EventSystem* SceneEventSystem(Engine::Context& context,
                                             Engine::Ref<Engine::EventSystem>& cache) {
    if (Engine::EventSystem* cached = cache.Get()) return cached;
    if (Engine::GameObject* obj = context.Find("EventSystem"))
        cache = obj->GetComponent<Engine::EventSystem>();
    return cache.Get();
}

}  // namespace Tovarin::Nestfall
