#pragma once
#include <array>

#include "common/Enums.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Joystick;
}  // namespace Engine

namespace Tovarin::Nestfall {

class MobileUI : public Engine::Component {
public:
    Engine::Joystick* JoyStick = nullptr;
    /// One picture per kind on the fire button: the egg a press drops. Optional.
    std::array<Engine::GameObject*, kEggKindCount> FireEggs{};

    void Init();
    /// Keeps the fire button's picture on the egg the dropper holds.
    void Update() override;
    void SetUI(bool onOff);
    void OnClickBtnFire();
    void OnClickBtnMenu();
    bool IsMobile() const { return isMobile; }

private:
    bool isMobile = false;
};

}  // namespace Tovarin::Nestfall
