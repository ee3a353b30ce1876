#pragma once
// The figures of the game scene's sequences. Each holds an animator and passes the
// ends of its animations back to the game controller as flags.
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// The heroine's standing figure.
class Standing : public Engine::Component {
public:
    Standing();
    Engine::Animator* Anim = nullptr;

    void SetTrigger(std::string_view trigger);
    void SetBool(std::string_view trigger, bool value);
    void EndAnimJumpInto();
    void EndAnimIntroEnd();
};

/// The play-field figure with the dead line.
class Puzzle : public Engine::Component {
public:
    /// The animator state that holds the field in its place of play.
    static constexpr const char* kRestState = "Rest";

    Puzzle();
    Engine::Animator* Anim = nullptr;
    Engine::GameObject* DeadLine = nullptr;
    Engine::GameObject* Line = nullptr;
    Engine::GameObject* Circle = nullptr;

    void SetUI(bool onOff);
    void SetAnim(bool onOff);
    void SetTrigger(std::string_view trigger);
    void PlayImpact();
    void EndAnimJumpInto();
};

/// The heroine's figure on the game-over screen.
class GameOverStanding : public Engine::Component {
public:
    GameOverStanding();
    Engine::Animator* Anim = nullptr;

    void SetTrigger(std::string_view trigger);
    void SetBool(std::string_view trigger, bool value);
    void EndAnim();
};

}  // namespace Tovarin::Nestfall
