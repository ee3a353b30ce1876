#pragma once
// The gallery scene's controller: slides the grid in at start-up, holds what
// takes the gallery's input, and turns keyboard and gamepad presses into input
// codes for the grid.
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class EventSystem;
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

class OmakeUI;

class OmakeManager : public Engine::Component {
public:
    enum class EnumOmakeUIState : std::int32_t {
        Intro = 0,
        Layout = 1,
        Illust = 2,
        PlayIntro = 3,
        PlayGameOver = 4,
        Animation = 5,
    };

    /// Where the grid area starts and ends its slide-in (local y), and how long it takes.
    static constexpr float kIntroStartY = 1000.0f;
    static constexpr float kIntroEndY = 50.0f;
    static constexpr float kIntroSeconds = 1.0f;

    static OmakeManager* Instance();

    /// Key of the gallery's music in the audio manager's clip table.
    std::string OmakeBGM;
    /// The grid; replaced at start-up by the one found in the scene.
    Tovarin::Nestfall::OmakeUI* OmakeUI = nullptr;
    /// Presses become input codes; false until the start-up has ended.
    bool CanInput = false;
    EnumOmakeUIState NowState = EnumOmakeUIState::Intro;

    /// The scene's event system, found by the object name "EventSystem" and cached.
    Engine::EventSystem* MyEventSystem();
    /// Makes `object` the selected control of the live controller's event system
    /// (nullptr clears the selection).
    static void SelectObject(Engine::GameObject* object);
    /// The click every gallery control plays.
    static void PlayClick();

    void Awake() override;
    void Update() override;
    Engine::Routine InitRoutine();

private:
    Engine::Ref<Engine::EventSystem> myEventSystem;
};

}  // namespace Tovarin::Nestfall
