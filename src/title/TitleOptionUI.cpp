/*
 * Runs the options screen: its opening and closing slides, a cursor over sliders and buttons, and
 * a confirmation popup. SetUI starts a routine that sets the title state to Null, slides the panel
 * and then hands the state on, to Option after opening and to Title after closing. Keys move
 * nowControl through SetContol, while clicks and slider changes arrive at the handlers connected
 * by BindListeners. The popup keeps its two answers as callbacks, and those callbacks close it
 * themselves. One routine handle is shared, so starting a slide stops the one before it.
 */
#include "title/TitleOptionUI.h"

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "engine/base/Format.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "store/Database.h"
#include "title/TitleManager.h"
#include "title/TitleNotice.h"
#include "title/TitleSound.h"
#include "title/TitleStampUI.h"
#include "ui/VolumeLabel.h"

namespace Tovarin::Nestfall {
namespace {

using Control = TitleOptionUI::EnumTitleOptionUIControl;

void SetTitleState(EnumTitleState next, EnumTitleState before) {
    if (TitleManager* title = TitleManager::Instance()) title->SetState(next, before);
}

// The end of a slide hands the keys on only if nothing else took them meanwhile.
void EndSlide(EnumTitleState next, EnumTitleState before) {
    TitleManager* title = TitleManager::Instance();
    if (title != nullptr && title->NowState == EnumTitleState::Null) title->SetState(next, before);
}

// Tests the button's own flag, which SetConfirmPopup sets before the popup object around it
// becomes active.
bool IsShown(const Engine::Button* button) {
    return button != nullptr && button->GetGameObject().ActiveSelf();
}

}  // namespace

Engine::Slider* TitleOptionUI::SliderOf(Control c) const {
    switch (c) {
        case Control::BGM: return BGMSlider;
        case Control::SE: return SESlider;
        case Control::HVoice: return HVoiceSlider;
        default: return nullptr;
    }
}

Engine::Image* TitleOptionUI::SliderImageOf(Control c) const {
    switch (c) {
        case Control::BGM: return BGMSliderImage;
        case Control::SE: return SESliderImage;
        case Control::HVoice: return HVoiceSliderImage;
        default: return nullptr;
    }
}

Engine::Button* TitleOptionUI::ButtonOf(Control c) const {
    switch (c) {
        case Control::BtnAllClear: return BtnAllClear;
        case Control::BtnCleanSave: return BtnCleanSave;
        case Control::BtnReturn: return BtnReturn;
        // The popup can show a single button, so a request for the hidden one gives the other. The
        // notice for an already cleared game has no No button, and SetContol(ConfirmNo) then
        // selects its Yes.
        case Control::ConfirmYes: return IsShown(ConfirmYes) ? ConfirmYes : ConfirmNo;
        case Control::ConfirmNo: return IsShown(ConfirmNo) ? ConfirmNo : ConfirmYes;
        default: return nullptr;
    }
}

void TitleOptionUI::SetUI(bool onOff) {
    if (onOff) {
        // The closing routine leaves the object inactive, so it is activated before the opening
        // routine starts.
        GetGameObject().SetActive(true);
        StartRoutine(OpenRoutine());
    } else {
        StartRoutine(CloseRoutine());
    }
}

void TitleOptionUI::DeselectAll() {
    TitleManager* title = TitleManager::Instance();
    // Without a title manager there is no selection to clear, but the slider colours below are
    // still reset.
    if (Engine::EventSystem* events = title != nullptr ? title->MyEventSystem() : nullptr) {
        events->SetSelectedGameObject(nullptr);
    }
    for (Engine::Image* image : {BGMSliderImage, SESliderImage, HVoiceSliderImage}) {
        if (image != nullptr) image->SetColor(SliderBaseColor);
    }
}

void TitleOptionUI::SetContol(Control c) {
    // The old highlight goes first, because a slider shows its own by image colour and a button by
    // being selected. nowControl changes even when the widget is missing, so the cursor can still
    // step past it to the next one.
    DeselectAll();
    nowControl = c;
    if (Engine::Image* image = SliderImageOf(c)) {
        image->SetColor(SliderSelectColor);
    } else if (Engine::Button* button = ButtonOf(c)) {
        button->Select();
    }
}

void TitleOptionUI::InputAction(int input) {
    const int now = static_cast<int>(nowControl);
    const bool inPopup = nowControl == Control::ConfirmYes || nowControl == Control::ConfirmNo;
    switch (input) {
        case kKeypadUp:
            if (!inPopup && now > 0) SetContol(static_cast<Control>(now - 1));
            break;
        case kKeypadDown:
            // Stops at BtnReturn: 5 + 1 would be ConfirmYes, which puts the cursor in a popup that
            // is not open.
            if (!inPopup && nowControl != Control::BtnReturn) SetContol(static_cast<Control>(now + 1));
            break;
        case kKeypadLeft:
        case kKeypadRight: {
            // In the popup, Left goes from Yes to No and Right goes back. Left on No or Right on
            // Yes falls through to SliderOf, which gives null, so nothing moves.
            if (nowControl == Control::ConfirmYes && input == kKeypadLeft) {
                SetContol(Control::ConfirmNo);
            } else if (nowControl == Control::ConfirmNo && input == kKeypadRight) {
                SetContol(Control::ConfirmYes);
            } else if (Engine::Slider* slider = SliderOf(nowControl)) {
                const float v = slider->Value();
                // At 0 or 1 no further step is made, so the slider is left untouched at the ends
                // of its range.
                if (input == kKeypadLeft && v > 0.0f) slider->SetValue(StepVolume(v, -1));
                if (input == kKeypadRight && v < 1.0f) slider->SetValue(StepVolume(v, 1));
            }
            break;
        }
        default: break;
    }
}

void TitleOptionUI::UpdateUI() {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) return;
    // The three volumes are read before a slider is moved, since a slider's change handler writes
    // back to the audio manager.
    const std::pair<Engine::Slider*, float> volumes[] = {{BGMSlider, audio->GetBGMVolume()},
                                                         {SESlider, audio->GetSEVolume()},
                                                         {HVoiceSlider, audio->GetHVoiceVolume()}};
    for (const auto& [slider, volume] : volumes) {
        if (slider != nullptr) slider->SetValue(volume);
    }
    // A slider that already held its volume raised no change: its label is written
    // here, so a label always shows its slider's value.
    SetVolumeLabel(BGMText, BGMSlider != nullptr ? BGMSlider->Value() : audio->GetBGMVolume());
    SetVolumeLabel(SEText, SESlider != nullptr ? SESlider->Value() : audio->GetSEVolume());
    SetVolumeLabel(HVoiceText, HVoiceSlider != nullptr ? HVoiceSlider->Value() : audio->GetHVoiceVolume());
}

