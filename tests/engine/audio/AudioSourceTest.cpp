/*
 * Tests clip loading, the starting and stopping of sources, and the record kept by the recording
 * audio device. The fixture writes small tones into a scratch folder and points the context's
 * resources at it; sources then start sounds on a device that notes them in a list, which the
 * tests read through Rec(). Time moves by h.Frames, so a half-second clip lasts 30 frames. Several
 * tests index that list: entries stand in the order the sounds were started, until Clear empties
 * it.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

// Frames run at the headless default of 60 per second.
constexpr int kFps = 60;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset folder sits inside the scratch folder, so a file can lie just outside it.
        h.Ctx().GetResources().SetAssetRoot(assets.Full("assets"));
        Wav("Audio/SE/Short.wav", 0.5);
        Wav("Audio/SE/Long.wav", 2.0);
        Wav("Audio/BGM/Loop.wav", 1.0);
    }

    void Wav(const std::string& relative, double seconds) { assets.Wav("assets/" + relative, seconds); }
    // A failed load is reported here but the test goes on with a null clip, so tests that use the
    // clip directly assert on it as well.
    AudioClip* Clip(const std::string& relative) {
        AudioClip* clip = LoadAudioClip(h.Ctx(), relative);
        EXPECT_NE(clip, nullptr) << relative;
        return clip;
    }
    // The default argument turns PlayOnAwake off. A caller that passes its own def replaces the
    // whole default and has to turn it off again if the source should start silent.
    AudioSource* NewSource(const std::string& name, AudioSourceDef def = {.PlayOnAwake = false}) {
        return h.Ctx().CreateGameObject(name)->AddComponent<AudioSource>(def);
    }
    RecordingAudioDevice& Rec() { return h.platform.Recorder(); }

    // Members are destroyed in reverse order, so the harness with its context goes before the
    // folder its clips were read from.
    TestSupport::AudioAssets assets;
    TestSupport::Harness h;
    LogCapture log;
};

// ----------------------------------------------------------------- clips

TEST_F(AudioTest, ClipLoadsOncePerContextWhateverTheSpelling) {
    AudioClip* clip = Clip("Audio/SE/Short.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Short");
    EXPECT_EQ(clip->Path(), "Audio/SE/Short.wav");
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4);
    EXPECT_EQ(LoadAudioClip(h.Ctx(), "Audio/SE/Short.wav"), clip);
    EXPECT_EQ(LoadAudioClip(h.Ctx(), "Audio/SE/Short"), clip) << "the extension may be left out";
    EXPECT_EQ(LoadAudioClip(h.Ctx(), "Audio//SE/./Short.wav"), clip);
    // Every spelling above led to the same clip, so the device was asked to load it once.
    EXPECT_EQ(Rec().LoadedClipCount(), 1);

    NewSource("S")->Play();  // no clip: nothing
    AudioSource* s = NewSource("T", {.Clip = clip, .Loop = true, .PlayOnAwake = false});
    s->Play();
    ASSERT_EQ(Rec().PlayingCount(), 1);
    // The platform, and with it the recorder, outlives the context, which is why the counts can
    // still be read. The clip and source pointers from above must not be used after this.
    h.context.reset();
    EXPECT_EQ(Rec().PlayingCount(), 0) << "the context's end stops its sounds";
    EXPECT_EQ(Rec().LoadedClipCount(), 0) << "and frees its clips on the device";

    h.context = std::make_unique<Context>(h.platform);
    // The asset root belongs to the context's resources, so a new context needs it set again
    // before it can load.
    h.Ctx().GetResources().SetAssetRoot(assets.Full("assets"));
    AudioClip* again = Clip("Audio/SE/Short");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Rec().LoadedClipCount(), 1);
}

TEST_F(AudioTest, FolderLoadsSoundFilesInNaturalOrderAndSkipsBrokenOnes) {
    Wav("Audio/Mix/Egg_10.wav", 0.1);
    Wav("Audio/Mix/Egg_2.wav", 0.1);
    Wav("Audio/Mix/Sub/Deep.wav", 0.1);
    // The extension makes this file a candidate, so it is tried, fails and costs an error line,
    // while the .txt file next to it is not considered at all.
    assets.Text("assets/Audio/Mix/broken.wav", "this is not a sound at all");
    assets.Text("assets/Audio/Mix/notes.txt", "not listed");

    const std::vector<AudioClip*> clips = LoadAllAudioClips(h.Ctx(), "Audio/Mix");
    std::vector<std::string> names;
    for (AudioClip* c : clips)
        names.push_back(c->Name());
    // Numbers in names compare by value, so 2 comes before 10, where plain text order would put
    // "Egg_10" first. The file in the subfolder follows those of the folder itself.
    EXPECT_EQ(names, (std::vector<std::string>{"Egg_2", "Egg_10", "Deep"}));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Audio/Mix/broken.wav")) << "one line per bad file";
    EXPECT_EQ(LoadAudioClip(h.Ctx(), "Audio/Mix/Egg_10.wav"), clips[1]) << "shared with single loads";

    // A missing folder is milder than a broken file: an empty list and a warning, not an error.
    EXPECT_TRUE(LoadAllAudioClips(h.Ctx(), "Audio/None").empty());
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Audio/None"));
}

TEST_F(AudioTest, BadClipPathsGiveAnErrorLineAndNoClip) {
    assets.Wav("outside.wav", 0.5);  // a real sound, just outside the asset folder
    assets.Text("assets/Audio/SE/Text.wav", "plain text in a .wav");
    // The link itself lies inside the asset folder and only its target is outside, so a check of
    // the path text alone would let it through.
    std::filesystem::create_symlink(assets.Full("outside.wav"), assets.Full("assets/Audio/Link.wav"));
    struct Case {
        const char* path;
        const char* fragment;  // expected in the error line
    };
    const std::vector<Case> cases = {
        {"Audio/SE/Missing.wav", "Missing.wav"}, {"Audio/SE/Missing", "Missing"},
        {"Audio/SE/Text.wav", "Text.wav"},       {"../outside.wav", "refused"},
        {"Audio/../../outside.wav", "refused"},  {"Audio/Link.wav", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so a line left by an earlier path cannot satisfy the check for
        // this one.
        log.Clear();
        EXPECT_EQ(LoadAudioClip(h.Ctx(), c.path), nullptr);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.fragment));
    }
    const std::string absolute = assets.Full("outside.wav");
    EXPECT_EQ(LoadAudioClip(h.Ctx(), absolute), nullptr) << "absolute paths are refused";
    // None of the refused or unreadable files got as far as the device.
    EXPECT_EQ(Rec().LoadedClipCount(), 0);
}

// ----------------------------------------------------------------- sources

TEST_F(AudioTest, OneShotsOverlapEachWithItsOwnVolume) {
    AudioClip* shortClip = Clip("Audio/SE/Short.wav");
    AudioClip* longClip = Clip("Audio/SE/Long.wav");
    AudioSource* effects = NewSource("Effects", {.Volume = 0.8f, .PlayOnAwake = false});
    AudioSource* voice = NewSource("Voice");

    effects->PlayOneShot(shortClip);
    effects->PlayOneShot(shortClip, 0.5f);
    voice->PlayOneShot(longClip);
    // 15 frames, so the half-second one-shots are only halfway through when the next one starts.
    h.Frames(kFps / 4);
    effects->PlayOneShot(shortClip);  // a quarter second later, on top of the others

    const auto& played = Rec().Played();
    ASSERT_EQ(played.size(), 4u);
    // Source volume times the scale of the call: 0.8 * 1, 0.8 * 0.5, 1 * 1 and 0.8 * 1.
    const std::vector<float> volumes = {0.8f, 0.4f, 1.0f, 0.8f};
    const std::vector<int> sources = {effects->SourceId(), effects->SourceId(), voice->SourceId(),
                                      effects->SourceId()};
    for (std::size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(played[i].Volume, volumes[i]);
        EXPECT_EQ(played[i].Source, sources[i]);
        EXPECT_FALSE(played[i].Loop);
        EXPECT_TRUE(played[i].Playing) << "no sound cuts another off";
    }
    EXPECT_NE(effects->SourceId(), voice->SourceId());
    EXPECT_EQ(played[0].ClipName, "Short");
    EXPECT_EQ(played[3].StartFrame, kFps / 4);
    EXPECT_EQ(effects->OneShotsPlaying(), 3);
    EXPECT_FALSE(effects->IsPlaying()) << "one-shots are not the main clip";

    // Now at frame 31. The sounds started at frame 0 ended at 30, the one from frame 15 runs until
    // 45, and the long clip until 120.
    h.Frames(kFps / 4 + 1);  // the first two have run their half second
    EXPECT_FALSE(Rec().Played()[0].Playing);
    EXPECT_FALSE(Rec().Played()[1].Playing);
    EXPECT_TRUE(Rec().Played()[3].Playing);
    EXPECT_EQ(effects->OneShotsPlaying(), 1);
    EXPECT_TRUE(Rec().IsClipPlaying("Long"));
}

TEST_F(AudioTest, PlayRestartsTheMainClipAndLeavesOneShotsAlone) {
    AudioSource* music = NewSource("Music", {.Clip = Clip("Audio/SE/Long.wav"), .PlayOnAwake = false});
    music->Play();
    h.Frames(30);
    music->PlayOneShot(Clip("Audio/SE/Short.wav"));
    music->Play();

    const auto& played = Rec().Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_FALSE(played[0].Playing) << "the first start was cut for the restart";
    EXPECT_TRUE(played[1].Playing) << "the one-shot plays on";
    EXPECT_EQ(played[2].ClipName, "Long");
    EXPECT_EQ(played[2].StartFrame, 30);
    EXPECT_TRUE(music->IsPlaying());

    // The restart runs the whole length again from frame 30.
    h.Frames(kFps * 2 - 1);
    // Frame 149, one short of the end at 30 + 120 = 150; two more frames pass it. If the first
    // start's end had been kept, the clip would have stopped at frame 120.
    EXPECT_TRUE(music->IsPlaying());
    h.Frames(2);
    EXPECT_FALSE(music->IsPlaying());

    music->Play();
    // Setting a clip does not start it, so nothing at all is playing afterwards.
    music->SetClip(Clip("Audio/BGM/Loop.wav"));
    EXPECT_FALSE(music->IsPlaying()) << "a new clip stops the old one";
    EXPECT_EQ(Rec().Playing().size(), 0u);
}

TEST_F(AudioTest, StopEndsTheMainClipAndOneShotsOfThatSourceOnly) {
    AudioClip* shortClip = Clip("Audio/SE/Short.wav");
    AudioSource* a = NewSource("A", {.Clip = Clip("Audio/BGM/Loop.wav"), .Loop = true, .PlayOnAwake = false});
    AudioSource* b = NewSource("B");
    a->Play();
    a->PlayOneShot(shortClip);
    a->PlayOneShot(shortClip);
    b->PlayOneShot(shortClip);
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(a->OneShotsPlaying(), 0);
    // Three sounds of source a are gone, its loop and two one-shots. The same short clip started
    // by b goes on, so stopping works by source and not by clip.
    const auto playing = Rec().Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].Source, b->SourceId());

    a->Play();
    EXPECT_TRUE(a->IsPlaying()) << "a stopped source plays again";
}

TEST_F(AudioTest, LoopingOutlastsItsLengthOnRealTimeAndAOneOffEnds) {
    // Sounds keep real time: a paused game does not hold them.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        // Empties the record for the second pass, so that index 1 below is again the looping sound
        // of this pass.
        Rec().Clear();
        h.Ctx().GetTime().SetTimeScale(timeScale);
        AudioSource* once = NewSource("Once", {.Clip = Clip("Audio/SE/Short.wav"), .PlayOnAwake = false});
        AudioSource* loop =
            NewSource("Loop", {.Clip = Clip("Audio/SE/Short.wav"), .Loop = true, .PlayOnAwake = false});
        once->Play();
        loop->Play();
        // Frame 29 of 30: the sound must still be playing here and be over after one more frame,
        // which fixes its end to the exact frame at both time scales.
        h.Frames(kFps / 2 - 1);
        EXPECT_TRUE(once->IsPlaying());
        h.Frames(1);
        EXPECT_FALSE(once->IsPlaying()) << "ends once its half second is over";
        // Three seconds are six times the clip's length, so a sound still playing has really
        // looped.
        h.Frames(kFps * 3);
        EXPECT_TRUE(loop->IsPlaying());
        EXPECT_TRUE(Rec().Played()[1].Loop);
        // Clearing the record does not stop sounds, so the loop is ended here before the next
        // pass.
        loop->Stop();
    }
}

TEST_F(AudioTest, VolumeIsLimitedToZeroToOneAndReachesWhatPlays) {
    AudioSource* s = NewSource("S");
    // NaN compares false with every number, so a limit made of plain comparisons can let it
    // through; here it must become 0.
    const std::vector<std::pair<float, float>> cases = {
        {-0.2f, 0.0f}, {1.5f, 1.0f}, {0.35f, 0.35f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : cases) {
        s->SetVolume(given);
        EXPECT_FLOAT_EQ(s->Volume(), kept) << given;
    }
    // The limit holds for a volume given in the def too, not just for SetVolume.
    EXPECT_FLOAT_EQ(NewSource("D", {.Volume = 3.0f, .PlayOnAwake = false})->Volume(), 1.0f);

    s->SetClip(Clip("Audio/SE/Long.wav"));
    s->SetVolume(1.0f);
    s->Play();
    s->PlayOneShot(Clip("Audio/SE/Short.wav"), 0.5f);
    // Volume keeps the level at the start and CurrentVolume follows the source. The one-shot
    // started at 1 * 0.5 = 0.5 and now sounds at 0.6 * 0.5 = 0.3.
    s->SetVolume(0.6f);
    s->PlayOneShot(Clip("Audio/SE/Short.wav"), 2.0f);
    const auto& played = Rec().Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_FLOAT_EQ(played[0].CurrentVolume, 0.6f) << "the main clip follows the change";
    EXPECT_FLOAT_EQ(played[1].Volume, 0.5f);
    EXPECT_FLOAT_EQ(played[1].CurrentVolume, 0.3f) << "a one-shot keeps its scale";
    EXPECT_FLOAT_EQ(played[2].Volume, 1.0f) << "0.6 * 2 is limited to 1";
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    AudioClip* loopClip = Clip("Audio/BGM/Loop.wav");
    AudioClip* shortClip = Clip("Audio/SE/Short.wav");
    struct Case {
        const char* name;
        std::function<void(Context&, AudioSource&)> act;
    };
    // Each entry ends the source in another way: through its object, the component itself, its
    // parent, or the destruction of either object or component.
    const std::vector<Case> cases = {
        {"object deactivated", [](Context&, AudioSource& s) { s.GetGameObject().SetActive(false); }},
        {"component disabled", [](Context&, AudioSource& s) { s.SetEnabled(false); }},
        {"parent deactivated",
         [](Context&, AudioSource& s) { s.GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"object destroyed", [](Context& c, AudioSource& s) { c.Destroy(&s.GetGameObject()); }},
        {"component destroyed", [](Context& c, AudioSource& s) { c.Destroy(&s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = h.Ctx().CreateGameObject("Parent");
        GameObject* child = h.Ctx().CreateGameObject("Child", &parent->GetTransform());
        auto* s = child->AddComponent<AudioSource>(
            AudioSourceDef{.Clip = loopClip, .Loop = true, .PlayOnAwake = false});
        s->Play();
        s->PlayOneShot(shortClip);
        // One loop and one one-shot. This also proves that the previous case left no sound behind.
        ASSERT_EQ(Rec().PlayingCount(), 2);
        c.act(h.Ctx(), *s);
        // A frame runs before the check, so the sounds need to be gone by the next frame, not at
        // the moment of the call.
        h.Frames(1);
        EXPECT_EQ(Rec().PlayingCount(), 0);
        // Takes the child with it where that still exists, so the next case starts from an empty
        // scene.
        h.Ctx().Destroy(parent);
        h.Frames(1);
    }

    AudioSource* off = NewSource("Off", {.Clip = loopClip, .PlayOnAwake = false});
    off->GetGameObject().SetActive(false);
    Rec().Clear();
    // Cleared so that the count below comes from the two calls alone, one warning for each.
    log.Clear();
    off->Play();
    off->PlayOneShot(shortClip);
    EXPECT_TRUE(Rec().Played().empty()) << "an inactive source plays nothing";
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWheneverTheSourceIsEnabled) {
    AudioClip* loopClip = Clip("Audio/BGM/Loop.wav");
    // This def leaves PlayOnAwake at its default, which is on, and Play is not called anywhere in
    // the test.
    AudioSource* s = NewSource("Auto", {.Clip = loopClip, .Loop = true});
    EXPECT_TRUE(s->IsPlaying());
    s->GetGameObject().SetActive(false);
    s->GetGameObject().SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // One start from adding the component and one from the reactivation, which begins the clip
    // anew and does not resume the old sound.
    EXPECT_EQ(Rec().CountPlayed("Loop"), 2);

    AudioSource* reserve = NewSource("Reserve", {.Clip = loopClip, .PlayOnAwake = false});
    EXPECT_FALSE(reserve->IsPlaying());
    EXPECT_EQ(Rec().CountPlayed("Loop"), 2);
}

// ----------------------------------------------------------------- the record

TEST_F(AudioTest, RecordClearsWithoutLosingTrackOfWhatStillPlays) {
    AudioSource* music =
        NewSource("Music", {.Clip = Clip("Audio/BGM/Loop.wav"), .Loop = true, .PlayOnAwake = false});
    h.Frames(3);
    music->Play();
    EXPECT_EQ(Rec().Played()[0].StartFrame, 3);
    // Three frames at 60 per second are 0.05 s.
    EXPECT_NEAR(Rec().Played()[0].StartTime, 3.0 / kFps, 1e-6);
    EXPECT_NE(Rec().Played()[0].ClipPath.find("Loop.wav"), std::string::npos);

    // Clear drops the history but not the sounds. The loop can still be found through Playing, and
    // volume changes and Stop still reach it.
    Rec().Clear();
    EXPECT_TRUE(Rec().Played().empty());
    ASSERT_EQ(Rec().Playing().size(), 1u);
    EXPECT_TRUE(Rec().IsClipPlaying("Loop"));
    music->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Rec().Playing()[0].CurrentVolume, 0.5f);
    music->Stop();
    EXPECT_TRUE(Rec().Playing().empty());

    // With recording off a start leaves no entry in Played, yet the device goes on tracking the
    // sound, so IsPlaying keeps giving the right answer.
    Rec().SetRecording(false);
    music->Play();
    EXPECT_TRUE(Rec().Played().empty());
    EXPECT_TRUE(music->IsPlaying()) << "time is kept even when nothing is written down";
}

}  // namespace
