/*
 * Plays the states of a shared controller on one game object. Entering a state binds each track of
 * its clip to a target; Step then looks for a transition, advances the time, writes the pose,
 * fires the events passed over and looks for a transition again. Setters, activation hooks and
 * event handlers may change the state, swap the controller or disable the animator in the middle
 * of a step. For that reason entering, swapping and disabling raise generation_, and a running
 * step stops as soon as its saved number no longer matches. Parameter values are floats in the
 * order of the controller's parameter list.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ColorTarget.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {
namespace {

// Frame times are floats summed into a double; an event or an exit time this close
// ahead counts as reached, so 60 steps of 1/60 s land on 1 s and not just short of it.
constexpr double kTimeEpsilon = 1e-5;
// A frame longer than this many passes of a looping clip skips the older passes.
constexpr long long kMaxPassesPerStep = 256;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
    }
    return "?";
}

// Follows "Body/Arm" from `root` through direct children by name, inactive ones too.
GameObject* ResolvePath(GameObject& root, std::string_view path) {
    // An empty path gives the root itself, and empty segments are skipped, so "Body//Arm" equals
    // "Body/Arm". For "Body/Arm" the first round looks for "Body" and leaves "Arm"; the second
    // finds no slash and takes the rest. Among children of equal name the first wins, and a
    // missing one gives nullptr.
    Transform* current = &root.GetTransform();
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        Transform* next = nullptr;
        for (Transform* child : current->Children()) {
            if (child->GetGameObject().Name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return &current->GetGameObject();
}

// The result lets callers skip the setter when the sampled value is already in place.
bool SetIfChanged(float& slot, float value) {
    if (slot == value) return false;
    slot = value;
    return true;
}

// Every frame the controller may show, so a back end can load those it has not
// drawn yet before they are due (its clips were loaded, and asked for, perhaps
// scenes ago).
void AskFrames(Context& context, const AnimatorController& controller) {
    for (const AnimatorState& state : controller.States()) {
        if (!state.Clip) continue;
        for (const AnimationTrack& track : state.Clip->Tracks()) {
            for (const SpriteKey& key : track.SpriteKeys) {
                if (key.Sprite != nullptr) AskSprite(context, *key.Sprite);
            }
        }
    }
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // Not attached yet: the default state is entered by OnEnable.
    ResetParameters();
}

Animator::~Animator() {
    // system_ is set only between OnEnable and OnDisable. Unregistering here keeps the system from
    // stepping a destroyed animator.
    if (system_ != nullptr) system_->Unregister(*this);
}

// ----------------------------------------------------------------- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // A parameter found in both controllers under the same name and type keeps its present value;
    // the others start at their defaults. The new list must be built before controller_ is
    // replaced, since values_ is still indexed by the old controller's order.
    std::vector<float> values;
    if (controller) {
        for (const AnimatorParameter& p : controller->Parameters()) {
            float value = p.DefaultValue;
            const int old = controller_ ? controller_->FindParameter(p.Name) : -1;
            if (old >= 0 && controller_->Parameters()[static_cast<std::size_t>(old)].Type == p.Type) {
                value = values_[static_cast<std::size_t>(old)];
            }
            values.push_back(value);
        }
    }
    controller_ = std::move(controller);
    values_ = std::move(values);
    warnedMissing_ = false;
    // A step in progress, for instance one whose event handler called this, sees the new number
    // and stops before it uses the old state or bindings.
    ++generation_;
    bindings_.clear();
    state_ = -1;
    // When the animator is disabled, state_ stays at -1 and OnEnable enters the default state
    // later.
    if (controller_ && IsActiveAndEnabled()) {
        AskFrames(GetContext(), *controller_);
        Enter(controller_->DefaultState());
    }
}

bool Animator::LoadController(std::string_view path) {
    auto controller = Animation(GetContext()).LoadController(path);
    // On failure the present controller and its state are left running.
    if (!controller) return false;
    SetController(std::move(controller));
    return true;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    static const std::vector<AnimatorParameter> kNone;
    return controller_ ? controller_->Parameters() : kNone;
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    return ParameterIndex(name, type, true) >= 0;
}

// ----------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, bool quiet,
                             bool triggerAsBool) const {
    // Gives -1 when there is no controller, the name is unknown or the type differs, and callers
    // then leave values_ alone. A valid index fits both Parameters() and values_, which have to
    // stay the same length and order.
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0) {
        const auto actual = controller_->Parameters()[static_cast<std::size_t>(index)].Type;
        if (actual == type) return index;
        // Reading a trigger as a bool tells whether it is set.
        if (triggerAsBool && actual == AnimatorParameterType::Trigger) return index;
    }
    if (!quiet) {
        Log::Warning("Animator on {0} has no {1} parameter \"{2}\"", GetGameObject().Name(), TypeName(type),
                     name);
    }
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, false);
    // The trigger stays set until a transition that tests it is taken, ResetTrigger is called or
    // the animator is disabled, so it may be set well before it is needed.
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, false);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool, false, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Float, false);
    // NaN and infinities are dropped and the previous value stays, so conditions compare finite
    // numbers only.
    if (i >= 0 && std::isfinite(value)) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Int, false);
    // Integers share the float slots, which hold whole numbers exactly up to 16777216 in either
    // direction.
    if (i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Int, false);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    // Must follow the controller's parameter order, because conditions and setters reach values_
    // by parameter index.
    for (const AnimatorParameter& p : controller_->Parameters())
        values_.push_back(p.DefaultValue);
}

// ----------------------------------------------------------------- states

void Animator::Play(std::string_view stateName) {
    const std::string& owner = GetGameObject().Name();
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on {0} has no state \"{1}\"", owner, stateName);
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Animator on {0} is inactive; Play(\"{1}\") ignored", owner, stateName);
        return;
    }
    // Playing the current state restarts it from time 0. The pose is not written here but by the
    // next Step, and a step that is running now ends through the raised generation.
    Enter(state);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    if (!controller_ || state_ < 0) return kNone;
    return controller_->States()[static_cast<std::size_t>(state_)].Name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return state_ >= 0 && CurrentStateName() == stateName;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    if (state_ < 0) return 0.0f;
    // Without a clip, or with one of no length, there is nothing to divide by: the state reads 0
    // until its first step and 1 from then on.
    if (clip == nullptr || !(clip->Length() > 0.0f)) return entering_ ? 0.0f : 1.0f;
    // time_ is not wrapped, so the whole part counts finished passes: 5 s into a 2 s loop gives
    // 2.5. A clip that does not loop also goes past 1 while its state lasts.
    return static_cast<float>(time_ / clip->Length());
}

const AnimationClip* Animator::CurrentClip() const {
    if (!controller_ || state_ < 0) return nullptr;
    return controller_->States()[static_cast<std::size_t>(state_)].Clip.get();
}

// Only prepares the state; EnterFrame shows it and fires its first events. Clearing startPending_
// drops start events still owed by the state being left.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0;
    entering_ = true;
    startPending_ = false;
    ++generation_;
    Bind();
}

// Targets are looked up once per entry, so a child added or renamed later is picked up when a
// state is next entered.
void Animator::Bind() {
    bindings_.clear();
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr) return;
    for (const AnimationTrack& track : clip->Tracks()) {
        Binding b;
        GameObject* target = ResolvePath(GetGameObject(), track.Path);
        if (target == nullptr) {
            // Reported once per controller, as SetController clears the flag; otherwise each entry
            // of the state would log it again.
            if (!warnedMissing_) {
                warnedMissing_ = true;
                Log::Warning("Animator on {0}: clip {1} animates \"{2}\", which is not there",
                             GetGameObject().Name(), clip->Name(), track.Path);
            }
            // An empty binding is still added, because ApplyPose pairs tracks and bindings by
            // index.
            bindings_.push_back(b);
            continue;
        }
        b.Object = target;
        const bool wantsComponent =
            track.Property == AnimProperty::ColorR || track.Property == AnimProperty::ColorG ||
            track.Property == AnimProperty::ColorB || track.Property == AnimProperty::Alpha ||
            track.Property == AnimProperty::Sprite;
        if (wantsComponent) {
            // The first component that can take the property; a colour interface wins
            // over alpha alone.
            for (const auto& c : target->Components()) {
                auto* sprite = dynamic_cast<SpriteRenderer*>(c.get());
                auto* color = dynamic_cast<ColorTarget*>(c.get());
                auto* alpha = dynamic_cast<AlphaTarget*>(c.get());
                const bool fits = track.Property == AnimProperty::Sprite
                                      ? sprite != nullptr
                                      : (color != nullptr || sprite != nullptr || alpha != nullptr);
                if (!fits) continue;
                // The three pointers below are plain views of this component. ApplyPose asks Owner
                // first and uses them only while the component still exists.
                b.Owner = c.get();
                b.Sprite = sprite;
                b.Color = color;
                b.Alpha = alpha;
                break;
            }
        }
        bindings_.push_back(b);
    }
}

// ----------------------------------------------------------------- stepping

bool Animator::StillValid(unsigned generation) const {
    return generation == generation_ && IsActiveAndEnabled() && !GetGameObject().PendingDestroy();
}

// Takes at most one transition per call. A state entered here is shown at its time 0 and does not
// receive the rest of the step's time.
void Animator::Step(float deltaSeconds) {
    if (!controller_ || state_ < 0) return;
    const float speed = controller_->States()[static_cast<std::size_t>(state_)].Speed;
    double advance = static_cast<double>(deltaSeconds) * Speed * speed;
    // Zero or negative speed holds the clip still; time never runs backwards.
    if (!(advance > 0.0)) advance = 0.0;  // also catches NaN
    if (!entering_) {
        // An empty window picks up parameters changed since the last step, so the old state is not
        // advanced once more. A looping clip's exit point cannot fall inside an empty window; that
        // is left to the search at the end. A clip that does not loop can pass here once its exit
        // time has been reached.
        const int t = FindTransition(time_, time_);
        if (t >= 0) TakeTransition(t);
    }
    if (entering_) {
        EnterFrame(advance > 0.0);
        return;
    }
    const double from = time_;
    // The time is left unwrapped, which lets FireEvents and ExitTimeHolds see how many passes a
    // step crossed.
    time_ += advance;
    // Read after a possible transition above, so it stands for the state that is now being
    // stepped.
    const unsigned generation = generation_;
    // Standing still (a covered cut scene), the pose written last step still holds.
    const bool posed = advance == 0.0 && posedGeneration_ == generation && posedTime_ == time_;
    // The pose goes before the events, so handlers find the object as it looks at the new time.
    if (!posed && !ApplyPose(time_, generation)) return;
    if (advance > 0.0) {
        // A state entered while standing still owes its events at time 0.
        const double windowFrom = startPending_ ? -1.0 : from;
        startPending_ = false;
        if (!FireEvents(windowFrom, time_, generation)) return;
    }
    // Searched after the events, so a trigger set by a handler can act in the same step. The
    // window is the time just covered, which looping exit times need.
    const int t = FindTransition(from, time_);
    if (t >= 0) {
        TakeTransition(t);
        EnterFrame(advance > 0.0);
    }
}

void Animator::EnterFrame(bool moving) {
    // Cleared before any outside code runs. If a hook or handler calls Play, Enter sets the flag
    // again and it has to survive this call.
    entering_ = false;
    const unsigned generation = generation_;
    if (!ApplyPose(0.0, generation)) return;
    if (moving) {
        // The window from -1 to 0 covers just the events at the clip's start.
        FireEvents(-1.0, 0.0, generation);
    } else {
        startPending_ = true;
    }
}

// Returns false when outside code ended the state and the caller must stop. Having no clip counts
// as success, since there is nothing to write.
bool Animator::ApplyPose(double time, unsigned generation) {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr) return true;
    const double length = clip->Length();
    double t = time;
    if (clip->Loop()) {
        // With a length of 1, time 2.25 samples 0.25 and time 1 samples 0, so a loop shows its
        // first frame at the wrap. A clip that does not loop holds its end instead.
        t = std::fmod(time, length);
    } else if (t > length) {
        t = length;
    }
    const float sampleTime = static_cast<float>(t);
    const auto& tracks = clip->Tracks();
    for (std::size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        const Binding& b = bindings_[i];
        GameObject* object = b.Object.Get();
        // The target may have been destroyed since Bind; its track is skipped and the others go
        // on.
        if (object == nullptr) continue;
        Transform& tr = object->GetTransform();
        switch (track.Property) {
            case AnimProperty::PositionX:
            case AnimProperty::PositionY: {
                // The whole vector is read and one axis replaced, so tracks for x and y do not
                // overwrite each other and z is kept.
                Vector3 p = tr.LocalPosition();
                float& slot = track.Property == AnimProperty::PositionX ? p.x : p.y;
                if (SetIfChanged(slot, track.Sample(sampleTime))) tr.SetLocalPosition(p);
                break;
            }
            case AnimProperty::ScaleX:
            case AnimProperty::ScaleY: {
                Vector3 s = tr.LocalScale();
                float& slot = track.Property == AnimProperty::ScaleX ? s.x : s.y;
                if (SetIfChanged(slot, track.Sample(sampleTime))) tr.SetLocalScale(s);
                break;
            }
            case AnimProperty::Rotation: {
                const float r = track.Sample(sampleTime);
                if (tr.LocalRotation() != r) tr.SetLocalRotation(r);
                break;
            }
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
            case AnimProperty::Alpha: {
                if (b.Owner.Get() == nullptr) break;
                const float v = track.Sample(sampleTime);
                if (b.Color != nullptr || b.Sprite != nullptr) {
                    // Red, green, blue and alpha tracks each change one channel of the current
                    // colour. A ColorTarget is preferred to the sprite renderer when the component
                    // is both.
                    Color c = b.Color != nullptr ? b.Color->GetColor() : b.Sprite->GetColor();
                    float& slot = track.Property == AnimProperty::ColorR   ? c.r
                                  : track.Property == AnimProperty::ColorG ? c.g
                                  : track.Property == AnimProperty::ColorB ? c.b
                                                                           : c.a;
                    if (!SetIfChanged(slot, v)) break;
                    if (b.Color != nullptr) {
                        b.Color->SetColor(c);
                    } else {
                        b.Sprite->SetColor(c);
                    }
                } else if (b.Alpha != nullptr && track.Property == AnimProperty::Alpha) {
                    if (b.Alpha->Alpha() != v) b.Alpha->SetAlpha(v);
                }
                break;
            }
            case AnimProperty::Sprite: {
                if (b.Owner.Get() == nullptr || b.Sprite == nullptr) break;
                const Sprite* sprite = track.SpriteKeys[track.StepIndex(sampleTime)].Sprite;
                if (b.Sprite->GetSprite() != sprite) b.Sprite->SetSprite(sprite);
                break;
            }
            case AnimProperty::Active: {
                // Active keys are 1 or 0 and sampled in steps, so 0.5 merely separates the two.
                const bool active = track.Sample(sampleTime) >= 0.5f;
                if (object->ActiveSelf() != active) {
                    object->SetActive(active);
                    // Activation runs other components' hooks, which may stop us.
                    if (!StillValid(generation)) return false;
                }
                break;
            }
        }
    }
    // The loop checks only after SetActive, so this covers the other setters too. The pose is
    // recorded as held only when it was written in full; the unwrapped time is stored because Step
    // compares it with time_.
    if (!StillValid(generation)) return false;
    posedTime_ = time;
    posedGeneration_ = generation;
    return true;
}

bool Animator::FireEvents(double from, double to, unsigned generation) {
    // True means the step may go on, also when there was nothing to fire; false means a handler
    // made it invalid and the remaining events are dropped.
    if (!controller_ || state_ < 0) return true;
    // Hold the clip: a handler may swap the controller that owns it.
    const std::shared_ptr<const AnimationClip> clip =
        controller_->States()[static_cast<std::size_t>(state_)].Clip;
    if (!clip || clip->Events().empty()) return true;
    const auto& events = clip->Events();

    auto send = [&](const AnimationEvent& e) {
        GameObject& object = GetGameObject();
        // A missing handler is logged once per event name for this animator. The validity check
        // comes first, so nothing is logged for an object that was disabled or is being destroyed.
        if (!object.SendEvent(e.Name, e.Argument) && StillValid(generation) &&
            std::find(warnedEvents_.begin(), warnedEvents_.end(), e.Name) == warnedEvents_.end()) {
            warnedEvents_.push_back(e.Name);
            Log::Warning("Animation event {0} of clip {1} has no handler on {2}", e.Name, clip->Name(),
                         object.Name());
        }
        return StillValid(generation);
    };

    // An event at clip time e fires when the running time passes e - epsilon; the
    // window is (from, to], so each moment belongs to exactly one step.
    if (!clip->Loop()) {
        for (const AnimationEvent& e : events) {
            const double at = e.Time - kTimeEpsilon;
            // A step from 0.19 to 0.21 fires an event at 0.2, due at 0.19999. The next step starts
            // at 0.21 and leaves it out.
            if (at > from && at <= to && !send(e)) return false;
        }
        return true;
    }
    // Looping: pass k puts event e at k * length + e. Both the end of pass k and the
    // start of pass k + 1 happen at the wrap, each once.
    const double length = clip->Length();
    // For a length of 1 and a step from 0.95 to 1.05, first is -1, raised to 0 below, and last is
    // 1. Pass 0 fires an event at 1.0 and pass 1 an event at 0, both due at 0.99999, in that
    // order. Starting a pass early is harmless, since the window test drops what has already
    // fired.
    long long first = static_cast<long long>(std::floor((from + kTimeEpsilon) / length)) - 1;
    const long long last = static_cast<long long>(std::floor((to + kTimeEpsilon) / length));
    // No pass comes before 0, and a huge step is cut short: with last at 1000 the loop begins at
    // 744.
    first = std::max(first, std::max(0LL, last - kMaxPassesPerStep));
    for (long long pass = first; pass <= last; ++pass) {
        const double base = static_cast<double>(pass) * length;
        for (const AnimationEvent& e : events) {
            const double at = base + e.Time - kTimeEpsilon;
            if (at > from && at <= to && !send(e)) return false;
        }
    }
    return true;
}

// ----------------------------------------------------------------- transitions

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    // c.Parameter has to be a valid index into values_. Bools and triggers are stored as 1 or 0,
    // so IsSet serves both, and Equals compares exactly.
    const float v = values_[static_cast<std::size_t>(c.Parameter)];
    switch (c.Mode) {
        case ConditionMode::IsSet: return v != 0.0f;
        case ConditionMode::Equals: return v == c.Threshold;
        case ConditionMode::NotEquals: return v != c.Threshold;
        case ConditionMode::Greater: return v > c.Threshold;
        case ConditionMode::Less: return v < c.Threshold;
    }
    return false;
}

bool Animator::ExitTimeHolds(const AnimatorTransition& t, double from, double to) const {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || !(clip->Length() > 0.0f)) return true;  // an empty state is done
    const double length = clip->Length();
    const double point = t.ExitTime * length;
    // Once reached, the exit time keeps holding, so a condition that comes true later can still
    // fire the transition.
    if (!clip->Loop()) return to + kTimeEpsilon >= point;
    // The first point exitTime + k (k >= 0 passes) after `from` must lie within the step.
    const double k = std::max(0.0, std::floor((from + kTimeEpsilon - point) / length) + 1.0);
    const double at = point + k * length - kTimeEpsilon;
    return at > from && at <= to;
}

int Animator::FindTransition(double from, double to) const {
    const auto& transitions = controller_->Transitions();
    // Transitions from any state are tried first, then those of the current state. Within each
    // group the controller's order decides.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            const bool fromAny = t.From == AnimatorTransition::kAnyState;
            if (pass == 0 ? !fromAny : t.From != state_) continue;
            // Without this rule, a condition that stays true would restart the state it leads to
            // on every step.
            if (fromAny && t.To == state_ && !t.CanTransitionToSelf) continue;
            if (t.HasExitTime && !ExitTimeHolds(t, from, to)) continue;
            // An empty condition list holds, so such a transition depends on its exit time alone,
            // or is taken at once if it has none.
            const bool all = std::all_of(t.Conditions.begin(), t.Conditions.end(),
                                         [&](const auto& c) { return ConditionHolds(c); });
            if (all) return static_cast<int>(i);
        }
    }
    return -1;
}

// Uses up only the triggers tested by the transition taken; other triggers stay set for later
// ones. They are cleared before Enter, so the new state does not react to them again.
void Animator::TakeTransition(int transition) {
    const AnimatorTransition& t = controller_->Transitions()[static_cast<std::size_t>(transition)];
    for (const AnimatorCondition& c : t.Conditions) {
        const auto type = controller_->Parameters()[static_cast<std::size_t>(c.Parameter)].Type;
        if (type == AnimatorParameterType::Trigger) values_[static_cast<std::size_t>(c.Parameter)] = 0;
    }
    Enter(t.To);
}

// ----------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    AnimationSystem& system = Animation(GetContext());
    // Registers even without a controller, so one given later by SetController is stepped; until
    // then Step returns at once.
    if (system_ == nullptr) {
        system.Register(*this);
        system_ = &system;
    }
    if (!controller_) return;
    AskFrames(GetContext(), *controller_);
    // Enabling starts from the default state, whatever state was playing before. The pose follows
    // with the first Step.
    Enter(controller_->DefaultState());
}

void Animator::OnDisable() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
        system_ = nullptr;
    }
    // Stops a step that is still running when one of its own hooks or handlers disabled the
    // animator, even if it is enabled again before control returns there.
    ++generation_;
    // Set triggers and changed values do not outlive a disable; the next OnEnable begins with the
    // defaults unless they are set in between.
    ResetParameters();
}

}  // namespace Engine
