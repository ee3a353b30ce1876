/*
 * Plays a one-shot sound by key, or by UISound's string form; silent without an audio manager.
 */
#include "flow/ButtonUtil.h"

#include "audio/AudioManager.h"

namespace Tovarin::Nestfall {

void ButtonUtil::PlaySound(std::string_view msg) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(msg);
}

void ButtonUtil::PlaySoundByEnum() { PlaySound(ToString(UISound)); }

}  // namespace Tovarin::Nestfall
