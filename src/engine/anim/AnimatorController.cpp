/*
 * Builds a controller from JSON in one pass, turning the names in the text into indexes.
 * Parameters are read first, then states, then the default state, then transitions, because each
 * later part looks names up in the lists filled before it. The first problem found ends the load:
 * its message goes through Fail and the caller gets nullptr, never a half-filled controller. Clips
 * named by path come from the caller's loader, while inline ones are read here and handed to the
 * finisher.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"

namespace Engine {
namespace {

// The error pointer is optional: with nullptr the message is dropped and the load still fails in
// the same way.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Matches the exact lower-case words and leaves `out` alone on failure. There is no fallback type,
// so a parameter with its "type" left out arrives here as an empty string and is refused.
bool ReadType(std::string_view text, AnimatorParameterType& out) {
    if (text == "trigger") {
        out = AnimatorParameterType::Trigger;
    } else if (text == "bool") {
        out = AnimatorParameterType::Bool;
    } else if (text == "float") {
        out = AnimatorParameterType::Float;
    } else if (text == "int") {
        out = AnimatorParameterType::Int;
    } else {
        return false;
    }
    return true;
}

// The type is tested before the value is read. Infinities and NaN are refused because a NaN
// threshold would make every greater or less test false.
bool IsFiniteNumber(const Json& v) { return v.IsNumber() && std::isfinite(v.AsNumber()); }

}  // namespace

// A linear search whose first match is the only one, since loading refuses duplicate names. During
// loading it sees just the parameters already added, which is what makes it usable as the
// duplicate check.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Works like FindParameter. Transitions are resolved after the whole state list is in, so they may
// name states in any order, while the duplicate check sees only the earlier ones.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Only the text step happens here: a syntax error is passed on in the parser's own words, and
// everything about the content is judged by FromJson.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string name,
                                                              const ClipLoader& loadClip, std::string* error,
                                                              const ClipFinisher& finishClip) {
    std::string parseError;
    const auto json = Json::Parse(text, &parseError);
    if (!json) {
        Fail(error, parseError);
        return nullptr;
    }
    return FromJson(*json, std::move(name), loadClip, error, finishClip);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name,
                                                                 const ClipLoader& loadClip,
                                                                 std::string* error,
                                                                 const ClipFinisher& finishClip) {
    if (!json.IsObject()) {
        Fail(error, "a controller is a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);

    // Parameters.
    const Json& params = json.Get("parameters");
    // Leaving the list out is fine, but a value of another kind is an error rather than being read
    // as no parameters.
    if (!params.IsNull() && !params.IsArray()) {
        Fail(error, "\"parameters\" must be a list");
        return nullptr;
    }
    for (std::size_t i = 0; i < params.Size(); ++i) {
        const Json& p = params[i];
        AnimatorParameter param;
        param.Name = p.GetString("name", "");
        // The new parameter is not in the list yet, so a hit means an earlier one has the same
        // name. Lookups go by name, so a second one could never be reached.
        if (param.Name.empty() || c->FindParameter(param.Name) >= 0) {
            Fail(error, Format("parameter {0} needs a name of its own", i));
            return nullptr;
        }
        if (!ReadType(p.GetString("type", ""), param.Type)) {
            Fail(error, Format("parameter {0}: type must be trigger, bool, float or int", param.Name));
            return nullptr;
        }
        const Json& def = p.Get("default");
        if (!def.IsNull()) {
            // A trigger fails with any default at all, even false, so it starts out cleared. Bools
            // take only true or false, and the numeric types only finite numbers.
            const bool ok = param.Type == AnimatorParameterType::Bool      ? def.IsBool()
                            : param.Type == AnimatorParameterType::Trigger ? false
                                                                           : IsFiniteNumber(def);
            if (!ok) {
                Fail(error, Format("parameter {0}: default of the wrong type", param.Name));
                return nullptr;
            }
            // Values of every type are kept as floats, so true becomes 1 and false 0.
            param.DefaultValue =
                def.IsBool() ? (def.AsBool() ? 1.0f : 0.0f) : static_cast<float>(def.AsNumber());
            // Ints drop their fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2.
            if (param.Type == AnimatorParameterType::Int) {
                param.DefaultValue = std::trunc(param.DefaultValue);
            }
        }
        c->parameters_.push_back(std::move(param));
    }

    // States.
    const Json& states = json.Get("states");
    // At least one state is required because the default state index starts at 0, which would
    // point past the end of an empty list.
    if (!states.IsArray() || states.Size() == 0) {
        Fail(error, "needs a list of states");
        return nullptr;
    }
    for (std::size_t i = 0; i < states.Size(); ++i) {
        const Json& s = states[i];
        AnimatorState state;
        state.Name = s.GetString("name", "");
        // "any" is reserved because a transition's "from" uses that word for every state; a real
        // state of that name could not be told apart from it.
        if (state.Name.empty() || state.Name == "any" || c->FindState(state.Name) >= 0) {
            Fail(error, Format("state {0} needs a name of its own (\"any\" is taken)", i));
            return nullptr;
        }
        const Json& speed = s.Get("speed");
        // A missing speed passes this check and becomes 1 below. An explicit 0 is allowed and
        // holds the state's clip still.
        if (!speed.IsNull() && (!IsFiniteNumber(speed) || speed.AsNumber() < 0.0)) {
            Fail(error, Format("state {0}: speed must be a number, 0 or more", state.Name));
            return nullptr;
        }
        state.Speed = static_cast<float>(speed.AsNumber(1.0));
        const Json& clip = s.Get("clip");
        if (clip.IsString()) {
            // Calling an empty std::function would throw, so a missing loader is treated like a
            // clip that could not be loaded.
            state.Clip = loadClip ? loadClip(clip.AsString()) : nullptr;
            if (!state.Clip) {
                Fail(error, Format("state {0}: clip {1} cannot be loaded", state.Name, clip.AsString()));
                return nullptr;
            }
        } else if (clip.IsObject()) {
            std::string clipError;
            // An inline clip has no path, so it is named after its place: state "Jump" in
            // controller "standing" gives "standing#Jump".
            auto inlineClip = AnimationClip::FromJson(clip, c->name_ + "#" + state.Name, &clipError);
            if (!inlineClip) {
                Fail(error, Format("state {0}: {1}", state.Name, clipError));
                return nullptr;
            }
            // The finisher has to run before the clip is stored, because the state holds it as
            // const and nothing can change it from there on.
            if (finishClip) finishClip(*inlineClip);
            state.Clip = std::move(inlineClip);
        } else if (!clip.IsNull()) {
            Fail(error, Format("state {0}: clip must be a path or a clip", state.Name));
            return nullptr;
        }
        c->states_.push_back(std::move(state));
    }
    const Json& defaultState = json.Get("defaultState");
    // Without this entry the index stays 0, so the first state in the list is the default.
    if (!defaultState.IsNull()) {
        c->defaultState_ = c->FindState(defaultState.AsString());
        if (c->defaultState_ < 0) {
            Fail(error, "defaultState names no state");
            return nullptr;
        }
    }

    // Transitions.
    const Json& transitions = json.Get("transitions");
    if (!transitions.IsNull() && !transitions.IsArray()) {
        Fail(error, "\"transitions\" must be a list");
        return nullptr;
    }
    for (std::size_t i = 0; i < transitions.Size(); ++i) {
        const Json& t = transitions[i];
        AnimatorTransition tr;
        const std::string from = t.GetString("from", "");
        tr.From = from == "any" ? AnimatorTransition::kAnyState : c->FindState(from);
        tr.To = c->FindState(t.GetString("to", ""));
        // FindState's "not found" and kAnyState are both -1, so tr.From alone cannot tell a
        // misspelt state from "any". The text is compared as well; without that, a typo in "from"
        // would turn into a transition from every state.
        if ((tr.From < 0 && from != "any") || tr.To < 0) {
            Fail(error, Format("transition {0}: \"from\" and \"to\" must name states (or \"any\")", i));
            return nullptr;
        }
        const Json& exitTime = t.Get("exitTime");
        // HasExitTime records that the entry was given, because an exit time of 0 is valid and
        // cannot stand for "none".
        if (!exitTime.IsNull()) {
            if (!IsFiniteNumber(exitTime) || exitTime.AsNumber() < 0.0) {
                Fail(error, Format("transition {0}: exitTime must be a number, 0 or more", i));
                return nullptr;
            }
            tr.HasExitTime = true;
            tr.ExitTime = static_cast<float>(exitTime.AsNumber());
        }
        tr.CanTransitionToSelf = t.GetBool("canTransitionToSelf", false);

        const Json& conditions = t.Get("conditions");
        if (!conditions.IsNull() && !conditions.IsArray()) {
            Fail(error, Format("transition {0}: \"conditions\" must be a list", i));
            return nullptr;
        }
        for (std::size_t k = 0; k < conditions.Size(); ++k) {
            const Json& cj = conditions[k];
            const std::string where = Format("transition {0}, condition {1}", i, k);
            AnimatorCondition cond;
            cond.Parameter = c->FindParameter(cj.GetString("parameter", ""));
            if (cond.Parameter < 0) {
                Fail(error, where + ": names no parameter");
                return nullptr;
            }
            const auto type = c->parameters_[static_cast<std::size_t>(cond.Parameter)].Type;
            const Json& eq = cj.Get("equals");
            const Json& ne = cj.Get("notEquals");
            const Json& gt = cj.Get("greater");
            const Json& lt = cj.Get("less");
            // Counts the comparisons given, since one condition holds a single mode and threshold.
            // A range such as above 1 and below 5 is written as two conditions, which must both
            // hold.
            const int given = !eq.IsNull() + !ne.IsNull() + !gt.IsNull() + !lt.IsNull();
            bool ok = given <= 1;
            // With no comparison the parameter itself is the test, which makes sense only for
            // triggers and bools. A float or int here is refused rather than read as "not zero".
            if (ok && given == 0) {
                ok = type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool;
                cond.Mode = ConditionMode::IsSet;
                cond.Threshold = 1.0f;
            } else if (ok && !eq.IsNull()) {
                cond.Mode = ConditionMode::Equals;
                if (type == AnimatorParameterType::Bool && eq.IsBool()) {
                    cond.Threshold = eq.AsBool() ? 1.0f : 0.0f;
                } else {
                    // Everything except a bool compared with true or false ends up here and must
                    // be an int with a number. This refuses "equals" on floats, where exact
                    // matches are unreliable, and on triggers.
                    ok = type == AnimatorParameterType::Int && IsFiniteNumber(eq);
                    cond.Threshold = static_cast<float>(eq.AsNumber());
                }
            } else if (ok && !ne.IsNull()) {
                cond.Mode = ConditionMode::NotEquals;
                ok = type == AnimatorParameterType::Int && IsFiniteNumber(ne);
                cond.Threshold = static_cast<float>(ne.AsNumber());
            } else if (ok) {
                // Exactly one comparison was given and it is neither of the two above, so if
                // "greater" is absent it has to be "less".
                const Json& v = !gt.IsNull() ? gt : lt;
                cond.Mode = !gt.IsNull() ? ConditionMode::Greater : ConditionMode::Less;
                ok = (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int) &&
                     IsFiniteNumber(v);
                cond.Threshold = static_cast<float>(v.AsNumber());
            }
            if (!ok) {
                Fail(error, where + ": does not fit the parameter's type");
                return nullptr;
            }
            tr.Conditions.push_back(cond);
        }
        // An exit time does not count as a condition here, so a transition from "any" with nothing
        // but "exitTime" is refused too.
        if (tr.From == AnimatorTransition::kAnyState && tr.Conditions.empty()) {
            // It would hold in every state at every step: nothing else could ever play.
            Fail(error, Format("transition {0}: a transition from any state needs conditions", i));
            return nullptr;
        }
        // The order of the file is kept, because the first transition that holds is the one taken.
        c->transitions_.push_back(std::move(tr));
    }
    return c;
}

}  // namespace Engine
