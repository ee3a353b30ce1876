/*
 * Shows the stored egg counts and runs the outfit cards. A card keeps no copy of the equipped
 * number: CheckEquip reads it from the store and swaps the two buttons, and SetSelected relies on
 * that swap to pick the button to select. Both buttons lead to OnClickEquip, which either moves
 * the cursor or equips.
 */
#include "title/TitleElements.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/Database.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleManager.h"
#include "title/TitleSound.h"

namespace Tovarin::Nestfall {

void ElementEggCount::SetText() {
    Database* db = Database::Instance();
    const int count = db != nullptr ? db->GetEggCount(EggType) : 0;
    // A stored 1500 shows as 999; only the text is capped, not the stored count.
    if (CountText != nullptr) CountText->SetText(std::to_string(std::min(count, kShownLimit)));
}

void ElementClothes::Init() {
    CheckEquip();
    if (Selected != nullptr) Selected->SetActive(false);
}

void ElementClothes::UIUpdate() { CheckEquip(); }

void ElementClothes::CheckEquip() {
    Database* db = Database::Instance();
    const bool equipped = db != nullptr && db->GetEquipClothes() == ClothesIndex;
    if (BtnEquip != nullptr) BtnEquip->GetGameObject().SetActive(!equipped);
    if (BtnEquipped != nullptr) BtnEquipped->GetGameObject().SetActive(equipped);
}

void ElementClothes::SetSelected(bool selected) {
    if (Selected != nullptr) Selected->SetActive(selected);
    if (!selected) return;
    // The choice follows the active flags set by CheckEquip, so after an equip CheckEquip has to
    // run before this.
    Engine::Button* visible =
        BtnEquipped != nullptr && BtnEquipped->GetGameObject().ActiveSelf() ? BtnEquipped : BtnEquip;
    if (visible != nullptr) visible->Select();
}

void ElementClothes::OnClickEquip() {
    PlayClick();
    TitleManager* title = TitleManager::Instance();
    TitleCharaSelectUI* select = title != nullptr ? title->TitleCharaSelectUI : nullptr;
    if (select == nullptr) return;
    // The outfits show while the outfits button is highlighted: a click on one from
    // there enters the row on it, so the keys move over the outfits from then on.
    const bool fromButtons = title->NowState == EnumTitleState::CharaSelect;
    if (fromButtons) title->NowState = EnumTitleState::CharaSelectClothes;
    // A marker can still be on from an earlier visit to the row, so a click that has just entered
    // from the buttons only moves the cursor; equipping takes another click on the marked card.
    if (!fromButtons && Selected != nullptr && Selected->ActiveSelf()) {
        select->EquipClothes(ClothesIndex);
    } else {
        // The row's position of this outfit, which is what the cursor moves over.
        const auto& row = select->Clothes;
        const auto at = std::find(row.begin(), row.end(), this);
        select->SelectClothes(at != row.end() ? static_cast<int>(at - row.begin()) : ClothesIndex);
    }
}

void ElementClothes::BindListeners() {
    for (Engine::Button* button : {BtnEquip, BtnEquipped}) {
        if (button != nullptr) button->OnClick.AddListener(*this, [this] { OnClickEquip(); });
    }
}

}  // namespace Tovarin::Nestfall