void TitleOptionUI::SetConfirmPopup(const std::string& content, Action yesAction, Action noAction) {
    if (ConfirmContentText != nullptr) ConfirmContentText->SetText(content);
    // Both tests come before the moves: a moved-from std::function is in an unspecified state, so
    // testing it afterwards could show or hide the wrong button.
    const bool hasYes = static_cast<bool>(yesAction);
    const bool hasNo = static_cast<bool>(noAction);
    confirmYesAction = std::move(yesAction);
    if (ConfirmYes != nullptr) ConfirmYes->GetGameObject().SetActive(hasYes);
    confirmNoAction = std::move(noAction);
    if (ConfirmNo != nullptr) ConfirmNo->GetGameObject().SetActive(hasNo);
    if (ConfirmObject != nullptr) ConfirmObject->SetActive(true);
    // Comes after the SetActive calls, because ButtonOf chooses by which buttons are shown.
    // Starting on No means that confirming straight away leaves the data as it was.
    SetContol(Control::ConfirmNo);
}

void TitleOptionUI::CloseConfirmPopup(Control afterControl) {
    if (ConfirmContentText != nullptr) ConfirmContentText->SetText("");
    confirmYesAction = nullptr;
    confirmNoAction = nullptr;
    if (ConfirmObject != nullptr) ConfirmObject->SetActive(false);
    SetContol(afterControl);
}

void TitleOptionUI::StartRoutine(Engine::Routine routine) {
    // Two slides at once would both move the panel and both set the title state at their end, so
    // the running one is stopped first.
    StopRoutine();
    mainRoutine = Component::StartRoutine(std::move(routine));
}

void TitleOptionUI::StopRoutine() {
    if (mainRoutine.IsRunning()) Component::StopRoutine(mainRoutine);
    mainRoutine = {};
}

Engine::Routine TitleOptionUI::Slide(float fromY, float toY) {
    Engine::Transform& panel = GetTransform();
    Engine::TweenManager& tweens = Engine::Tweens(GetContext());
    // A move left over from an interrupted slide would pull against the new one, so it is removed
    // before the start position is set.
    tweens.KillTweensOf(panel);
    panel.SetLocalPosition({0, fromY, 0});
    co_await tweens.MoveLocalY(panel, toY, kSlideSeconds).SetEase(Engine::Ease::OutCirc);
}

Engine::Routine TitleOptionUI::OpenRoutine() {
    closing = false;
    UpdateUI();
    // Also closes a popup left open by a click while the screen slid away.
    CloseConfirmPopup(Control::BGM);
    SetTitleState(EnumTitleState::Null, EnumTitleState::Null);
    co_await Slide(kHiddenY, 0.0f);
    EndSlide(EnumTitleState::Option, EnumTitleState::Null);
}

