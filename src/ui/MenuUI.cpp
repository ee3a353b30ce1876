/*
 * Runs the menu as two coroutines that share one handle, so starting one stops the other.
 * SetUI(true) freezes time and starts OpenRoutine; SetUI(false) and the three buttons start
 * CloseRoutine, which unfreezes time, switches the object off, sets the state back to Game and
 * then runs the caller's action. canInput turns true when opening ends and false when closing
 * begins, and it gates both keys and buttons. Volume changes go through the sliders, whose
 * handlers update the label and AudioManager.
 */
#include "ui/MenuUI.h"

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "engine/base/Format.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadingManager.h"
#include "game/GameManager.h"
#include "ui/VolumeLabel.h"

namespace Tovarin::Nestfall {
namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShot(ToString(EnumUISound::SoundCommonButtonClick));
    }
}

Engine::EventSystem* Events() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr ? gm->MyEventSystem() : nullptr;
}

}  // namespace

// Null for the button entries, which is how InputAction ignores left and right on a button.
Engine::Slider* MenuUI::SliderOf(EnumMunuUIControl c) const {
    switch (c) {
        case EnumMunuUIControl::BGM: return BGMSlider;
        case EnumMunuUIControl::SE: return SESlider;
        case EnumMunuUIControl::HVoice: return HVoiceSlider;
        default: return nullptr;
    }
}

Engine::Image* MenuUI::SliderImageOf(EnumMunuUIControl c) const {
    switch (c) {
        case EnumMunuUIControl::BGM: return BGMSliderImage;
        case EnumMunuUIControl::SE: return SESliderImage;
        case EnumMunuUIControl::HVoice: return HVoiceSliderImage;
        default: return nullptr;
    }
}

Engine::Button* MenuUI::ButtonOf(EnumMunuUIControl c) const {
    switch (c) {
        case EnumMunuUIControl::BtnReturn: return BtnReturn;
        case EnumMunuUIControl::BtnRetry: return BtnRetry;
        case EnumMunuUIControl::BtnTitle: return BtnTitle;
        default: return nullptr;
    }
}

// closeEndAction is used only when closing. Unlike Close, this path does not check canInput, so it
// can interrupt an opening that is still animating.
void MenuUI::SetUI(bool onOff, Action closeEndAction) {
    if (onOff) {
        GetContext().GetTime().SetTimeScale(0.0f);
        GetGameObject().SetActive(true);
        StartMenuRoutine(OpenRoutine());
    } else {
        StartMenuRoutine(CloseRoutine(std::move(closeEndAction)));
    }
}

void MenuUI::UpdateUI() {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) return;
    // Setting the SE slider can raise OnValueChangedSE, which would play a click each time the
    // menu opens; the flag keeps this refresh silent.
    ignoreValueChangedForSound = true;
    if (BGMSlider != nullptr) BGMSlider->SetValue(audio->GetBGMVolume());
    if (SESlider != nullptr) SESlider->SetValue(audio->GetSEVolume());
    if (HVoiceSlider != nullptr) HVoiceSlider->SetValue(audio->GetHVoiceVolume());
    ignoreValueChangedForSound = false;
    // A slider that already held its volume raised no change: write every label
    // here, so none shows a value its slider does not hold.
    SetVolumeLabel(BGMText, BGMSlider != nullptr ? BGMSlider->Value() : audio->GetBGMVolume());
    SetVolumeLabel(SEText, SESlider != nullptr ? SESlider->Value() : audio->GetSEVolume());
    SetVolumeLabel(HVoiceText, HVoiceSlider != nullptr ? HVoiceSlider->Value() : audio->GetHVoiceVolume());
}

void MenuUI::DeselectAll() {
    if (Engine::EventSystem* events = Events()) events->SetSelectedGameObject(nullptr);
    for (Engine::Image* image : {BGMSliderImage, SESliderImage, HVoiceSliderImage}) {
        if (image != nullptr) image->SetColor(SliderBaseColor);
    }
}

// Moves the selection. Everything is deselected first, so only one control stands out: a slider by
// the colour of its image, a button through the event system. nowControl moves even when the
// widget or the event system is missing.
void MenuUI::SetControl(EnumMunuUIControl c) {
    DeselectAll();
    nowControl = c;
    if (Engine::Image* image = SliderImageOf(c)) {
        image->SetColor(SliderSelectColor);
    } else if (Engine::Button* button = ButtonOf(c)) {
        if (Engine::EventSystem* events = Events()) {
            events->SetSelectedGameObject(&button->GetGameObject());
        }
    }
}

