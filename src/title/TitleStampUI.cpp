#include "title/TitleStampUI.h"

#include "title/TitleSound.h"

namespace Tovarin::Nestfall {

void TitleStampUI::SetCheatActive() {
    StampUI::SetCheatActive();
    PlayUISound(EnumUISound::Sound_StampCheat);
}

void TitleStampUI::SetClearActive() {
    StampUI::SetClearActive();
    PlayUISound(EnumUISound::Sound_StampClear);
}

}  // namespace Tovarin::Nestfall
