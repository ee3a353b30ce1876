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
class CanvasGroup;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Text;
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

    // Looks around the panel, all optional.
    /// Darkens the field, the dropper and the cut scenes behind the panel.
    Engine::SpriteRenderer* Dimmer = nullptr;
    /// The play's heads-up display; it steps back while the panel is up.
    Engine::CanvasGroup* PlayHud = nullptr;
    /// The final and best scores: a heads-up rectangle that keeps to the panel.
    Engine::RectTransform* ScoreBoard = nullptr;
    Engine::Text* FinalScoreText = nullptr;
    Engine::Text* BestScoreText = nullptr;
    Engine::GameObject* NewBestMark = nullptr;
    /// World area the replayed eggs may cover in all, and the widest egg that fits
    /// the floor; a larger pile is drawn smaller so it stays inside the panel.
    /// 0: the eggs keep their size.
    float PileArea = 0.0f;
    float PileWidth = 0.0f;

    void Init();
    /// Connects its buttons and sliders to its handlers: once, after they are set.
    void BindListeners();
    void IncreasePool(EnumEgg key, int num);
    EggGameOver* GetEgg(EnumEgg key);
    void SetEgg(EnumEgg type, Engine::Vector3 pos);
    /// The same, with the egg drawn at `fit` times its own size.
    void SetEgg(EnumEgg type, Engine::Vector3 pos, float fit);
    /// How much the eggs of `list` must shrink for their pile to fit (1: not at all).
    float PileFit(const std::vector<Egg*>& list);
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

    void Update() override;

    EnumGameOverUI NowControl() const { return nowControl; }
    const KeyedPool<EnumEgg, EggGameOver>& PoolDic() const { return poolDic; }

private:
    bool CanInput() const;
    void ShowScores(bool onOff);

    EnumGameOverUI nowControl = EnumGameOverUI::BtnRetry;
    KeyedPool<EnumEgg, EggGameOver> poolDic;
};

}  // namespace Tovarin::Nestfall