Engine::Routine TitleOptionUI::CloseRoutine() {
    // From here until OpenRoutine clears the flag, OnClickBtnAllClear and OnClickBtnResetData
    // refuse to open their popups.
    closing = true;
    CloseConfirmPopup(Control::BtnReturn);
    SetTitleState(EnumTitleState::Null, EnumTitleState::Null);
    co_await Slide(0.0f, kHiddenY);
    GetGameObject().SetActive(false);
    EndSlide(EnumTitleState::Title, EnumTitleState::Option);
}

void TitleOptionUI::OnValueChangedBGM(float value) {
    // Key steps and UpdateUI change the slider rather than the volume, so label and audio manager
    // are updated together here.
    SetVolumeLabel(BGMText, value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMVolume(value);
}

void TitleOptionUI::OnValueChangedSE(float value) {
    SetVolumeLabel(SEText, value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSEVolume(value);
}

void TitleOptionUI::OnValueChangedHVoice(float value) {
    SetVolumeLabel(HVoiceText, value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetHVoiceVolume(value);
}

void TitleOptionUI::OnClickBtnAllClear() {
    if (closing) return;  // the screen is sliding away: no popup over the title
    PlayClick();
    Database* db = Database::Instance();
    // When the game is already cleared, this is only a notice: the null No action hides that
    // button and makes OnCancel answer with Yes.
    if (db != nullptr && db->GetAllClear()) {
        SetConfirmPopup(
            ConfirmStringAlreadyAllClear, [this] { CloseConfirmPopup(Control::BtnAllClear); }, nullptr);
        return;
    }
    SetConfirmPopup(
        ConfirmStringAllClear,
        [this] {
            // The database is looked up again because this runs on a later click, not while the
            // popup is being set up. The flag is stored before the stamps' Init runs and the
            // notice appears.
            if (Database* store = Database::Instance()) store->SetCheatClear(true);
            CloseConfirmPopup(Control::BtnAllClear);
            TitleManager* title = TitleManager::Instance();
            if (title != nullptr && title->TitleStampUI != nullptr) title->TitleStampUI->Init();
            if (Notice != nullptr) Notice->Show(NoticeStringAllClear);
        },
        [this] { CloseConfirmPopup(Control::BtnAllClear); });
}

void TitleOptionUI::OnClickBtnResetData() {
    if (closing) return;  // the screen is sliding away: no popup over the title
    PlayClick();
    SetConfirmPopup(
        ConfirmStringResetData,
        [this] {
            // The deletion comes first, so the stamps' Init and the notice run when the data is
            // already gone. The cursor returns to the button that opened the popup.
            GetContext().GetPrefs().DeleteAll();
            CloseConfirmPopup(Control::BtnCleanSave);
            TitleManager* title = TitleManager::Instance();
            if (title != nullptr && title->TitleStampUI != nullptr) title->TitleStampUI->Init();
            if (Notice != nullptr) Notice->Show(NoticeStringResetData);
        },
        [this] { CloseConfirmPopup(Control::BtnCleanSave); });
}

void TitleOptionUI::OnClickBtnReturn() {
    PlayClick();
    StartRoutine(CloseRoutine());
}

void TitleOptionUI::OnCancel() {
    if (ConfirmObject == nullptr || !ConfirmObject->ActiveSelf()) {
        OnClickBtnReturn();
    } else if (confirmNoAction) {
        OnClickConfirmNo();
    } else {
        // A notice with one button: Cancel dismisses it as that button does.
        OnClickConfirmYes();
    }
}

void TitleOptionUI::OnClickConfirmYes() {
    PlayClick();
    // The callback closes the popup, which clears it: run a copy.
    if (Action yes = confirmYesAction) yes();
}

void TitleOptionUI::OnClickConfirmNo() {
    PlayClick();
    // Runs a copy for the same reason as Yes: CloseConfirmPopup empties confirmNoAction while the
    // call is still in progress.
    if (Action no = confirmNoAction) no();
}

void TitleOptionUI::BindListeners() {
    BindVolumeSliders(*this);
    const std::pair<Engine::Button*, void (TitleOptionUI::*)()> buttons[] = {
        {BtnAllClear, &TitleOptionUI::OnClickBtnAllClear},
        {BtnCleanSave, &TitleOptionUI::OnClickBtnResetData},
        {BtnReturn, &TitleOptionUI::OnClickBtnReturn},
        {ConfirmYes, &TitleOptionUI::OnClickConfirmYes},
        {ConfirmNo, &TitleOptionUI::OnClickConfirmNo}};
    for (const auto& [button, handler] : buttons) {
        // The handler is copied into the lambda because the table is local and is gone by the time
        // a click arrives. Buttons that were not set are skipped.
        if (button != nullptr)
            button->OnClick.AddListener(*this, [this, handler = handler] { (this->*handler)(); });
    }
}

}  // namespace Tovarin::Nestfall
