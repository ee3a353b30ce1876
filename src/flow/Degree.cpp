/*
 * Turns an angle and a radius into a local position: Deg 90 with CircleR 400 gives about (400, 0).
 */
#include "flow/Degree.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tovarin::Nestfall {

void Degree::SetDegreePos() {
    const float a = Deg * 0.017453292f;
    GetTransform().SetLocalPosition({CircleR * std::sin(a), CircleR * std::cos(a), 0.0f});
}

}  // namespace Tovarin::Nestfall
