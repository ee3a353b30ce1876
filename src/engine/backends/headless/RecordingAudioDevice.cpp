/*
 * Adds a record to the silent device's timekeeping. While recording is on, a started sound goes
 * into played_, the history, and into live_, the sounds still going, which also holds the index of
 * its history entry. The overrides that can end a voice call the base device first and then Sync,
 * which asks the base what still plays and brings both lists into line.
 */
#include "engine/backends/headless/RecordingAudioDevice.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

VoiceId RecordingAudioDevice::Play(ClipId clip, float volume, bool loop, int source) {
    const VoiceId voice = SilentAudioDevice::Play(clip, volume, loop, source);
    if (voice == 0 || !recording_) return voice;
    RecordedSound sound;
    sound.Voice = voice;
    sound.ClipPath = ClipPath(clip);
    sound.ClipName = std::filesystem::path(sound.ClipPath).stem().string();
    sound.Source = source;
    sound.Volume = ClampVolume(volume);
    sound.CurrentVolume = sound.Volume;
    sound.Loop = loop;
    sound.StartFrame = frame_;
    sound.StartTime = now_;
    played_.push_back(sound);
    // The index is taken after the push, so it names the entry just added.
    live_.push_back(Live{std::move(sound), static_cast<long long>(played_.size() - 1)});
    return voice;
}

RecordingAudioDevice::Live* RecordingAudioDevice::FindLive(VoiceId voice) {
    auto it =
        std::find_if(live_.begin(), live_.end(), [voice](const Live& l) { return l.Sound.Voice == voice; });
    return it != live_.end() ? &*it : nullptr;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    SilentAudioDevice::Stop(voice);
    Sync();
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    SilentAudioDevice::SetVolume(voice, volume);
    Live* live = FindLive(voice);
    if (live == nullptr) return;
    live->Sound.CurrentVolume = ClampVolume(volume);
    // The live copy changes even after a Clear; the history only if it still has the entry.
    if (live->History >= 0) {
        played_[static_cast<std::size_t>(live->History)].CurrentVolume = live->Sound.CurrentVolume;
    }
}

void RecordingAudioDevice::Update(float realSeconds) {
    SilentAudioDevice::Update(realSeconds);
    ++frame_;
    if (realSeconds > 0.0f) now_ += realSeconds;
    Sync();
}

void RecordingAudioDevice::UnloadClip(ClipId clip) {
    SilentAudioDevice::UnloadClip(clip);
    Sync();
}

void RecordingAudioDevice::Clear() {
    played_.clear();
    // Old indexes would point past the end of played_ or at sounds started after the Clear.
    for (Live& live : live_)
        live.History = -1;
}

void RecordingAudioDevice::Sync() {
    std::erase_if(live_, [this](const Live& live) {
        if (SilentAudioDevice::IsPlaying(live.Sound.Voice)) return false;
        // The history entry stays and is only marked as ended, while the live one is erased.
        if (live.History >= 0) played_[static_cast<std::size_t>(live.History)].Playing = false;
        return true;
    });
}

std::vector<RecordedSound> RecordingAudioDevice::Playing() const {
    std::vector<RecordedSound> out;
    out.reserve(live_.size());
    for (const Live& live : live_)
        out.push_back(live.Sound);
    return out;
}

int RecordingAudioDevice::CountPlayed(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const auto& s) { return s.ClipName == clipName; }));
}

// Looks at live_, not the history: after a Clear, a clip still sounding gives true here though
// CountPlayed gives 0.
bool RecordingAudioDevice::IsClipPlaying(std::string_view clipName) const {
    return std::any_of(live_.begin(), live_.end(),
                       [&](const Live& live) { return live.Sound.ClipName == clipName; });
}

}  // namespace Engine
