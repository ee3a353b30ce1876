#include "ui/EggGameOver.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

void EggGameOver::SetEgg(Engine::Vector3 pos) {
    GetTransform().SetPosition(pos);
    GetGameObject().SetActive(true);
}

void EggGameOver::Clean() {
    GetTransform().SetPosition({0, 0, 0});
    GetGameObject().SetActive(false);
}

void EggGameOver::SetSize(float baseSize) {
    const float s = baseSize * std::pow(1.24f, static_cast<float>(EggType));
    GetTransform().SetLocalScale({s, s, 1.0f});
}

}  // namespace Tovarin::Nestfall
