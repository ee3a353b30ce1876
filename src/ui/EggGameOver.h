#pragma once
// One replayed egg of the game-over screen: a look-alike of a field egg of its
// kind, taken from a pool per kind and shown where the screen drops it.
#include "common/Enums.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

class EggGameOver : public Engine::Component {
public:
    /// Set on each template.
    EnumEgg EggType = EnumEgg::Egg0;

    /// Moves to the world position, then shows the egg.
    void SetEgg(Engine::Vector3 pos);
    /// The same, drawn (and colliding) at `fit` times the template's size.
    void SetEgg(Engine::Vector3 pos, float fit);
    /// The egg's world radius at the template's size.
    float BaseRadius();
    /// Back to its pool: at the origin and inactive.
    void Clean();
    /// Scale (s, s, 1) with s = baseSize * 1.24^kind; a set-up helper for templates.
    void SetSize(float baseSize);

private:
    float BaseScale();

    float baseScale = 0.0f;  // the template's scale, taken before the first fit
};

}  // namespace Tovarin::Nestfall
