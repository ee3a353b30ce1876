#pragma once
// Key repeat on one named input axis, shared by every menu that has it: one step
// at the press, then one step per period while the axis stays held. The
// accumulator keeps the overshoot, so the rhythm holds at any frame rate.
#include "engine/input/Input.h"

namespace Tovarin::Nestfall {

/// The code of this frame's step on `axis`: `positiveCode` for right or up,
/// `negativeCode` for left or down, 0 for no step. `accumulator` belongs to the
/// caller, one per axis; `seconds` is the frame time the period is measured in.
inline int RepeatCode(const Engine::Input& input, const char* axis, float& accumulator, float period,
                      float seconds, int positiveCode, int negativeCode) {
    const float raw = input.GetAxisRaw(axis);
    if (input.GetButtonDown(axis)) {
        if (raw > 0.0f) {
            accumulator = 0.0f;
            return positiveCode;
        }
        if (raw < 0.0f) {
            accumulator = 0.0f;
            return negativeCode;
        }
        return 0;
    }
    if (!input.GetButton(axis)) return 0;
    if (raw > 0.0f) {
        accumulator += seconds;
        if (accumulator >= period) {
            accumulator -= period;
            return positiveCode;
        }
    } else if (raw < 0.0f) {
        accumulator -= seconds;
        if (accumulator <= -period) {
            accumulator += period;
            return negativeCode;
        }
    } else {
        accumulator = 0.0f;
    }
    return 0;
}

/// The code of a press of `axis` this frame, without repeat: 0 when not pressed.
inline int PressCode(const Engine::Input& input, const char* axis, int positiveCode, int negativeCode) {
    if (!input.GetButtonDown(axis)) return 0;
    const float raw = input.GetAxisRaw(axis);
    return raw > 0.0f ? positiveCode : (raw < 0.0f ? negativeCode : 0);
}

}  // namespace Tovarin::Nestfall
