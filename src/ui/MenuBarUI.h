/*
 * Holds a menu bar's Layout object, which Init switches off; null is accepted.
 */
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

class MenuBarUI : public Engine::Component {
public:
    Engine::GameObject* Layout = nullptr;
    void Init();
};

}  // namespace Tovarin::Nestfall
