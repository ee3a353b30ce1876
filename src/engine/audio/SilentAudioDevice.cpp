/*
 * Keeps clips and voices as entries in two lists, with no sound behind them. LoadClip stores a
 * path and the length read from the file's header, Play adds a voice whose clock stands at zero,
 * and Update moves that clock on until the clip's length is reached. Being in the voice list is
 * what playing means, so a stop, a clip running out and an unload each come down to erasing the
 * entry.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>

#include "engine/audio/ClipFile.h"

namespace Engine {
namespace {
// Float frame times summed over a clip's length land a hair short of it.
constexpr double kEndSlack = 1e-6;
}  // namespace

ClipId SilentAudioDevice::LoadClip(const std::string& path, std::string* error) {
    ClipFileInfo info;
    if (!ReadClipFileInfo(path, info, error)) return -1;
    clips_.push_back(Clip{path, info.LengthSeconds, true});
    // Slots are never erased, so an id stays valid as an index; loading one path twice gives two
    // ids.
    return static_cast<ClipId>(clips_.size() - 1);
}

bool SilentAudioDevice::Loaded(ClipId clip) const {
    return clip >= 0 && static_cast<std::size_t>(clip) < clips_.size() &&
           clips_[static_cast<std::size_t>(clip)].Loaded;
}

float SilentAudioDevice::ClipLength(ClipId clip) const {
    return Loaded(clip) ? clips_[static_cast<std::size_t>(clip)].Length : 0.0f;
}

void SilentAudioDevice::UnloadClip(ClipId clip) {
    if (!Loaded(clip)) return;
    // A looping voice would otherwise play on for an unloaded clip, since Update never ends it.
    std::erase_if(voices_, [clip](const auto& entry) { return entry.second.Clip == clip; });
    Clip& c = clips_[static_cast<std::size_t>(clip)];
    c.Loaded = false;
    c.Path.clear();
}

const std::string& SilentAudioDevice::ClipPath(ClipId clip) const {
    static const std::string kNone;
    return Loaded(clip) ? clips_[static_cast<std::size_t>(clip)].Path : kNone;
}

int SilentAudioDevice::LoadedClipCount() const {
    return static_cast<int>(
        std::count_if(clips_.begin(), clips_.end(), [](const Clip& c) { return c.Loaded; }));
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const auto& entry, VoiceId id) { return entry.first < id; });
    return it != voices_.end() && it->first == voice ? &it->second : nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
    return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

VoiceId SilentAudioDevice::Play(ClipId clip, float /*volume*/, bool loop, int /*source*/) {
    // 0 means nothing started; real ids begin at 1.
    if (!Loaded(clip)) return 0;
    const VoiceId id = nextVoice_++;
    voices_.emplace_back(id, Voice{clip, loop, 0.0});
    return id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const auto& entry) { return entry.first == voice; });
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioDevice::SetVolume(VoiceId /*voice*/, float /*volume*/) {}

void SilentAudioDevice::Update(float realSeconds) {
    const double step = realSeconds > 0.0f ? realSeconds : 0.0;
    std::erase_if(voices_, [&](auto& entry) {
        Voice& v = entry.second;
        if (v.Loop) return false;
        v.Elapsed += step;
        // With steps of 0.25 s, a 0.5 s clip ends in its second Update.
        return v.Elapsed + kEndSlack >= ClipLength(v.Clip);
    });
}

}  // namespace Engine
