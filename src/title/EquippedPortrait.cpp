/*
 * Polls the store and switches the looks only when the outfit number changes; shown starts at -1,
 * which no outfit uses, so the first refresh always applies.
 */
#include "title/EquippedPortrait.h"

#include "engine/scene/GameObject.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

void EquippedPortrait::Refresh() {
    Database* db = Database::Instance();
    int outfit = db != nullptr ? db->GetEquipClothes() : 0;
    if (outfit < 0 || outfit >= static_cast<int>(Looks.size())) outfit = 0;
    if (outfit == shown) return;
    shown = outfit;
    for (std::size_t i = 0; i < Looks.size(); ++i) {
        if (Looks[i] != nullptr) Looks[i]->SetActive(static_cast<int>(i) == outfit);
    }
}

}  // namespace Tovarin::Nestfall
