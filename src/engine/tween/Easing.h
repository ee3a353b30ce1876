#pragma once
// Easing curves: map progress 0..1 to eased progress 0..1.
#include <cmath>

namespace Engine {

enum class Ease { Linear, OutQuad, OutSine, OutCirc };

/// The default of every tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutSine: return std::sin(t * 1.5707963267948966f);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
    }
    return t;
}

}  // namespace Engine
