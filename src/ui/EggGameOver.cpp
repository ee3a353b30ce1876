/*
 * Places, scales and puts away one pooled egg. Fitted sizes are multiples of a remembered base
 * scale, so they do not compound when the egg is used again.
 */
#include "ui/EggGameOver.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

void EggGameOver::SetEgg(Engine::Vector3 pos) {
    GetTransform().SetPosition(pos);
    GetGameObject().SetActive(true);
}

void EggGameOver::SetEgg(Engine::Vector3 pos, float fit) {
    const float s = BaseScale() * fit;
    GetTransform().SetLocalScale({s, s, 1.0f});
    SetEgg(pos);
}

float EggGameOver::BaseScale() {
    // Zero means not read yet; the read must come before the first fit overwrites the local scale.
    if (baseScale == 0.0f) baseScale = GetTransform().LocalScale().x;
    return baseScale;
}

float EggGameOver::BaseRadius() {
    const auto* circle = GetGameObject().GetComponent<Engine::CircleCollider2D>();
    return circle != nullptr ? circle->Radius * std::fabs(BaseScale()) : 0.0f;
}

void EggGameOver::Clean() {
    GetTransform().SetPosition({0, 0, 0});
    GetGameObject().SetActive(false);
}

void EggGameOver::SetSize(float baseSize) {
    // An EggType value of 2 with baseSize 0.5 gives about 0.769.
    const float s = baseSize * std::pow(1.24f, static_cast<float>(EggType));
    GetTransform().SetLocalScale({s, s, 1.0f});
    baseScale = s;
}

}  // namespace Tovarin::Nestfall
