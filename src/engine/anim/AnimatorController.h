#pragma once
// An animator controller: parameters, states that each play a clip, and the
// transitions between them. Read from JSON; shared and immutable once loaded.
// Load through the animation system (Animation(context).LoadController) so each
// file is read once per context.
//
//   {
//     "parameters": [{"name": "Intro", "type": "trigger"},
//                    {"name": "Loop", "type": "bool", "default": false}],
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "clip": "anim/standing/idle.json"},
//                {"name": "Jump", "clip": {"length": 0.5, "events": [...]}, "speed": 1.5}],
//     "transitions": [
//       {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Intro"}]},
//       {"from": "Jump", "to": "Idle", "exitTime": 1.0},
//       {"from": "any", "to": "Idle", "conditions": [{"parameter": "Loop", "equals": true}]}
//     ]
//   }
//
// Parameter types: trigger, bool, float, int. Conditions: a trigger or bool on its
// own is "is set / is true"; "equals" (bool, int), "notEquals" (int), "greater" and
// "less" (float, int). A clip is a path under the asset folder or an inline clip; a
// state without one is empty (it has played to its end as soon as it is entered).
//
// Transitions are tried every animation step in the order they are written: first
// those from "any" state, then those from the current state; the first whose
// conditions all hold switches at once (no blending) and consumes the triggers it
// tested. "exitTime" (normalised, 1 = the clip's end) adds a condition: a clip that
// does not loop must have reached it; a looping one must just have passed it or one
// of its later passes (exitTime + 1, + 2, ...). "any" transitions skip the state they
// lead to when it is the current one, unless "canTransitionToSelf" is true.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;
class Json;

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    /// Value on start and after the animator is deactivated: 0 or 1 for bools.
    float DefaultValue = 0.0f;
};

enum class ConditionMode { IsSet, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
    int Parameter = 0;  // index into the controller's parameters
    ConditionMode Mode = ConditionMode::IsSet;
    float Threshold = 0.0f;  // bools: 1 or 0
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int From = kAnyState;  // state index, or kAnyState
    int To = 0;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;  // nullptr for an empty state
    /// Multiplies the animator's speed; 0 or more.
    float Speed = 1.0f;
};

class AnimatorController {
public:
    /// Finds the clips that states name by path; nullptr when it cannot be loaded.
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;
    /// Takes an inline clip once it is read (the animation system loads its sprites).
    using ClipFinisher = std::function<void(AnimationClip& clip)>;

    /// Reads a controller; nullptr with a message in `error` when the content is bad,
    /// names an unknown state or parameter, or a clip cannot be loaded.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string name,
                                                     const ClipLoader& loadClip, std::string* error = nullptr,
                                                     const ClipFinisher& finishClip = {});
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string name,
                                                        const ClipLoader& loadClip,
                                                        std::string* error = nullptr,
                                                        const ClipFinisher& finishClip = {});

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }

    /// Index of the parameter or state of that name; -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace Engine
