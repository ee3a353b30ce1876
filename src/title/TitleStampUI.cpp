/*
 * Lets the base class show the stamp first, then plays the interface sound that belongs to it.
 */
#include "title/TitleStampUI.h"

#include "title/TitleSound.h"

namespace Tovarin::Nestfall {

void TitleStampUI::SetCheatActive() {
    StampUI::SetCheatActive();
    PlayUISound(EnumUISound::SoundStampCheat);
}

void TitleStampUI::SetClearActive() {
    StampUI::SetClearActive();
    PlayUISound(EnumUISound::SoundStampClear);
}

}  // namespace Tovarin::Nestfall
