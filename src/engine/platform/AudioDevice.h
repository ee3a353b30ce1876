#pragma once
// What the engine needs from a sound device. The SDL2_mixer device plays for
// real; the recording device of the headless back end lists what would be heard.
#include <cstdint>
#include <string>

namespace Engine {

using ClipId = int;             // -1: no clip
using VoiceId = std::uint64_t;  // 0: no voice

/// Volumes are 0..1; anything else (NaN too) is brought into range.
inline float ClampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Loads a WAV or OGG file. Returns -1 and fills `error` when it cannot.
    virtual ClipId LoadClip(const std::string& path, std::string* error) = 0;
    /// Starts decoding the file on threads of the device's own, where it has them,
    /// so that its LoadClip later takes it decoded (waiting for what is left).
    virtual void Prefetch(const std::string& /*path*/) {}
    /// Whether every file prefetched and not loaded yet is decoded.
    virtual bool Prefetched() const { return true; }
    /// Length of a loaded clip in seconds (0 when unknown).
    virtual float ClipLength(ClipId clip) const = 0;
    /// Frees a loaded clip; its voices stop first. Unknown ids are ignored.
    virtual void UnloadClip(ClipId clip) = 0;

    /// Starts a sound. `source` identifies the AudioSource for the record; `volume`
    /// is 0..1. Returns 0 when nothing could be started.
    virtual VoiceId Play(ClipId clip, float volume, bool loop, int source) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    /// Called once per frame with the real seconds passed (devices that keep no
    /// clock of their own use it to end finished sounds).
    virtual void Update(float realSeconds) = 0;
};

}  // namespace Engine
