#pragma once
// The headless sound device: plays nothing, keeps time like the silent device and
// writes down every sound started, so tests can assert what a player would hear.
// Clips are read from real files: a missing or broken file fails here as it would
// on the SDL device. Time is what Update is given (the frame's real seconds).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"

namespace Engine {

struct RecordedSound {
    VoiceId Voice = 0;
    std::string ClipName;        // file name without extension, e.g. "Merge"
    std::string ClipPath;        // the path the clip was loaded from
    int Source = 0;              // AudioSource::SourceId() of the player
    float Volume = 0.0f;         // at the start
    float CurrentVolume = 0.0f;  // after later volume changes
    bool Loop = false;
    long long StartFrame = 0;  // device updates (frames) before the start
    double StartTime = 0.0;    // device seconds at the start
    bool Playing = true;
};

class RecordingAudioDevice : public SilentAudioDevice {
public:
    VoiceId Play(ClipId clip, float volume, bool loop, int source) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Update(float realSeconds) override;
    void UnloadClip(ClipId clip) override;

    /// Every sound started since the last Clear, in start order.
    const std::vector<RecordedSound>& Played() const { return played_; }
    /// Sounds playing now, in start order; Clear does not forget them.
    std::vector<RecordedSound> Playing() const;
    /// Forgets the record; sounds that are playing go on playing.
    void Clear();
    /// Off: nothing is written down (long headless runs), time is still kept.
    /// Sounds started while off are missing from Played() and Playing().
    void SetRecording(bool on) { recording_ = on; }

    /// Starts of that clip name in the record.
    int CountPlayed(std::string_view clipName) const;
    bool IsClipPlaying(std::string_view clipName) const;

    /// Updates so far (one per frame) and the seconds they added up to.
    long long Frame() const { return frame_; }
    double Now() const { return now_; }

private:
    struct Live {
        RecordedSound Sound;
        long long History = -1;  // index into played_, -1 once cleared
    };
    Live* FindLive(VoiceId voice);
    /// Marks the sounds the clock or a stop has ended.
    void Sync();

    std::vector<RecordedSound> played_;
    std::vector<Live> live_;  // in start order
    bool recording_ = true;
    long long frame_ = 0;
    double now_ = 0.0;
};

}  // namespace Engine
