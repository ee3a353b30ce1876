/*
 * Raises the cheat stamp or the clear stamp from what the database records. Init resets both and
 * checks at once; later checks can be repeated, as the flags stop a stamp being raised twice.
 */
#include "ui/StampUI.h"

#include "engine/scene/GameObject.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

void StampUI::Init() {
    isCheatActive = false;
    isClearActive = false;
    if (CheatStamp != nullptr) CheatStamp->SetActive(false);
    if (ClearStamp != nullptr) ClearStamp->SetActive(false);
    CheckAllClear();
}

void StampUI::CheckAllClear() {
    Database* db = Database::Instance();
    if (db == nullptr) return;
    // Cheating wins: with both records set and no stamp up yet, the clear stamp stays hidden.
    if (db->GetCheatClear()) {
        if (!isCheatActive) SetCheatActive();
    } else if (db->GetAllClear() && !isClearActive) {
        SetClearActive();
    }
}

void StampUI::SetCheatActive() {
    isCheatActive = true;
    if (CheatStamp != nullptr) CheatStamp->SetActive(true);
}

void StampUI::SetClearActive() {
    isClearActive = true;
    if (ClearStamp != nullptr) ClearStamp->SetActive(true);
}

}  // namespace Tovarin::Nestfall
