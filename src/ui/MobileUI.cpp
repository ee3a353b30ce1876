/*
 * Turns touch button clicks into trigger flags on the GameManager and polls its NowEgg on each
 * update to pick the fire button's picture.
 */
#include "ui/MobileUI.h"

#include <array>

#include "engine/scene/GameObject.h"
#include "game/Egg.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {

void MobileUI::Init() {
    SetUI(false);
    isMobile = true;
}

// Init has to run first: until isMobile is set, even SetUI(true) leaves the object inactive.
void MobileUI::SetUI(bool onOff) { GetGameObject().SetActive(onOff && isMobile); }

void MobileUI::Update() {
    GameManager* gm = GameManager::Instance();
    const Egg* held = gm != nullptr ? gm->NowEgg : nullptr;
    for (int k = 0; k < kEggKindCount; ++k) {
        Engine::GameObject* icon = FireEggs[static_cast<std::size_t>(k)];
        // With no manager or no held egg this is false for every kind, so all pictures go dark.
        const bool show = held != nullptr && static_cast<int>(held->EggType) == k;
        if (icon != nullptr && icon->ActiveSelf() != show) icon->SetActive(show);
    }
}

void MobileUI::OnClickBtnFire() {
    if (!isMobile) return;
    if (GameManager* gm = GameManager::Instance()) gm->MobilePressFireTrigger = true;
}

void MobileUI::OnClickBtnMenu() {
    if (!isMobile) return;
    if (GameManager* gm = GameManager::Instance()) gm->MobilePressMenuTrigger = true;
}

}  // namespace Tovarin::Nestfall
