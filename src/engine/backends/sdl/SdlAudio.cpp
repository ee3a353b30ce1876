#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 512;
constexpr int kChannelBits = 10;  // the low bits of a voice id name its channel
static_assert((1 << kChannelBits) >= kMaxChannels);

int ToMixVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

// One voice per mixer channel. The mixer frees a channel by itself when its sound
// ends; the table of which voice last started on each channel, checked against
// Mix_Playing, tells whether a voice still sounds without a callback from the
// audio thread.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        bytesPerSecond_ = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        Grow(kFirstChannels);
    }

    ~SdlAudioDevice() override {
        StopPrefetching();
        Mix_HaltChannel(-1);
        for (Clip& clip : clips_) {
            if (clip.Chunk != nullptr) Mix_FreeChunk(clip.Chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ClipId LoadClip(const std::string& path, std::string* error) override {
        Decoded decoded = TakePrefetched(path);
        if (!decoded.Done) decoded = Decode(path);
        Mix_Chunk* chunk = decoded.Chunk;
        if (chunk == nullptr) return Fail(error, decoded.Error);
        const float length = bytesPerSecond_ > 0.0 ? static_cast<float>(chunk->alen / bytesPerSecond_) : 0.0f;
        clips_.push_back(Clip{chunk, length});
        return static_cast<ClipId>(clips_.size() - 1);
    }

    float ClipLength(ClipId clip) const override {
        return Loaded(clip) ? clips_[static_cast<std::size_t>(clip)].Length : 0.0f;
    }

    void UnloadClip(ClipId clip) override {
        if (!Loaded(clip)) return;
        // A chunk must not be freed while a channel still mixes it.
        for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
            if (channels_[ch].Clip == clip && channels_[ch].Voice != 0) Release(static_cast<int>(ch));
        }
        Clip& c = clips_[static_cast<std::size_t>(clip)];
        Mix_FreeChunk(c.Chunk);
        c.Chunk = nullptr;
    }

    VoiceId Play(ClipId clip, float volume, bool loop, int /*source*/) override {
        if (!Loaded(clip)) return 0;
        const int ch = FreeChannel();
        if (ch < 0) return 0;
        // Volume first, so the first samples already come out at the right level.
        Mix_Volume(ch, ToMixVolume(volume));
        if (Mix_PlayChannel(ch, clips_[static_cast<std::size_t>(clip)].Chunk, loop ? -1 : 0) < 0) {
            Log::Warning("Sound not played: {0}", Mix_GetError());
            return 0;
        }
        // The channel is part of the id, so finding a voice costs no lookup table.
        const VoiceId voice = (nextSerial_++ << kChannelBits) | static_cast<VoiceId>(ch);
        channels_[static_cast<std::size_t>(ch)] = Channel{voice, clip};
        return voice;
    }

    void Stop(VoiceId voice) override {
        const int ch = ChannelOf(voice);
        if (ch >= 0) Release(ch);
    }

    bool IsPlaying(VoiceId voice) const override {
        const int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    void SetVolume(VoiceId voice, float volume) override {
        const int ch = ChannelOf(voice);
        if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }

    void Update(float /*realSeconds*/) override {}  // the mixer keeps its own time

#if !defined(__EMSCRIPTEN__)
    void Prefetch(const std::string& path) override {
        {
            const std::lock_guard lock(mutex_);
            if (!ahead_.try_emplace(path).second) return;
            todo_.push_back(path);
            ++waiting_;
            // Two, so that a long piece of music does not hold up the short sounds.
            // SDL's own threads: SDL frees what it keeps for a thread (its error
            // text) only when one of its threads ends.
            while (threads_.size() < 2) {
                SDL_Thread* t = SDL_CreateThread(
                    [](void* self) {
                        static_cast<SdlAudioDevice*>(self)->Work();
                        return 0;
                    },
                    "nf-sounds", this);
                if (t == nullptr) break;  // then loaded where first played, as before
                threads_.push_back(t);
            }
        }
        wake_.notify_one();
    }

    bool Prefetched() const override {
        const std::lock_guard lock(mutex_);
        return waiting_ == 0;
    }
#endif

private:
    struct Decoded {
        Mix_Chunk* Chunk = nullptr;
        std::string Error;  // why it could not be read, when Chunk is nullptr
        bool Done = false;
    };

    // Reads and decodes a file into the device's format, on any thread.
    static Decoded Decode(const std::string& path) {
        Decoded out;
        out.Done = true;
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file == nullptr) {
            out.Error = "file missing or unreadable";
            return out;
        }
        out.Chunk = Mix_LoadWAV_RW(file, 1);
        if (out.Chunk == nullptr) out.Error = Mix_GetError();
        return out;
    }

    // The file as prefetched, once decoded; not Done when it was not prefetched.
    Decoded TakePrefetched(const std::string& path) {
#if !defined(__EMSCRIPTEN__)
        std::unique_lock lock(mutex_);
        auto it = ahead_.find(path);
        if (it == ahead_.end()) return {};
        decoded_.wait(lock, [&] { return it->second.Done; });
        Decoded out = std::move(it->second);
        ahead_.erase(it);
        return out;
#else
        (void)path;
        return {};
#endif
    }

#if !defined(__EMSCRIPTEN__)
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
            if (stop_) return;
            const std::string path = std::move(todo_.front());
            todo_.pop_front();
            lock.unlock();
            Decoded decoded = Decode(path);
            lock.lock();
            ahead_[path] = std::move(decoded);
            --waiting_;
            decoded_.notify_all();
        }
    }
