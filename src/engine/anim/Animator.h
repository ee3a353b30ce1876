#pragma once
// Plays an animator controller on its object: the current state's clip drives the
// animated properties of the object tree and raises the clip's events, and the
// controller's transitions switch states on parameters set by the game.
//
//   auto* anim = figure->AddComponent<Animator>();
//   anim->LoadController("anim/standing.controller.json");
//   anim->SetTrigger("Intro");
//   // a component on the same object: RegisterEvent("EndAnimJumpInto", ...)
//
// Animators advance in the animation stage of the frame (after physics, before
// tweens), only while active and enabled. Each step: transitions whose conditions
// hold; then the clip time moves on by the frame time times Speed times the state's
// speed; the tracks write their properties; the events passed are sent, in time
// order, to every component of the animated object (GameObject::SendEvent).
//
// Entering a state shows the clip's first frame and sends its events at time 0 in
// the animation step that takes the transition, or in the next one after Play,
// SetController or activation; time runs on from the step after. A state entered
// while nothing moves (Speed 0, or a scaled animator at time scale 0) keeps its
// time-0 events for the first step that moves. An event at the end of a looping
// clip and one at its start both fire once per pass, however the frame steps fall;
// a long frame that spans several passes sends each pass's events.
//
// Event handlers may deactivate or destroy the object, disable the animator, play
// another state or swap the controller: the animator then sends no more events of
// that step. Tracks write their properties every step, even at Speed 0, so other
// code should not move the same properties (tween the parent instead).
//
// Deactivating the object (or disabling the animator) resets the parameters to their
// defaults and clears triggers; activating it restarts the default state from its
// first frame. Parameters may be set while inactive; they are kept for the next start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class AlphaTarget;
class AnimationClip;
class AnimationSystem;
class ColorTarget;
class GameObject;
class SpriteRenderer;

enum class AnimatorUpdateMode {
    Normal,       // scaled frame time: stops while the time scale is 0
    UnscaledTime  // real frame time: runs through pauses
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// Playback speed; 0 stops the animation exactly where it stands (no events) and
    /// a later non-zero value resumes it from there. Negative values count as 0.
    float Speed = 1.0f;
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    /// Replaces the controller (an outfit's look, for one). Parameters with the same
    /// name and type in both keep their values; the others take their defaults. An
    /// active animator restarts in the new default state. nullptr stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Loads the controller through the animation system's cache and sets it; false,
    /// with the error logged and the old controller kept, when it cannot be loaded.
    bool LoadController(std::string_view path);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    /// The controller's parameter list (empty without a controller).
    const std::vector<AnimatorParameter>& Parameters() const;
    /// True when the controller has a parameter of that name and type.
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;

    // Parameter access. An unknown name or a parameter of another type logs a warning
    // and changes nothing (getters then return false / 0).
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    /// GetBool reads a trigger too (true while it is set).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Switches to the state at once; its first frame shows in the next animation step.
    /// An unknown state, or an inactive animator, logs a warning and changes nothing.
    void Play(std::string_view stateName);

    /// Name of the current state; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    /// Clip time over clip length; passes of a looping clip count on (2.5 is halfway
    /// through the third pass). An empty state reads 1 once entered.
    float NormalizedTime() const;
    /// Seconds of clip time since the state was entered.
    float StateTime() const { return static_cast<float>(time_); }

    /// Advances by one frame of `deltaSeconds` (before Speed); the animation system
    /// calls it once per frame with the scaled or unscaled frame time.
    void Step(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> Object;
        Ref<Component> Owner;  // the component below, for its lifetime
        ColorTarget* Color = nullptr;
        AlphaTarget* Alpha = nullptr;
        SpriteRenderer* Sprite = nullptr;
    };

    void Enter(int state);
    void EnterFrame(bool moving);
    void Bind();
    bool ApplyPose(double time, unsigned generation);
    bool FireEvents(double from, double to, unsigned generation);
    int FindTransition(double from, double to) const;
    bool ExitTimeHolds(const AnimatorTransition& t, double from, double to) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    void TakeTransition(int transition);
    bool StillValid(unsigned generation) const;
    const AnimationClip* CurrentClip() const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type, bool quiet,
                       bool triggerAsBool = false) const;
    void ResetParameters();
    // The last pose written: its clip time and state generation.
    double posedTime_ = -1.0;
    unsigned posedGeneration_ = ~0u;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // parallel to the controller's parameters
    int state_ = -1;
    double time_ = 0.0;              // clip seconds since the state was entered
    bool entering_ = false;          // the next step shows the first frame
    bool startPending_ = false;      // entered standing still: the time-0 events wait
    unsigned generation_ = 0;        // bumped on every state change and deactivation
    std::vector<Binding> bindings_;  // parallel to the current clip's tracks
    bool warnedMissing_ = false;
    std::vector<std::string> warnedEvents_;
    AnimationSystem* system_ = nullptr;  // set while registered
};

}  // namespace Engine
