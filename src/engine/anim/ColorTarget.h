#pragma once
// Something with a colour that animation clips can drive (sprite renderers, UI
// images). A component that is only an AlphaTarget gets its alpha animated and
// ignores the r, g and b tracks.
#include "engine/base/Math.h"

namespace Engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace Engine
