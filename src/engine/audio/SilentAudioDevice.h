#pragma once
// A sound device that plays nothing but keeps time: clips are read from their files
// (so a missing or broken file fails as on a real device), and a voice ends once
// the clip's length of real time has passed, unless it loops. The SDL back end
// falls back on it when no audio device opens; the recording device builds on it.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace Engine {

class SilentAudioDevice : public AudioDevice {
public:
    ClipId LoadClip(const std::string& path, std::string* error) override;
    float ClipLength(ClipId clip) const override;
    void UnloadClip(ClipId clip) override;

    VoiceId Play(ClipId clip, float volume, bool loop, int source) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    /// Nothing to turn down; the recording device notes it.
    void SetVolume(VoiceId voice, float volume) override;
    /// Ends the voices whose clip has run out. Negative seconds count as 0.
    void Update(float realSeconds) override;

    /// The path a clip was loaded from; empty for unknown or unloaded clips.
    const std::string& ClipPath(ClipId clip) const;
    /// Clips loaded and not unloaded.
    int LoadedClipCount() const;
    /// Voices sounding now.
    int PlayingCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Clip {
        std::string Path;
        float Length = 0.0f;
        bool Loaded = false;
    };
    struct Voice {
        ClipId Clip = -1;
        bool Loop = false;
        double Elapsed = 0.0;
    };
    bool Loaded(ClipId clip) const;
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Clip> clips_;  // indexed by ClipId
    // Sorted by id (ids only grow); a vector so steady play reuses its memory.
    std::vector<std::pair<VoiceId, Voice>> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace Engine
