#pragma once
// Everything the game sounds, on three channels: effects and voice as overlapping
// one-shots, music as one looping clip. Clips are keyed by name; the three volumes
// persist in the prefs. One persistent instance, made from "Manager/AudioManager".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

class AudioManager : public Engine::Component {
public:
    static AudioManager* Instance();

    void Awake() override;

    Engine::Routine InitRoutine();

    void PlayOneShot(std::string_view msg);
    void PlayOneShotHVoice(std::string_view msg);
    void SetBGM(std::string_view msg);
    void BGMStop();

    void SetBGMVolume(float value);
    void SetSEVolume(float value);
    void SetHVoiceVolume(float value);
    float GetBGMVolume() const;
    float GetSEVolume() const;
    float GetHVoiceVolume() const;
    void LocalLoadSoundSetting();

    /// The music channel plays at `value` (limited to 0..1) without touching the
    /// stored setting; SetBGMVolume undoes it.
    void SetBGMPlaybackVolume(float value);

    // The reserve sources: kept for their interface; they play as the channels do.
    void IncreaseUniquePool(int num);
    void PlayUniqueSE(Engine::GameObject* go, std::string_view msg);
    void PlayUniqueHVoice(std::string_view msg);
    Engine::AudioSource* GetUniqueEmpty();
    void UniqueInit() {}
    void PauseUniqueAudio(Engine::GameObject*) {}
    void UnPauseUniqueAudio(Engine::GameObject*) {}
    void CleanUniqueAudio(Engine::GameObject*) {}

    bool IsInit() const { return isInit; }
    bool HasAudioDic() const { return hasAudioDic; }
    const std::map<std::string, Engine::AudioClip*, std::less<>>& AudioDic() const { return audioDic; }
    Engine::AudioSource* EffectsSource() const { return audioSource; }
    Engine::AudioSource* VoiceSource() const { return audioSourceHVoice; }
    Engine::AudioSource* MusicSource() const { return audioSourceBGM; }

private:
    Engine::AudioClip* Find(std::string_view msg) const;
    void PlayOn(Engine::AudioSource* channel, std::string_view msg);
    void Load(std::string_view folder);

    std::map<std::string, Engine::AudioClip*, std::less<>> audioDic;
    bool hasAudioDic = false;
    Engine::AudioSource* audioSource = nullptr;
    Engine::AudioSource* audioSourceHVoice = nullptr;
    Engine::AudioSource* audioSourceBGM = nullptr;
    bool isInit = false;
    std::vector<Engine::AudioSource*> uniqueList;
};

}  // namespace Tovarin::Nestfall
