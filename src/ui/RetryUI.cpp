/*
 * Shows the retry banner with its sound and passes the two animation events on to the GameManager.
 * Awake ties the event names to the methods.
 */
#include "ui/RetryUI.h"

#include "audio/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {

void RetryUI::Awake() {
    RegisterEvent("RetryAnimMiddle", [this](std::string_view) { RetryAnimMiddle(); });
    RegisterEvent("RetryAnimEnd", [this](std::string_view) { RetryAnimEnd(); });
}

void RetryUI::SetUI(bool onOff) {
    GetGameObject().SetActive(onOff);
    if (onOff) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayOneShot(ToString(EnumUISound::SoundRetry));
        }
    }
}

void RetryUI::RetryAnimMiddle() {
    if (GameManager* gm = GameManager::Instance()) gm->RetryAnimMiddle();
}

void RetryUI::RetryAnimEnd() {
    // The manager hears of the end before the banner hides, and the banner hides even without a
    // manager.
    if (GameManager* gm = GameManager::Instance()) gm->RetryAnimEnd();
    SetUI(false);
}

}  // namespace Tovarin::Nestfall
