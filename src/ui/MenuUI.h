#pragma once
// The pause menu: stops game time, offers three volume sliders and three buttons,
// opens and closes with a real-time scale animation, and takes keypad codes from
// the game loop.
#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall {

class MenuUI : public Engine::Component {
public:
    enum class EnumMunuUIControl { BGM = 0, SE = 1, HVoice = 2, BtnReturn = 3, BtnRetry = 4, BtnTitle = 5 };
    using Action = std::function<void()>;

    static constexpr float kAnimSeconds = 0.35f;

    Engine::Color SliderBaseColor{1, 1, 1, 1};
    Engine::Color SliderSelectColor{1, 0.8f, 0.3f, 1};
    Engine::Transform* ScaleTargetTransform = nullptr;
    Engine::Slider* BGMSlider = nullptr;
    Engine::Image* BGMSliderImage = nullptr;
    Engine::Text* BGMText = nullptr;
    Engine::Slider* SESlider = nullptr;
    Engine::Image* SESliderImage = nullptr;
    Engine::Text* SEText = nullptr;
    Engine::Slider* HVoiceSlider = nullptr;
    Engine::Image* HVoiceSliderImage = nullptr;
    Engine::Text* HVoiceText = nullptr;
    Engine::Button* BtnReturn = nullptr;
    Engine::Button* BtnRetry = nullptr;
    Engine::Button* BtnTitle = nullptr;

    void Init() {}
    /// Connects its buttons and sliders to its handlers: once, after they are set.
    void BindListeners();
    void SetUI(bool onOff, Action closeEndAction);
    void UpdateUI();
    void SetControl(EnumMunuUIControl c);
    void DeselectAll();
    void InputAction(int input);
    void StartMenuRoutine(Engine::Routine routine);
    void StopMenuRoutine();
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine(Action closeEndAction);

    void OnValueChangedBGM(float value);
    void OnValueChangedSE(float value);
    void OnValueChangedHVoice(float value);
    void OnClickBtnReturnGame();
    void OnClickBtnRetry();
    void OnClickBtnTitle();

    EnumMunuUIControl NowControl() const { return nowControl; }
    bool CanInput() const { return canInput; }

private:
    Engine::Slider* SliderOf(EnumMunuUIControl c) const;
    Engine::Image* SliderImageOf(EnumMunuUIControl c) const;
    Engine::Button* ButtonOf(EnumMunuUIControl c) const;
    void Close(Action action);

    Engine::RoutineHandle mainRoutine;
    EnumMunuUIControl nowControl = EnumMunuUIControl::BtnReturn;
    bool canInput = false;
    bool ignoreValueChangedForSound = false;
};

}  // namespace Tovarin::Nestfall
