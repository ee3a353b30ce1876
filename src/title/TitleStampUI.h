#pragma once
// The clear stamps of the title: the all-clear stamp earned by play, or the cheat
// stamp set from the options screen. The cheat stamp wins when both are earned.
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Tovarin::Nestfall {

class TitleStampUI : public Engine::Component {
public:
    Engine::GameObject* CheatStamp = nullptr;
    Engine::GameObject* ClearStamp = nullptr;

    /// Hides both stamps, then shows the one the progress earns, with its sound.
    void Init();
    void CheckAllClear();
    void SetCheatActive();
    void SetClearActive();

private:
    bool isCheatActive = false;
    bool isClearActive = false;
};

}  // namespace Tovarin::Nestfall
