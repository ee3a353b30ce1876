#pragma once
// The controller of the game scene: the state of play, the held egg, the score,
// and one step per frame that reads the player's input by state. Its start-up,
// intro, game-over and retry sequences live in GameManagerSequences.cpp.
#include <string>
#include "common/Session.h"

#include "common/Enums.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {
class EventSystem;
class Image;
class GameObject;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall {

class Egg;
class EggMachine;
class HMachine;
class Standing;
class Puzzle;

class GameManager : public Engine::Component {
public:
    static GameManager* Instance();
    static void SetGameMode(EnumGameMode mode) { gameMode() = mode; }

    /// The mode of the next and current game, kept by the run's session.
    static EnumGameMode& gameMode() { return CurrentSession().GameMode; }

    // Found at start-up on this object or its children.
    Nestfall::HMachine* HMachine = nullptr;
    Nestfall::EggMachine* EggMachine = nullptr;

    // Scene settings.
    float PlayerSpeed = 1.0f;
    float XLimitL = -3.0f;
    float XLimitR = 3.0f;
    /// The box (world units) an egg in play must stay inside: an egg beyond it has
    /// left the field (over a wall, through the floor, far above the top) and goes
    /// back to its pool.
    Engine::Vector2 FieldMin{-4.5f, -6.0f};
    Engine::Vector2 FieldMax{4.5f, 10.0f};
    /// Game seconds a dropped egg may take to first touch something other than a
    /// wall before the dropper is freed anyway (an egg resting on a wall top).
    float MaxDropWaitSeconds = 6.0f;
    Engine::GameObject* PlayerTentacle = nullptr;
    Engine::Transform* FirePoint = nullptr;
    Engine::Image* LoadingDimded = nullptr;
    Engine::GameObject* LoadingDimdedText = nullptr;
    Standing* StandingObject = nullptr;
    Puzzle* PuzzleObject = nullptr;
    Engine::GameObject* UICamera = nullptr;
    std::string MainBGM;
    std::string GameOverBGM;

    EnumGameState NowGameState = EnumGameState::Intro;
    Egg* NowEgg = nullptr;

    // One-frame pulses from the on-screen buttons.
    bool MobilePressFireTrigger = false;
    bool MobilePressMenuTrigger = false;

    // Flags raised by the figures' animation events.
    bool TriggerStandingJumpInto = false;
    bool TriggerStandingIntroEnd = false;
    bool TriggerPuzzleJumpInto = false;
    bool TriggerGameOverStandingActionEnd = false;
    bool GameOverCanInput = false;

    void Awake() override;
    void Update() override;

    /// The scene's UI event system (the object named "EventSystem"), cached.
    Engine::EventSystem* MyEventSystem();

    int UserScore() const { return userScore; }
    /// This game's score has gone past the best score the game began with.
    bool BeatBestScore() const { return beatBestScore; }
    void SetUserScore(int value);

    bool Menu();
    void MenuInput();
    void GameOverInput();
    void Movement();
    void NowEggMovement();
    void Fire();
    /// How far off the fire point, at most and at least, an egg is let go.
    static constexpr float kMinDropOffset = 0.01f;
    static constexpr float kMaxDropOffset = 0.03f;
    void SetNowEgg();
    void EggCollision();
    void CheatEgg(EnumEgg type);

    // Sequences.
    Engine::Routine InitRoutine();
    Engine::Routine Intro();
    void SetEndIntroGame();
    void EndIntro(bool set);
    void GameOver();
    Engine::Routine GameOverRoutine();
    void Retry();
    void RetryAnimMiddle();
    void RetryAnimEnd();

    // Read by tests.
    bool IsInit() const { return isInit; }
    bool WaitingEggCollision() const { return waitingEggCollision; }
    /// Eggs sent back to their pool from outside the field since the scene began.
    int EggsReturnedFromOutside() const { return eggsReturnedFromOutside; }
    /// Drops whose dropper was freed by the wait limit rather than a first touch.
    int DropWaitsTimedOut() const { return dropWaitsTimedOut; }
    float IntroSkipValue() const { return introSkipValueNow; }
    float OriginBgmVolume() const { return originBgmVolume; }

private:
    bool beatBestScore = false;
    void IntroSkipStep();
    float DropOffset(float x) const;
    void SendMenuCode(int code);
    void ReturnEggsOutsideField();
    void LimitDropWait();

    bool waitingEggCollision = false;
    float dropWaitSeconds = 0.0f;
    int eggsReturnedFromOutside = 0;
    int dropWaitsTimedOut = 0;
    bool isInit = false;
    float introSkipValueNow = 0.0f;
    float introSkipThreshold = 1.5f;
    Engine::RoutineHandle mainRoutine;
    Engine::Ref<Engine::EventSystem> myEventSystem;
    int userScore = 0;
    float horizontalThresdhold = 0.0f;
    float verticalThresdhold = 0.0f;
    float originBgmVolume = -1.0f;
    Engine::TweenHandle tw;
};

}  // namespace Tovarin::Nestfall
