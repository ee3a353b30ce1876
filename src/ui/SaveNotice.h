#pragma once
// A small notice in a corner of the title and the game while progress is not being
// saved (a read-only folder, another copy holding the save, a full disk), so a
// player who started the game from the desktop learns it too, not only the log.
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Tovarin::Nestfall {

class SaveNotice : public Engine::Component {
public:
    /// The notice shown and hidden; it sits below this component's object.
    Engine::GameObject* Notice = nullptr;

    void Start() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace Tovarin::Nestfall
