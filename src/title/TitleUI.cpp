/*
 * Switches the title between its loading view and its buttons, and turns clicks into a panel, a
 * scene change or the end of the program. Each click handler first asks MenuOwner whether the
 * title state is Title and does nothing otherwise. Start and options then set the state to Null
 * before opening their panel, so further clicks on the menu are ignored while that panel takes
 * over.
 */
#include "title/TitleUI.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/LoadingManager.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleManager.h"
#include "title/TitleOptionUI.h"
#include "title/TitleSound.h"

namespace Tovarin::Nestfall {
namespace {

// The menu's buttons show behind the other panels and through their slides: they
// act only while the menu itself takes input.
TitleManager* MenuOwner() {
    TitleManager* title = TitleManager::Instance();
    return title != nullptr && title->NowState == EnumTitleState::Title ? title : nullptr;
}

}  // namespace

void TitleUI::SetLoading(bool onOff) {
    if (TitleLoadingObject != nullptr) TitleLoadingObject->SetActive(onOff);
    if (Buttons != nullptr) Buttons->SetActive(!onOff);
    // The flash belongs to the end of loading only, and the buttons are already switched by this
    // point even without a fade image.
    if (onOff || FadeImage == nullptr) return;
    FadeImage->GetGameObject().SetActive(true);
    Engine::TweenManager& tweens = Engine::Tweens(GetContext());
    Engine::Image* fade = FadeImage;
    // The callbacks run on later frames, when the image may be gone, so they reach it through this
    // reference and check it instead of keeping the raw pointer.
    Engine::Ref<Engine::Image> alive = fade;
    // A flash still running would change the same alpha as the new one.
    tweens.KillTweensOf(*fade);
    tweens.Fade(*fade, 1.0f, kFlashUpSeconds).OnComplete([&tweens, alive] {
        Engine::Image* image = alive.Get();
        if (image == nullptr) return;
        // Up in 0.05 s, down in 0.2 s, then inactive: the flash lasts about 0.25 s in all.
        tweens.Fade(*image, 0.0f, kFlashDownSeconds).OnComplete([alive] {
            if (Engine::Image* done = alive.Get()) done->GetGameObject().SetActive(false);
        });
    });
}

void TitleUI::OnClickBtnStart() {
    TitleManager* title = MenuOwner();
    if (title == nullptr) return;
    Engine::Log::Info("OnClickBtnStart");
    PlayClick();
    title->SetState(EnumTitleState::Null, EnumTitleState::Null);
    if (title->TitleCharaSelectUI != nullptr) title->TitleCharaSelectUI->SetUI(true);
}

void TitleUI::OnClickBtnOption() {
    TitleManager* title = MenuOwner();
    if (title == nullptr) return;
    Engine::Log::Info("OnClickBtnOption");
    PlayClick();
    title->SetState(EnumTitleState::Null, EnumTitleState::Null);
    if (title->TitleOptionUI != nullptr) title->TitleOptionUI->SetUI(true);
}

void TitleUI::OnClickBtnQuit() {
    if (MenuOwner() == nullptr) return;
    Engine::Log::Info("OnClickBtnQuit");
    PlayClick();
    // Everything set so far goes to disk now; the loop ends after this frame.
    GetContext().GetPrefs().Commit();
    GetContext().GetPlatform().RequestQuit();
}

void TitleUI::OnClickOmake() {
    if (MenuOwner() == nullptr) return;
    Engine::Log::Info("OnClickOmake");
    PlayClick();
    StopMusic();
    LoadingManager::LoadScene(kGalleryScene);
}

void TitleUI::OnClickCredit() {
    if (MenuOwner() == nullptr) return;
    Engine::Log::Info("OnClickCredit");
    PlayClick();
    StopMusic();
    LoadingManager::LoadScene(kCreditScene);
}

void TitleUI::BindListeners() {
    // In the order of ButtonList, the cursor's order.
    const std::array<void (TitleUI::*)(), 5> handlers = {&TitleUI::OnClickBtnStart,
                                                         &TitleUI::OnClickBtnOption, &TitleUI::OnClickBtnQuit,
                                                         &TitleUI::OnClickOmake, &TitleUI::OnClickCredit};
    // Buttons and handlers are paired by position, so reordering ButtonList rewires the menu. The
    // shorter list sets the end: three buttons get start, options and quit, and a sixth gets no
    // handler. Entries must not be null.
    for (std::size_t i = 0; i < ButtonList.size() && i < handlers.size(); ++i) {
        const auto handler = handlers[i];
        ButtonList[i]->OnClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    }
}

}  // namespace Tovarin::Nestfall
