#pragma once
// The context's share of audio: the clip cache (a clip loads once per context and
// is freed on the device when the context ends) and the ids of audio sources.
// The device itself belongs to the platform and outlives the context. Kept as a
// context extension; reach it with Audio(context).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/AudioDevice.h"

namespace Engine {

class Context;

class AudioSystem {
public:
    AudioSystem() = default;  // made by the context; use Audio(context)
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    friend AudioSystem& Audio(Context& context);

    /// The platform's sound device.
    AudioDevice& Device() const { return *device_; }

    /// See LoadAudioClip and LoadAllAudioClips.
    AudioClip* LoadClip(std::string_view relativePath);
    std::vector<AudioClip*> LoadAllClips(std::string_view folder);
    void PrefetchClips(std::string_view folder);

    /// A new id for an audio source, unique within this context (1, 2, ...).
    int NextSourceId() { return ++lastSourceId_; }

private:
    AudioClip* LoadFile(const std::string& relative);
    // The clip files of `folder`, relative to the assets; empty when there is none.
    std::vector<std::string> ClipFiles(std::string_view folder, bool warn) const;

    Context* context_ = nullptr;
    AudioDevice* device_ = nullptr;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // by path
    int lastSourceId_ = 0;
};

/// The sounds of `context`, made on first use.
AudioSystem& Audio(Context& context);

}  // namespace Engine
