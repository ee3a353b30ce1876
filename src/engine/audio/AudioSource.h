#pragma once
// A component that plays clips: one main clip (Play/Stop, optionally looping) and
// any number of one-shots on top, each its own voice. Sounds stop when the source
// is disabled, its object deactivated or destroyed. Volume changes reach what is
// already playing.
#include <vector>

#include "engine/platform/AudioDevice.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioClip;

struct AudioSourceDef {
    AudioClip* Clip = nullptr;
    float Volume = 1.0f;  // 0..1
    bool Loop = false;
    /// Plays the clip whenever the source becomes enabled and active.
    bool PlayOnAwake = true;
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioSourceDef& def);
    ~AudioSource() override;

    AudioClip* Clip() const { return clip_; }
    /// Giving a different clip stops the main clip; one-shots go on.
    void SetClip(AudioClip* clip);

    float Volume() const { return volume_; }
    /// Limited to 0..1; applies at once to the main clip and to every one-shot.
    void SetVolume(float volume);

    bool Loop() const { return loop_; }
    /// Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Starts the main clip from the beginning, restarting it if it plays. Nothing
    /// without a clip; a warning when the source is not active and enabled.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// True while the main clip sounds (one-shots do not count).
    bool IsPlaying() const;

    /// Plays `clip` once at Volume() * volumeScale, on top of whatever plays.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// One-shots of this source still sounding.
    int OneShotsPlaying() const;

    /// The id this source's sounds carry on the device (unique per context).
    int SourceId() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId Voice = 0;
        float Scale = 1.0f;
    };
    bool CanPlay(const char* what);
    AudioDevice& Device();
    void Forget();

    AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;

    // The device is kept so the destructor can stop sounds without the context.
    AudioDevice* device_ = nullptr;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    mutable int id_ = 0;
};

}  // namespace Engine