#endif

    // Before the mixer closes: the threads end and what they decoded that no load
    // took is freed.
    void StopPrefetching() {
#if !defined(__EMSCRIPTEN__)
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (SDL_Thread* t : threads_)
            SDL_WaitThread(t, nullptr);
        for (auto& [path, decoded] : ahead_) {
            if (decoded.Chunk != nullptr) Mix_FreeChunk(decoded.Chunk);
        }
        ahead_.clear();
#endif
    }

    struct Clip {
        Mix_Chunk* Chunk = nullptr;
        float Length = 0.0f;
    };
    struct Channel {
        VoiceId Voice = 0;  // last voice started here; 0 when released
        ClipId Clip = -1;
    };

    static ClipId Fail(std::string* error, const std::string& reason) {
        if (error != nullptr) *error = reason;
        return -1;
    }

    bool Loaded(ClipId clip) const {
        return clip >= 0 && static_cast<std::size_t>(clip) < clips_.size() &&
               clips_[static_cast<std::size_t>(clip)].Chunk != nullptr;
    }

    int ChannelOf(VoiceId voice) const {
        const auto ch = static_cast<std::size_t>(voice & ((VoiceId{1} << kChannelBits) - 1));
        return voice != 0 && ch < channels_.size() && channels_[ch].Voice == voice ? static_cast<int>(ch)
                                                                                   : -1;
    }

    void Release(int ch) {
        Mix_HaltChannel(ch);
        channels_[static_cast<std::size_t>(ch)] = Channel{};
    }

    // Only this thread starts channels, so a channel that is not playing stays free
    // until we use it.
    int FreeChannel() {
        for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
            if (Mix_Playing(static_cast<int>(ch)) == 0) return static_cast<int>(ch);
        }
        const int used = static_cast<int>(channels_.size());
        if (used >= kMaxChannels) {
            Log::Warning("Sound not played: all {0} mixer channels are busy", used);
            return -1;
        }
        Grow(std::min(used * 2, kMaxChannels));
        return static_cast<int>(channels_.size()) > used ? used : -1;
    }

    void Grow(int count) {
        const int got = Mix_AllocateChannels(count);
        channels_.resize(static_cast<std::size_t>(got));
    }

    double bytesPerSecond_ = 0.0;
    std::vector<Clip> clips_;  // indexed by ClipId
#if !defined(__EMSCRIPTEN__)
    // Files prefetched, by path: decoded on the threads, waiting to be loaded.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decoded_;
    std::deque<std::string> todo_;
    std::map<std::string, Decoded> ahead_;
    int waiting_ = 0;  // prefetched and not decoded yet
    bool stop_ = false;
    std::vector<SDL_Thread*> threads_;
#endif
    std::vector<Channel> channels_;
    VoiceId nextSerial_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Sound is off: no audio driver ({0})", SDL_GetError());
        return std::make_unique<SilentAudioDevice>();
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Log::Warning("Sound is off: the audio device did not open ({0})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioDevice>();
    }
    // Ogg support; WAV needs no codec. Without it Ogg clips fail to load, each with a line.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning("Ogg sounds cannot be decoded: {0}", Mix_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const SDL_version* mixer = Mix_Linked_Version();
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: {0}, {1} Hz, {2} channels, {3}-bit (SDL_mixer {4}.{5}.{6})",
              driver != nullptr ? driver : "?", frequency, channels, SDL_AUDIO_BITSIZE(format),
              static_cast<int>(mixer->major), static_cast<int>(mixer->minor), static_cast<int>(mixer->patch));
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace Engine
