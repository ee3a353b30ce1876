#pragma once
// A sound loaded on the platform's device. Clips are owned by the context's audio
// system and live as long as the context; load them by asset path.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace Engine {

class Context;

class AudioClip {
public:
    AudioClip(std::string name, std::string path, float length, ClipId id)
        : name_(std::move(name)), path_(std::move(path)), length_(length), id_(id) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// File name without extension ("Merge" for "Audio/SE/Merge.wav"); the game's key.
    const std::string& Name() const { return name_; }
    /// Path relative to the asset folder, with extension.
    const std::string& Path() const { return path_; }
    /// Seconds.
    float Length() const { return length_; }
    ClipId Id() const { return id_; }

private:
    std::string name_;
    std::string path_;
    float length_;
    ClipId id_;
};

/// Loads (once per context) the clip at `relativePath` under the asset folder. The
/// extension may be left out: ".wav" then ".ogg" are tried. A path leaving the asset
/// folder, a missing or a broken file gives an error line and nullptr.
AudioClip* LoadAudioClip(Context& context, std::string_view relativePath);

/// Every .wav and .ogg file under `folder` (any depth), in natural order of their
/// paths. Files that fail to load are left out, each with an error line.
std::vector<AudioClip*> LoadAllAudioClips(Context& context, std::string_view folder);

/// Starts decoding the clips of `folder` that LoadAllAudioClips would load on the
/// device's own threads, where it has them, while frames go on; AudioClipsPrefetched
/// says when they are all decoded, and LoadAllAudioClips then only takes them.
void PrefetchAudioClips(Context& context, std::string_view folder);
bool AudioClipsPrefetched(Context& context);

}  // namespace Engine
