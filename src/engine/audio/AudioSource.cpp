/*
 * Keeps one main voice and a list of one-shot voices for a component and turns its calls into
 * calls on the sound device. The device pointer and the source id are fetched on first use, so a
 * null device means that nothing has been played. Voice number 0 stands for no voice. Disabling
 * and destruction both go through Stop, which silences the voices and then forgets them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Engine {

AudioSource::AudioSource(const AudioSourceDef& def)
    : clip_(def.Clip), volume_(ClampVolume(def.Volume)), loop_(def.Loop), playOnAwake_(def.PlayOnAwake) {}

AudioSource::~AudioSource() { Stop(); }

AudioDevice& AudioSource::Device() {
    if (device_ == nullptr) device_ = &Audio(GetContext()).Device();
    return *device_;
}

// Ids start at 1, so 0 can mean that none has been taken yet.
int AudioSource::SourceId() const {
    if (id_ == 0) id_ = Audio(GetContext()).NextSourceId();
    return id_;
}

// Giving the same clip again leaves it sounding; a different one is stored but not started, which
// takes a call to Play.
void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_) return;
    if (main_ != 0) {
        Device().Stop(main_);
        main_ = 0;
    }
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (device_ == nullptr) return;  // nothing has played yet
    if (main_ != 0) device_->SetVolume(main_, volume_);
    for (const OneShot& shot : oneShots_)
        device_->SetVolume(shot.Voice, ClampVolume(volume_ * shot.Scale));
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("{0} on the audio source of {1} ignored: the source is not active and enabled", what,
                 GetGameObject().Name());
    return false;
}

void AudioSource::Play() {
    if (clip_ == nullptr || !CanPlay("Play")) return;
    AudioDevice& device = Device();
    if (main_ != 0) device.Stop(main_);
    main_ = device.Play(clip_->Id(), volume_, loop_, SourceId());
}

void AudioSource::Stop() {
    if (device_ == nullptr) return;
    if (main_ != 0) device_->Stop(main_);
    for (const OneShot& shot : oneShots_)
        device_->Stop(shot.Voice);
    // The voice numbers are dropped so that a later SetVolume or Stop does not address voices that
    // have ended.
    Forget();
}

void AudioSource::Forget() {
    main_ = 0;
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return main_ != 0 && device_ != nullptr && device_->IsPlaying(main_); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr) {
        Log::Warning("PlayOneShot on the audio source of {0} without a clip", GetGameObject().Name());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioDevice& device = Device();
    // Drop finished one-shots so the list stays as long as what sounds.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !device.IsPlaying(s.Voice); });
    // A negative scale, or one that is not a number, fails the comparison and becomes 0. The scale
    // is stored before limiting: at volume 1 a scale of 1.5 plays at 1, and lowering the volume to
    // 0.5 then gives 0.75.
    const float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
    const VoiceId voice = device.Play(clip->Id(), ClampVolume(volume_ * scale), false, SourceId());
    if (voice != 0) oneShots_.push_back(OneShot{voice, scale});
}

int AudioSource::OneShotsPlaying() const {
    if (device_ == nullptr) return 0;
    // Finished one-shots may still be listed, because only the next PlayOneShot removes them, so
    // each voice is asked.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const OneShot& s) { return device_->IsPlaying(s.Voice); }));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
