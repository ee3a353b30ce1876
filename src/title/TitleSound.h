#pragma once
// The interface sounds of the title panels, through the audio manager's lookup;
// nothing plays when there is no audio manager.
#include <string_view>

#include "audio/AudioManager.h"
#include "common/Enums.h"

namespace Tovarin::Nestfall {

inline void PlayUISound(EnumUISound sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(ToString(sound));
}

/// The click sound every confirmed control plays.
inline void PlayClick() { PlayUISound(EnumUISound::SoundCommonButtonClick); }

inline void StopMusic() {
    if (AudioManager* audio = AudioManager::Instance()) audio->BGMStop();
}

}  // namespace Tovarin::Nestfall
