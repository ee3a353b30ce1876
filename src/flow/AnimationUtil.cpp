/*
 * Registers two named animation events in the constructor and forwards the key each one carries to
 * the audio manager, through a separate call for each event; without an audio manager they do
 * nothing.
 */
#include "flow/AnimationUtil.h"

#include "audio/AudioManager.h"

namespace Tovarin::Nestfall {

AnimationUtil::AnimationUtil() {
    RegisterEvent("PlaySESound", [this](std::string_view key) { PlaySESound(key); });
    RegisterEvent("PlayHVoiceSound", [this](std::string_view key) { PlayHVoiceSound(key); });
}

void AnimationUtil::PlaySESound(std::string_view key) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(key);
}

void AnimationUtil::PlayHVoiceSound(std::string_view key) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShotHVoice(key);
}

}  // namespace Tovarin::Nestfall
