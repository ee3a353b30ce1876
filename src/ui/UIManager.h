#pragma once
// The holder through which the game logic reaches the panels of the game scene.
// It lives and dies with the scene.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Tovarin::Nestfall {

class MainUI;
class MenuUI;
class NextUI;
class ScoreUI;
class StampUI;
class GameOverUI;
class MobileUI;
class MenuBarUI;
class RetryUI;
class ScorePopUI;

class UIManager : public Engine::Component {
public:
    static UIManager* Instance();

    Nestfall::MainUI* MainUI = nullptr;
    Nestfall::MenuUI* MenuUI = nullptr;
    Nestfall::NextUI* NextUI = nullptr;
    Nestfall::ScoreUI* ScoreUI = nullptr;
    Nestfall::StampUI* StampUI = nullptr;
    Nestfall::GameOverUI* GameOverUI = nullptr;
    Nestfall::MobileUI* MobileUI = nullptr;
    Nestfall::MenuBarUI* MenuBarUI = nullptr;
    Nestfall::RetryUI* RetryUI = nullptr;
    /// "+N" over merges; optional.
    Nestfall::ScorePopUI* ScorePopUI = nullptr;

    void Awake() override;
    /// Finds the panels (inactive ones too) and initialises them, in a fixed order.
    Engine::Routine InitRoutine();

private:
};

}  // namespace Tovarin::Nestfall
