#include "title/TitleUI.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "flow/LoadingManager.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleManager.h"
#include "title/TitleOptionUI.h"
#include "title/TitleSound.h"

namespace Tovarin::Nestfall {

void TitleUI::SetLoading(bool onOff) {
    if (TitleLoadingObject != nullptr) TitleLoadingObject->SetActive(onOff);
    if (Buttons != nullptr) Buttons->SetActive(!onOff);
    if (onOff || FadeImage == nullptr) return;
    FadeImage->GetGameObject().SetActive(true);
    Engine::TweenManager& tweens = Engine::Tweens(GetContext());
    Engine::Image* fade = FadeImage;
    Engine::Ref<Engine::Image> alive = fade;
    tweens.KillTweensOf(*fade);
    tweens.Fade(*fade, 1.0f, kFlashUpSeconds).OnComplete([&tweens, alive] {
        Engine::Image* image = alive.Get();
        if (image == nullptr) return;
        tweens.Fade(*image, 0.0f, kFlashDownSeconds).OnComplete([alive] {
            if (Engine::Image* done = alive.Get()) done->GetGameObject().SetActive(false);
        });
    });
}

void TitleUI::OnClickBtnStart() {
    Engine::Log::Info("OnClickBtnStart");
    PlayClick();
    TitleManager* title = TitleManager::Instance();
    if (title == nullptr) return;
    title->SetState(EnumTitleState::Null, EnumTitleState::Null);
    if (title->TitleCharaSelectUI != nullptr) title->TitleCharaSelectUI->SetUI(true);
}

void TitleUI::OnClickBtnOption() {
    Engine::Log::Info("OnClickBtnOption");
    PlayClick();
    TitleManager* title = TitleManager::Instance();
    if (title == nullptr) return;
    title->SetState(EnumTitleState::Null, EnumTitleState::Null);
    if (title->TitleOptionUI != nullptr) title->TitleOptionUI->SetUI(true);
}

void TitleUI::OnClickBtnQuit() {
    Engine::Log::Info("OnClickBtnQuit");
    PlayClick();
    // Everything set so far goes to disk now; the loop ends after this frame.
    GetContext().GetPrefs().Commit();
    GetContext().GetPlatform().RequestQuit();
}

void TitleUI::OnClickOmake() {
    Engine::Log::Info("OnClickOmake");
    PlayClick();
    StopMusic();
    LoadingManager::LoadScene(kGalleryScene);
}

void TitleUI::OnClickCredit() {
    Engine::Log::Info("OnClickCredit");
    PlayClick();
    StopMusic();
    LoadingManager::LoadScene(kCreditScene);
}

}  // namespace Tovarin::Nestfall
