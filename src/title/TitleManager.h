#pragma once
// The title scene's controller: brings up the shared services behind the loading
// view, starts the title music, reveals the menu, and then reads the keyboard and
// gamepad for whichever part of the title has the input (EnumTitleState). Pointer
// input reaches the panels through their buttons' click handlers only.
#include "common/Session.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>

namespace Engine {
class Context;
class EventSystem;
}  // namespace Engine

namespace Tovarin::Nestfall {

class TitleUI;
class TitleCharaSelectUI;
class TitleOptionUI;
class TitleStampUI;

/// Which part of the title scene takes keyboard and gamepad input.
enum class EnumTitleState : std::int32_t {
    Null = 0,  // nothing: start-up, a panel sliding, the character select's opening
    Title = 1,
    CharaSelect = 2,
    CharaSelectClothes = 21,
    Option = 3,
};

class TitleManager : public Engine::Component {
public:
    /// Menu repeat: one step per this many seconds while left or right is held.
    static constexpr float kTitleRepeat = 0.2f;
    /// Options repeat: up and down, then left and right (the sliders).
    static constexpr float kOptionVerticalRepeat = 0.2f;
    static constexpr float kOptionHorizontalRepeat = 0.05f;

    static TitleManager* Instance();
    /// Set once the title's start-up (or the game scene's, standing in for it)
    /// has initialised the shared services in this run; kept by the run's session.
    static bool& isInit() { return CurrentSession().TitleIsInit; }

    // Found in the scene at start-up.
    Nestfall::TitleUI* TitleUI = nullptr;
    Nestfall::TitleCharaSelectUI* TitleCharaSelectUI = nullptr;
    Nestfall::TitleOptionUI* TitleOptionUI = nullptr;
    Nestfall::TitleStampUI* TitleStampUI = nullptr;

    /// Name of the title music in the audio manager's clip table.
    std::string TitleBGM = "BGM_Title";
    EnumTitleState NowState = EnumTitleState::Null;

    void Awake() override;

    /// The scene's event system (the object named "EventSystem"), cached once found.
    Engine::EventSystem* MyEventSystem();

    /// Changes the state and places the cursor: the menu's button 1 after the
    /// options screen, button 0 otherwise; nothing for the options and outfit row,
    /// which place their own.
    void SetState(EnumTitleState nextState, EnumTitleState before);
    /// Selects button `index` (clamped, no wrap) of the state's button list; `Null`
    /// clears the selection.
    void SelectButton(EnumTitleState state, int index);

    Engine::Routine InitRoutine();
    Engine::Routine LoadManagers();
    /// For a scene started without the title before it (the gallery or the credits
    /// from the command line): brings the shared services up, in the title's order,
    /// unless that has been done in this run, and sets `isInit`.
    static Engine::Routine InitServicesOnce(Engine::Context& context);
    Engine::Routine TitleInput();

    int NowSelectButtonIndex() const { return nowSelectButtonIndex; }

private:
    void TitleInputStep(float& horizontalThresdhold, float& verticalThresdhold);

    int nowSelectButtonIndex = 0;
    Engine::Ref<Engine::EventSystem> myEventSystem;
};

}  // namespace Tovarin::Nestfall
