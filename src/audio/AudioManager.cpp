/*
 * Plays named clips on three audio sources that sit on the manager's own object. InitRoutine
 * creates the sources, waits for the clips to be decoded, fills the name table and then applies
 * the stored volumes. After that the play calls look a name up in the table and hand its clip to a
 * channel. One-shots stay silent until the table is marked ready, and a name that is not in it
 * logs an error and plays nothing. The volume setters change a channel and its pref together,
 * except the playback volume, which changes the channel alone.
 */
#include "audio/AudioManager.h"

#include "common/ManagerLookup.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

namespace {
// Not a number counts as silence, like anything below 0.
float Limit(float v) { return !(v > 0.0f) ? 0.0f : (v > 1.0f ? 1.0f : v); }

Engine::AudioSource* NewSource(Engine::GameObject& host) {
    Engine::AudioSourceDef def;
    def.PlayOnAwake = false;
    return host.AddComponent<Engine::AudioSource>(def);
}
}  // namespace

AudioManager* AudioManager::Instance() {
    return FindManager<AudioManager>("AudioManager", "Manager/AudioManager");
}

void AudioManager::Awake() { ClaimInstance(this, true); }

Engine::Routine AudioManager::InitRoutine() {
    // A finished initialisation is not repeated: isInit is set only on the last line, after the
    // clips and volumes are in place.
    if (isInit) co_return;
    Engine::Log::Info("=====AudioManager Init=====");
    audioDic.clear();
    // Sources that already exist are kept, so each channel is added only when its pointer is null.
    if (audioSource == nullptr) audioSource = NewSource(GetGameObject());
    if (audioSourceHVoice == nullptr) audioSourceHVoice = NewSource(GetGameObject());
    if (audioSourceBGM == nullptr) audioSourceBGM = NewSource(GetGameObject());
    // Decoded behind the frames (about a third of a second of music and sounds),
    // then taken in one go.
    for (const char* folder : {"Audio/BGM", "Audio/SE"})
        Engine::PrefetchAudioClips(GetContext(), folder);
    // Gives the frame back between checks, so the game keeps running while the clips decode.
    while (!Engine::AudioClipsPrefetched(GetContext())) {
        co_await Engine::NextFrame{};
    }
    Load("Audio/BGM");
    Load("Audio/SE");
    hasAudioDic = true;  // silence until then, as before initialisation
    // Has to follow the creation of the sources, since the setters skip a null channel.
    LocalLoadSoundSetting();
    isInit = true;
}

void AudioManager::Load(std::string_view folder) {
    for (Engine::AudioClip* clip : Engine::LoadAllAudioClips(GetContext(), folder)) {
        Engine::Log::Debug("AudioDic Add : {0}", clip->Name());
        // A later clip replaces an earlier one of the same name, so with this load order an effect
        // wins over music.
        audioDic.insert_or_assign(clip->Name(), clip);
    }
}

Engine::AudioClip* AudioManager::Find(std::string_view msg) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = audioDic.find(msg);
    return it != audioDic.end() ? it->second : nullptr;
}

void AudioManager::PlayOn(Engine::AudioSource* channel, std::string_view msg) {
    if (!hasAudioDic || channel == nullptr) return;  // before initialisation: silence
    Engine::AudioClip* clip = Find(msg);
    if (clip == nullptr) {
        Engine::Log::Error("Key : {0} 오디오소스가 없음 (no sound of that name)", msg);
        return;
    }
    channel->PlayOneShot(clip);
}

void AudioManager::PlayOneShot(std::string_view msg) { PlayOn(audioSource, msg); }

void AudioManager::PlayOneShotHVoice(std::string_view msg) { PlayOn(audioSourceHVoice, msg); }

// Unlike the one-shots this does not test hasAudioDic: before the clips are loaded it ends in an
// error line, either for the null source or for the unknown name.
void AudioManager::SetBGM(std::string_view msg) {
    if (audioSourceBGM == nullptr) {
        Engine::Log::Error("audioSourceBGM null");
        return;
    }
    Engine::AudioClip* clip = Find(msg);
    if (clip == nullptr) {
        Engine::Log::Error("Key : {0} 오디오소스가 없음 (no sound of that name)", msg);
        return;
    }
    // Asking for the track that is already playing lets it run on instead of restarting it. The
    // same track, once stopped, starts again.
    if (audioSourceBGM->Clip() == clip && audioSourceBGM->IsPlaying()) return;
    audioSourceBGM->Stop();
    audioSourceBGM->SetClip(clip);
    audioSourceBGM->SetLoop(true);
    audioSourceBGM->Play();
}

void AudioManager::BGMStop() {
    if (audioSourceBGM != nullptr) audioSourceBGM->Stop();
}

void AudioManager::SetBGMVolume(float value) {
    if (audioSourceBGM != nullptr) audioSourceBGM->SetVolume(Limit(value));
    // The pref gets the value as passed while the channel gets the limited one: 1.5 plays at 1 and
    // is stored as 1.5.
    GetContext().GetPrefs().SetFloat("BGMVolume", value);
}

void AudioManager::SetSEVolume(float value) {
    if (audioSource != nullptr) audioSource->SetVolume(Limit(value));
    GetContext().GetPrefs().SetFloat("SEVolume", value);
}

void AudioManager::SetHVoiceVolume(float value) {
    if (audioSourceHVoice != nullptr) audioSourceHVoice->SetVolume(Limit(value));
    GetContext().GetPrefs().SetFloat("HVoiceVolume", value);
}

void AudioManager::SetBGMPlaybackVolume(float value) {
    if (audioSourceBGM != nullptr) audioSourceBGM->SetVolume(Limit(value));
}

// Reads the channel, not the pref, so a level set by SetBGMPlaybackVolume shows up here.
float AudioManager::GetBGMVolume() const {
    return audioSourceBGM != nullptr ? audioSourceBGM->Volume() : 0.0f;
}
float AudioManager::GetSEVolume() const { return audioSource != nullptr ? audioSource->Volume() : 0.0f; }
float AudioManager::GetHVoiceVolume() const {
    return audioSourceHVoice != nullptr ? audioSourceHVoice->Volume() : 0.0f;
}

void AudioManager::LocalLoadSoundSetting() {
    Engine::Prefs& prefs = GetContext().GetPrefs();
    const float bgm = prefs.GetFloat("BGMVolume", 0.0f, 1.0f, 1.0f);
    const float se = prefs.GetFloat("SEVolume", 0.0f, 1.0f, 1.0f);
    const float voice = prefs.GetFloat("HVoiceVolume", 0.0f, 1.0f, 1.0f);
    // The setters also write the prefs, so the values just read, defaults included, are stored
    // again.
    SetBGMVolume(bgm);
    SetSEVolume(se);
    SetHVoiceVolume(voice);
}

// Each call adds num more children and keeps the earlier ones; 0 or less adds none.
void AudioManager::IncreaseUniquePool(int num) {
    for (int i = 0; i < num; ++i) {
        Engine::GameObject* child = GetContext().CreateGameObject("UniqueAudio", &GetTransform());
        Engine::AudioSource* source = NewSource(*child);
        source->SetLoop(false);
        uniqueList.push_back(source);
    }
}

// Ignores the object and shares the effects channel, so SetSEVolume governs these sounds too.
void AudioManager::PlayUniqueSE(Engine::GameObject* /*go*/, std::string_view msg) { PlayOneShot(msg); }

void AudioManager::PlayUniqueHVoice(std::string_view msg) { PlayOneShotHVoice(msg); }

Engine::AudioSource* AudioManager::GetUniqueEmpty() { return nullptr; }

}  // namespace Tovarin::Nestfall
