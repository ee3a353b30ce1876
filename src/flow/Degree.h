#pragma once
#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

/// Places its object on a circle around its parent: 0 degrees straight above, clockwise.
class Degree : public Engine::Component {
public:
    float Deg = 0.0f;
    float CircleR = 400.0f;
    void SetDegreePos();
};

}  // namespace Tovarin::Nestfall
