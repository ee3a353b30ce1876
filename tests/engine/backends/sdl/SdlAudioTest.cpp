// The SDL2_mixer device, run on SDL's dummy audio driver (it mixes in real time
// without a sound card), and its silent fallback when no driver opens.
#include "engine/backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Ogg.h"
#include "engine/audio/AudioAssets.h"
#include "engine/base/Log.h"

using namespace Engine;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // CI sets it; a run by hand may not
        assets.Wav("blip.wav", 0.05);
        assets.Wav("tone.wav", 2.0, 22050, 1);
    }

    ClipId Load(AudioDevice& device, const std::string& name) {
        std::string error;
        const ClipId clip = device.LoadClip(assets.Full(name), &error);
        EXPECT_GE(clip, 0) << error;
        return clip;
    }

    // 1.5 s of a tone as Ogg Vorbis, encoded as the asset generator does.
    void WriteSong(const char* name) {
        std::vector<float> tone(static_cast<std::size_t>(44100 * 1.5));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
        const std::vector<std::uint8_t> ogg = Tovarin::Nestfall::AssetGen::EncodeOgg(tone, 44100);
        assets.Bytes(name, {ogg.begin(), ogg.end()});
    }

    // Polls the device (it keeps its own time) until the voice ends or time runs out.
    static bool EndsWithin(AudioDevice& device, VoiceId voice, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            device.Update(0.01f);
            if (!device.IsPlaying(voice)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TestSupport::AudioAssets assets;
    LogCapture log;
};

TEST_F(SdlAudioTest, OpensOnTheDummyDriverAndOverlapsMoreVoicesThanItFirstHasChannels) {
    auto device = CreateSdlAudioDevice();
    EXPECT_FALSE(log.HasContaining(LogLevel::Warning, "Sound is off"));
    const ClipId tone = Load(*device, "tone.wav");
    EXPECT_NEAR(device->ClipLength(tone), 2.0f, 0.01f) << "converted to the device's format";

    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(device->Play(tone, 0.1f * (i % 10), false, 1));
    for (VoiceId v : voices) {
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(device->IsPlaying(v));
    }
    device->Stop(voices[5]);
    EXPECT_FALSE(device->IsPlaying(voices[5]));
    EXPECT_TRUE(device->IsPlaying(voices[6]));
    device->SetVolume(voices[6], 0.3f);

    // A channel freed by a stop is reused; the old voice stays ended.
    const VoiceId reuse = device->Play(tone, 1.0f, false, 2);
    EXPECT_TRUE(device->IsPlaying(reuse));
    EXPECT_FALSE(device->IsPlaying(voices[5]));

    device->UnloadClip(tone);
    EXPECT_FALSE(device->IsPlaying(voices[0])) << "a freed clip's voices stop first";
    EXPECT_EQ(device->Play(tone, 1.0f, false, 1), 0u);
}

TEST_F(SdlAudioTest, AShortSoundEndsByItselfAndALoopDoesNot) {
    auto device = CreateSdlAudioDevice();
    const ClipId blip = Load(*device, "blip.wav");
    const VoiceId once = device->Play(blip, 1.0f, false, 1);
    const VoiceId loop = device->Play(blip, 1.0f, true, 1);
    ASSERT_TRUE(device->IsPlaying(once));
    EXPECT_TRUE(EndsWithin(*device, once, std::chrono::seconds(3)));
    EXPECT_TRUE(device->IsPlaying(loop)) << "a loop outlasts its 50 ms";
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));
}

// Music and voices ship as Ogg Vorbis from the asset generator: SDL_mixer plays them
// at their full length.
TEST_F(SdlAudioTest, PlaysTheGeneratorsOggFilesAtTheirFullLength) {
    WriteSong("song.ogg");
    auto device = CreateSdlAudioDevice();
    const ClipId clip = Load(*device, "song.ogg");
    EXPECT_NEAR(device->ClipLength(clip), 1.5f, 0.01f);
    const VoiceId voice = device->Play(clip, 1.0f, false, 1);
    EXPECT_TRUE(device->IsPlaying(voice));
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesAreRefused) {
    auto device = CreateSdlAudioDevice();
    assets.Text("broken.wav", "RIFF....WAVE but nothing else of a sound");
    for (const char* name : {"missing.wav", "broken.wav"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(device->LoadClip(assets.Full(name), &error), -1);
        EXPECT_FALSE(error.empty());
    }
}

// Decoded on the device's threads while frames go on: a load then takes the clip
// as it would have read it, errors included.
TEST_F(SdlAudioTest, PrefetchedFilesLoadAsTheyWouldHaveAndErrorsStayTheirs) {
    WriteSong("song.ogg");
    assets.Text("broken.wav", "RIFF....WAVE but nothing else of a sound");
    auto device = CreateSdlAudioDevice();
    for (const char* name : {"song.ogg", "tone.wav", "missing.wav", "broken.wav", "song.ogg"})
        device->Prefetch(assets.Full(name));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!device->Prefetched() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(device->Prefetched());

    const ClipId song = Load(*device, "song.ogg");
    EXPECT_NEAR(device->ClipLength(song), 1.5f, 0.01f);
    EXPECT_NEAR(device->ClipLength(Load(*device, "tone.wav")), 2.0f, 0.01f);
    EXPECT_NE(Load(*device, "song.ogg"), song) << "taken once; a second load reads the file again";
    std::string error;
    EXPECT_EQ(device->LoadClip(assets.Full("missing.wav"), &error), -1);
    EXPECT_EQ(error, "file missing or unreadable");
    error.clear();
    EXPECT_EQ(device->LoadClip(assets.Full("broken.wav"), &error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(device->IsPlaying(device->Play(song, 1.0f, false, 1)));

    // A load that comes before the decoding is done waits for it; a device that
    // goes with decodes in flight or not taken frees them.
    device->Prefetch(assets.Full("tone.wav"));
    EXPECT_NEAR(device->ClipLength(Load(*device, "tone.wav")), 2.0f, 0.01f);
    for (const char* name : {"song.ogg", "tone.wav", "blip.wav"})
        device->Prefetch(assets.Full(name));
    device.reset();
}

TEST_F(SdlAudioTest, WithoutADriverTheGameGoesOnWithASilentDeviceThatKeepsTime) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto device = CreateSdlAudioDevice();
    if (saved != nullptr) {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }

    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Sound is off"));
    const ClipId tone = Load(*device, "tone.wav");
    EXPECT_NEAR(device->ClipLength(tone), 2.0f, 1e-4);
    std::string error;
    EXPECT_EQ(device->LoadClip(assets.Full("missing.wav"), &error), -1) << "files are still checked";

    const VoiceId voice = device->Play(tone, 1.0f, false, 1);
    device->Update(1.5f);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Update(0.6f);
    EXPECT_FALSE(device->IsPlaying(voice)) << "ends after the clip's length";
}

}  // namespace
