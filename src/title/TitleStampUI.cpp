#include "title/TitleStampUI.h"

#include "engine/core/GameObject.h"
#include "store/Database.h"
#include "title/TitleSound.h"

namespace Tovarin::Nestfall {

void TitleStampUI::Init() {
    isCheatActive = false;
    isClearActive = false;
    if (CheatStamp != nullptr) CheatStamp->SetActive(false);
    if (ClearStamp != nullptr) ClearStamp->SetActive(false);
    CheckAllClear();
}

void TitleStampUI::CheckAllClear() {
    Database* db = Database::Instance();
    if (db == nullptr) return;
    if (db->GetCheatClear()) {
        if (!isCheatActive) SetCheatActive();
    } else if (db->GetAllClear()) {
        if (!isClearActive) SetClearActive();
    }
}

void TitleStampUI::SetCheatActive() {
    isCheatActive = true;
    if (CheatStamp != nullptr) CheatStamp->SetActive(true);
    PlayUISound(EnumUISound::Sound_StampCheat);
}

void TitleStampUI::SetClearActive() {
    isClearActive = true;
    if (ClearStamp != nullptr) ClearStamp->SetActive(true);
    PlayUISound(EnumUISound::Sound_StampClear);
}

}  // namespace Tovarin::Nestfall