void MenuUI::InputAction(int input) {
    if (!canInput) return;
    // Navigation adds or subtracts 1 on the enum value, so the enum must stay contiguous and in
    // screen order. Down from HVoice (2) reaches BtnReturn (3); the ends, BGM and BtnTitle, do not
    // wrap around.
    const int now = static_cast<int>(nowControl);
    switch (input) {
        case kKeypadDown:
            if (nowControl != EnumMunuUIControl::BtnTitle) {
                SetControl(static_cast<EnumMunuUIControl>(now + 1));
            }
            break;
        case kKeypadUp:
            if (nowControl != EnumMunuUIControl::BGM) {
                SetControl(static_cast<EnumMunuUIControl>(now - 1));
            }
            break;
        case kKeypadLeft:
        case kKeypadRight: {
            Engine::Slider* slider = SliderOf(nowControl);
            if (slider == nullptr) break;
            const float v = slider->Value();
            // At a limit the slider is left untouched: right at 1.0 sets no value, and so plays no
            // click on the SE slider.
            if (input == kKeypadLeft && v > 0.0f) slider->SetValue(StepVolume(v, -1));
            if (input == kKeypadRight && v < 1.0f) slider->SetValue(StepVolume(v, 1));
            break;
        }
        default: break;
    }
}

void MenuUI::StartMenuRoutine(Engine::Routine routine) {
    StopMenuRoutine();
    mainRoutine = StartRoutine(std::move(routine));
}

void MenuUI::StopMenuRoutine() {
    // Only a running routine is stopped, and the handle is then cleared so it never refers to an
    // old one.
    if (mainRoutine.IsRunning()) StopRoutine(mainRoutine);
    mainRoutine = {};
}

Engine::Routine MenuUI::OpenRoutine() {
    canInput = false;
    // Sliders and labels take the current volumes before the menu grows into view, and each
    // opening starts on the return button.
    UpdateUI();
    SetControl(EnumMunuUIControl::BtnReturn);
    if (ScaleTargetTransform != nullptr) {
        Engine::TweenManager& tweens = Tweens(GetContext());
        // A tween left over from an interrupted open or close could keep writing the same scale,
        // so it is removed before the start scale is set.
        tweens.KillTweensOf(*ScaleTargetTransform);
        ScaleTargetTransform->SetLocalScale({0, 0, 1});
        // Unscaled because SetUI has set the time scale to 0: a tween on game time would never
        // advance, and canInput below would stay false.
        co_await tweens.ScaleTo(*ScaleTargetTransform, {1, 1, 1}, kAnimSeconds)
            .SetEase(Engine::Ease::OutCirc)
            .SetUnscaled();
    }
    canInput = true;
}

Engine::Routine MenuUI::CloseRoutine(Action closeEndAction) {
    // Blocks keys and further clicks for the 0.35 seconds of the animation, so a second button
    // cannot replace the action of the first.
    canInput = false;
    if (ScaleTargetTransform != nullptr) {
        Engine::TweenManager& tweens = Tweens(GetContext());
        tweens.KillTweensOf(*ScaleTargetTransform);
        ScaleTargetTransform->SetLocalScale({1, 1, 1});
        co_await tweens.ScaleTo(*ScaleTargetTransform, {0, 0, 1}, kAnimSeconds)
            .SetEase(Engine::Ease::OutCirc)
            .SetUnscaled();
    }
    // Time resumes only once the menu has shrunk away, and before the action, so a retry or scene
    // load starts at normal speed.
    GetContext().GetTime().SetTimeScale(1.0f);
    // The action runs after this routine's own object is off; keep it alive here.
    Action action = std::move(closeEndAction);
    GetGameObject().SetActive(false);
    // The state returns to Game before the action runs, which leaves the action free to change it
    // again. The return button passes an empty action, hence the test.
    if (GameManager* gm = GameManager::Instance()) gm->NowGameState = EnumGameState::Game;
    if (action) action();
}

void MenuUI::OnValueChangedBGM(float value) {
    SetVolumeLabel(BGMText, value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMVolume(value);
}

void MenuUI::OnValueChangedSE(float value) {
    SetVolumeLabel(SEText, value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSEVolume(value);
    // A change made by the player clicks, after the new volume is set; UpdateUI's own changes do
    // not.
    if (!ignoreValueChangedForSound) PlayClick();
}

void MenuUI::OnValueChangedHVoice(float value) {
    SetVolumeLabel(HVoiceText, value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetHVoiceVolume(value);
}

void MenuUI::Close(Action action) {
    // A click while the menu is opening or already closing is dropped, along with its action.
    if (!canInput) return;
    PlayClick();
    StartMenuRoutine(CloseRoutine(std::move(action)));
}

void MenuUI::OnClickBtnReturnGame() { Close(nullptr); }

void MenuUI::OnClickBtnRetry() {
    Close([] {
        if (GameManager* gm = GameManager::Instance()) gm->Retry();
    });
}

void MenuUI::OnClickBtnTitle() {
    // Captures nothing from the menu, whose object is already off when this runs.
    Close([] {
        if (AudioManager* audio = AudioManager::Instance()) audio->BGMStop();
        LoadingManager::LoadScene(0);
    });
}

void MenuUI::BindListeners() {
    // The sliders are connected by the shared helper, the buttons here; a button left null is
    // skipped.
    BindVolumeSliders(*this);
    if (BtnReturn != nullptr) BtnReturn->OnClick.AddListener(*this, [this] { OnClickBtnReturnGame(); });
    if (BtnRetry != nullptr) BtnRetry->OnClick.AddListener(*this, [this] { OnClickBtnRetry(); });
    if (BtnTitle != nullptr) BtnTitle->OnClick.AddListener(*this, [this] { OnClickBtnTitle(); });
}

}  // namespace Tovarin::Nestfall
