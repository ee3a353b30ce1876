#pragma once
// The game-over screen: an alert banner, a panel that slides in, the replay of the
// field's eggs onto a floor one by one, and the retry and title buttons.
#include <vector>

#include "common/Enums.h"
#include "common/KeyedPool.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall {

class Egg;
class EggGameOver;
class GameOverStanding;

class GameOverUI : public Engine::Component {
public:
    enum class EnumGameOverUI { BtnRetry = 0, BtnTitle = 1 };

    Engine::Button* BtnRetry = nullptr;
    Engine::Button* BtnTitle = nullptr;
    Engine::Vector3 GameOverAlertBasePos{};
    Engine::GameObject* GameOverAlert = nullptr;
    Engine::GameObject* GameOverAlertText = nullptr;
    Engine::GameObject* GameOverObject = nullptr;
    Engine::GameObject* GameOverButtonUI = nullptr;
    Nestfall::GameOverStanding* GameOverStanding = nullptr;
    Engine::Transform* EggFirePos = nullptr;
    Engine::GameObject* GameOverGround = nullptr;

    void Init();
    void IncreasePool(EnumEgg key, int num);
    EggGameOver* GetEgg(EnumEgg key);
    void SetEgg(EnumEgg type, Engine::Vector3 pos);
    void SetUI(bool onOff);
    void SetAlert(bool onOff);
    void SetBtnUI(bool onOff);
    void SetGround(bool onOff);
    Engine::Routine BirthRoutine(std::vector<Egg*> list);
    void SetControl(EnumGameOverUI c);
    void DeselectAll();
    void InputAction(int input);
    void OnClickBtnRetry();
    void OnClickBtnTitle();
    void Retry();

    EnumGameOverUI NowControl() const { return nowControl; }
    const KeyedPool<EnumEgg, EggGameOver>& PoolDic() const { return poolDic; }

private:
    bool CanInput() const;

    EnumGameOverUI nowControl = EnumGameOverUI::BtnRetry;
    KeyedPool<EnumEgg, EggGameOver> poolDic;
};

}  // namespace Tovarin::Nestfall
