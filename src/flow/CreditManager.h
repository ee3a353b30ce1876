#pragma once
// The credits scene's controller and its panel. The roll itself is scene content;
// the code highlights the return button, plays the credits music and goes back to
// the title through the loading scene when the button is activated.
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Button;
class EventSystem;
}  // namespace Engine

namespace Tovarin::Nestfall {

class CreditUI : public Engine::Component {
public:
    enum class EnumTitleCreditUIControl : std::int32_t { BtnTitle = 0 };
    static constexpr int kTitleScene = 0;

    Engine::Button* BtnTitle = nullptr;

    void Init();
    void SetContol(EnumTitleCreditUIControl c);
    void DeselectAll();
    /// Keypad codes 8 and 2 move between the controls; with one control, nowhere.
    void InputAction(int input);
    /// The return button: stops the music and goes to the title. No click sound.
    void OnClickTitle();

    EnumTitleCreditUIControl NowControl() const { return nowControl; }

private:
    EnumTitleCreditUIControl nowControl = EnumTitleCreditUIControl::BtnTitle;
};

class CreditManager : public Engine::Component {
public:
    static CreditManager* Instance();

    /// Name of the credits music in the audio manager's clip table.
    std::string CreditBGM = "BGM_Credit";
    Nestfall::CreditUI* CreditUI = nullptr;
    /// False until the start-up step has run.
    bool CanInput = false;

    void Awake() override;
    void Update() override;

    Engine::EventSystem* MyEventSystem();
    Engine::Routine InitRoutine();

private:
    Engine::Ref<Engine::EventSystem> myEventSystem;
};

}  // namespace Tovarin::Nestfall
