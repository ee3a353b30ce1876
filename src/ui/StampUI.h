#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

class StampUI : public Engine::Component {
public:
    Engine::GameObject* CheatStamp = nullptr;
    Engine::GameObject* ClearStamp = nullptr;

    void Init();
    void CheckAllClear();
    // The title's stamps show the same way, with a sound each.
    virtual void SetCheatActive();
    virtual void SetClearActive();

private:
    bool isCheatActive = false;
    bool isClearActive = false;
};

}  // namespace Tovarin::Nestfall
