#pragma once
// The controller of the game scene: the state of play, the held egg, the score,
// and one step per frame that reads the player's input by state. Its start-up,
// intro, game-over and retry sequences live in GameManagerSequences.cpp.
#include "common/Enums.h"
#include "common/Session.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/GameManagerSettings.h"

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

class GameManager : public Engine::Component, public GameManagerSettings {
public:
    static GameManager* Instance();
    static void SetGameMode(EnumGameMode mode) { gameMode() = mode; }

    /// The mode of the next and current game, kept by the run's session.
    // NOLINTNEXTLINE(readability-identifier-naming): the game's own name for it
    static EnumGameMode& gameMode() { return CurrentSession().GameMode; }

    /// Takes the scene's settings and objects, as the scene builder made them.
    void Configure(const GameManagerSettings& settings) {
        static_cast<GameManagerSettings&>(*this) = settings;
    }

    // Found at start-up on this object or its children.
    Nestfall::HMachine* HMachine = nullptr;
    Nestfall::EggMachine* EggMachine = nullptr;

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
