#pragma once
// The options screen of the title: three volume sliders, a button that marks the
// game as cleared, a button that deletes all stored data (both behind a
// confirmation popup) and a return button. It slides up from below the view when
// it opens and back down when it closes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

class TitleNotice;

class TitleOptionUI : public Engine::Component {
public:
    /// The controls in cursor order.
    enum class EnumTitleOptionUIControl : std::int32_t {
        BGM = 0,
        SE = 1,
        HVoice = 2,
        BtnAllClear = 3,
        BtnCleanSave = 4,
        BtnReturn = 5,
        ConfirmYes = 6,
        ConfirmNo = 7,
    };
    using Action = std::function<void()>;

    static constexpr float kSlideSeconds = 0.55f;
    /// Where the panel waits below the view: one view height down.
    static constexpr float kHiddenY = -1080.0f;

    Engine::Color SliderBaseColor{1, 1, 1, 1};
    Engine::Color SliderSelectColor{1, 0.8f, 0.3f, 1};
    Engine::Slider* BGMSlider = nullptr;
    Engine::Image* BGMSliderImage = nullptr;
    Engine::Text* BGMText = nullptr;
    Engine::Slider* SESlider = nullptr;
    Engine::Image* SESliderImage = nullptr;
    Engine::Text* SEText = nullptr;
    Engine::Slider* HVoiceSlider = nullptr;
    Engine::Image* HVoiceSliderImage = nullptr;
    Engine::Text* HVoiceText = nullptr;
    Engine::Button* BtnAllClear = nullptr;
    Engine::Button* BtnCleanSave = nullptr;
    Engine::Button* BtnReturn = nullptr;

    Engine::GameObject* ConfirmObject = nullptr;
    Engine::Text* ConfirmContentText = nullptr;
    Engine::Button* ConfirmYes = nullptr;
    Engine::Button* ConfirmNo = nullptr;
    std::string ConfirmStringAllClear;
    std::string ConfirmStringAlreadyAllClear;
    std::string ConfirmStringResetData;
    /// Says what was done (the data deleted, the game marked as cleared); optional.
    Nestfall::TitleNotice* Notice = nullptr;
    std::string NoticeStringResetData = "All saved data was deleted.";
    std::string NoticeStringAllClear = "The game is marked as cleared.";

    /// Connects its buttons and sliders to its handlers: once, after they are set.
    void BindListeners();
    void SetUI(bool onOff);
    void InputAction(int input);
    void SetContol(EnumTitleOptionUIControl c);
    void DeselectAll();
    /// Puts the audio manager's volumes on the sliders and their labels.
    void UpdateUI();
    void SetConfirmPopup(const std::string& content, Action yesAction, Action noAction);
    /// Closes the popup without running its callbacks and highlights `afterControl`.
    void CloseConfirmPopup(EnumTitleOptionUIControl afterControl);

    void StartRoutine(Engine::Routine routine);
    void StopRoutine();
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();

    void OnValueChangedBGM(float value);
    void OnValueChangedSE(float value);
    void OnValueChangedHVoice(float value);
    void OnClickBtnAllClear();
    void OnClickBtnResetData();
    void OnClickBtnReturn();
    void OnClickConfirmYes();
    void OnClickConfirmNo();
    /// "Cancel": answers an open popup with its no button (a notice with only a yes
    /// button is dismissed by it), otherwise closes the screen as its return button.
    void OnCancel();

    EnumTitleOptionUIControl NowControl() const { return nowControl; }
    bool IsSliding() const { return mainRoutine.IsRunning(); }

private:
    Engine::Slider* SliderOf(EnumTitleOptionUIControl c) const;
    Engine::Image* SliderImageOf(EnumTitleOptionUIControl c) const;
    Engine::Button* ButtonOf(EnumTitleOptionUIControl c) const;
    Engine::Routine Slide(float fromY, float toY);

    Engine::RoutineHandle mainRoutine;
    bool closing = false;  // from the start of the closing slide until the screen opens again
    EnumTitleOptionUIControl nowControl = EnumTitleOptionUIControl::BGM;
    Action confirmYesAction;
    Action confirmNoAction;
};

}  // namespace Tovarin::Nestfall
