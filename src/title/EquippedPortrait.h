#pragma once
// The heroine beside the character select, dressed in the equipped outfit: one
// look per outfit, the equipped one shown. A stored number that names no outfit
// shows outfit 0, the one the game scene then plays.
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Tovarin::Nestfall {

class EquippedPortrait : public Engine::Component {
public:
    std::vector<Engine::GameObject*> Looks;  // by outfit number

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    int Shown() const { return shown; }

private:
    void Refresh();

    int shown = -1;
};

}  // namespace Tovarin::Nestfall
