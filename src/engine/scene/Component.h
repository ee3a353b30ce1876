#pragma once
// Behaviour attached to a game object. Override the lifecycle hooks you need;
// the context calls them in a fixed order (see Context.h for the frame order).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Routine.h"

namespace Engine {

class Context;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
namespace PhysicsDetail {
class WorldState;
}  // namespace PhysicsDetail

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    /// Null only while the component is being constructed.
    GameObject* GameObjectOrNull() const { return gameObject_; }
    Transform& GetTransform() const;
    Context& GetContext() const;

    /// A disabled component gets no Update and no callbacks; its object stays active.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lifecycle. Awake runs once, when the object is first active in a live scene;
    // OnEnable/OnDisable pair up with activation; Start runs before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after each fixed step with the world unlocked.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    /// Whether OnCollisionStay2D can do anything while this object touches `other`.
    /// Asked when a contact begins, of every component of a side that hears
    /// collisions; when all of them answer false, that side hears none of the
    /// contact's stays (its enter and exit still come). The answer must hold for as
    /// long as the contact lasts. A component added later is asked again.
    virtual bool WantsCollisionStays(const Collider2D& /*other*/) const { return true; }

    /// Starts a routine owned by this component; its first step runs before this
    /// returns. It stops when the object is deactivated or destroyed. Starting on an
    /// inactive object logs a warning and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Animation events: the animator calls the handler registered under the
    /// event's name on every component of the animated object.
    using EventHandler = std::function<void(std::string_view argument)>;
    void RegisterEvent(std::string name, EventHandler handler);
    /// Returns true when this component has a handler of that name.
    bool InvokeEvent(std::string_view name, std::string_view argument);

    /// A small number a module gives its own component classes, so that a walk over
    /// many components can tell them apart without a cast; 0 when none was given.
    unsigned char KindTag() const { return kindTag_; }

protected:
    void SetKindTag(unsigned char tag) { kindTag_ = tag; }

private:
    friend class GameObject;
    friend class Context;
    friend class PhysicsDetail::WorldState;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // OnEnable was called and OnDisable not yet
    bool destroyRequested_ = false;
    bool destroyedCalled_ = false;
    bool updates_ = true;  // overrides Update
    // Override some collision or trigger handler; contact delivery passes over the
    // others without calling their empty defaults (set by AddComponent).
    bool hearsCollisions_ = true;
    bool hearsTriggers_ = true;
    unsigned char kindTag_ = 0;
    std::vector<std::pair<std::string, EventHandler>> events_;
};

}  // namespace Engine
