// The shared services through the real game scene: the audio manager's channels
// and volumes, the next-egg choice, and the progress store's fresh values.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "game/GameHarness.h"
#include "ui/NextUI.h"

using namespace GameTest;

namespace {

// Drives a running game scene through GameHarness and checks what the audio manager, the save
// store and the egg chooser report. The Services fixture first runs the scene until the game
// manager is initialised, so its tests start from a game that has already stored its first values.
// Audio tests give orders through audio() and check the effect on h.Audio(), the record of what
// was played. The NextEgg tests build their own harness and watch the machine's repeat counter as
// they ask for one egg after another.
struct Services : ::testing::Test {
    GameHarness h;
    AudioManager& audio() { return *AudioManager::Instance(); }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-started game.
        ASSERT_TRUE(h.RunUntil([&] { return h.Gm().IsInit(); }, 300));
    }
};

TEST_F(Services, AFreshStoreReadsDefaultsAndTheFirstInitStoresFullVolumes) {
    Database& db = h.Db();
    for (int k = 0; k < kEggKindCount; ++k) {
        EXPECT_EQ(db.GetEggCount(static_cast<EnumEgg>(k)), 0);
        EXPECT_EQ(db.GetEggMergeCount(static_cast<EnumEgg>(k)), 0);
    }
    EXPECT_EQ(db.GetBestScore(), 0);
    EXPECT_EQ(db.GetEquipClothes(), 0);
    EXPECT_FALSE(db.GetAllClear());
    EXPECT_FALSE(db.GetCheatClear());
    Engine::Prefs& prefs = h.Ctx().GetPrefs();
    // HasKey proves that the value was really written. The fallback of -1 can't pass for a full
    // volume either, so a key that is absent fails both checks.
    for (const char* key : {"BGMVolume", "SEVolume", "HVoiceVolume"}) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        EXPECT_FLOAT_EQ(prefs.GetFloat(key, -1), 1.0f) << key;
    }
    EXPECT_FLOAT_EQ(audio().GetSEVolume(), 1.0f);
}

TEST_F(Services, TheClipTableHoldsBothFoldersAndASecondInitDoesNothing) {
    AudioManager& a = audio();
    ASSERT_TRUE(a.IsInit());
    for (const char* key :
         {"Merge", "Birth", "Impact", "BGM_Main", "BGM_GameOver", "Sound_Skip", "Sound_CommonButtonClick",
          "Sound_InGameMenuOn", "Sound_StampClear", "Sound_StampCheat", "Sound_Retry"}) {
        EXPECT_EQ(a.AudioDic().count(key), 1u) << key;
    }
    // 0.4 differs from the 1.0 that the first init leaves, so an init that set the volume again
    // would show in the last check.
    a.SetSEVolume(0.4f);
    // Capturing begins after start-up, so the Info count covers the second init alone.
    Engine::LogCapture log;
    Engine::Routine again = a.InitRoutine();
    a.StartRoutine(std::move(again));
    h.Frames(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 0u) << "logs nothing, reloads nothing";
    EXPECT_FLOAT_EQ(a.GetSEVolume(), 0.4f);
}

TEST_F(Services, VolumesAreLimitedOnTheChannelButStoredAsGiven) {
    AudioManager& a = audio();
    // The two sides part here: 1.5 is read back from the channel as 1.0 while the prefs hold 1.5.
    // At the lower end -0.2 is read back as 0.0.
    a.SetBGMVolume(1.5f);
    EXPECT_FLOAT_EQ(a.GetBGMVolume(), 1.0f);
    EXPECT_FLOAT_EQ(h.Ctx().GetPrefs().GetFloat("BGMVolume", 0), 1.5f);
    a.SetSEVolume(-0.2f);
    EXPECT_FLOAT_EQ(a.GetSEVolume(), 0.0f);
    a.SetHVoiceVolume(0.25f);
    a.PlayOneShotHVoice("Voice_Yay");
    // Must be fatal, as back() on an empty list is undefined.
    ASSERT_FALSE(h.Audio().Played().empty());
    EXPECT_FLOAT_EQ(h.Audio().Played().back().Volume, 0.25f) << "one-shots play at the channel's volume";
}

TEST_F(Services, MusicDoesNotRestartTheClipThatPlays) {
    AudioManager& a = audio();
    a.SetBGM("BGM_Main");
    h.Frames(1);
    // Forgets the first start but leaves the music running, so a count of 0 below means that the
    // second SetBGM started nothing.
    h.Audio().Clear();
    a.SetBGM("BGM_Main");
    h.Frames(10);
    EXPECT_EQ(h.Audio().CountPlayed("BGM_Main"), 0) << "goes on from where it is";
    EXPECT_TRUE(h.Audio().IsClipPlaying("BGM_Main"));
    a.BGMStop();
    EXPECT_FALSE(h.Audio().IsClipPlaying("BGM_Main"));
    a.SetBGM("BGM_Main");
    EXPECT_EQ(h.Audio().CountPlayed("BGM_Main"), 1) << "after a stop it starts again";
    ASSERT_FALSE(h.Audio().Played().empty());
    EXPECT_TRUE(h.Audio().Played().back().Loop);
}

TEST_F(Services, OneShotsOverlapAndAMissingKeyIsReported) {
    AudioManager& a = audio();
    h.Audio().Clear();
    a.PlayOneShotHVoice("Voice_Yay");
    a.PlayOneShotHVoice("Voice_Wow");
    a.PlayOneShot("Merge");
    int playing = 0;
    // Other sounds of the scene may be in this list, so only the three names started above are
    // counted.
    for (const auto& s : h.Audio().Playing()) {
        playing += (s.ClipName == "Voice_Yay" || s.ClipName == "Voice_Wow" || s.ClipName == "Merge") ? 1 : 0;
    }
    EXPECT_EQ(playing, 3) << "a new sound never cuts one off";
    Engine::LogCapture log;
    a.PlayOneShot("NoSuchSound");
    a.SetBGM("NoSuchMusic");
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "Key : NoSuchSound 오디오소스가 없음 (no sound of that name)"));
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "Key : NoSuchMusic 오디오소스가 없음 (no sound of that name)"));
}

TEST(NextEgg, FreshPicksAreSmallKindsAndRepeatsStopAfterThree) {
    GameHarness h(11);
    ASSERT_TRUE(h.RunUntil([&] { return h.Gm().IsInit(); }, 300));
    EggMachine& m = h.Eggs();
    m.Retry();
    std::map<int, int> forcedRunLengths;
    int forced = 0;
    int eligible = 0;
    EnumEgg previous = m.GetNextEggType();
    for (int i = 0; i < 20000; ++i) {
        // Read before the choice, because SetNextEggType changes the counter: 0 after a fresh
        // pick, then 1, 2, 3 for forced repeats, then 0 again.
        const int counterBefore = m.SameEggCounter();
        m.SetNextEggType();
        const EnumEgg next = m.NextEggType;
        ASSERT_LE(static_cast<int>(next), 4) << "fresh picks stay within Egg_0..Egg_4";
        ASSERT_LE(m.SameEggCounter(), 3);
        if (counterBefore == 3) {
            ASSERT_EQ(m.SameEggCounter(), 0) << "the fourth choice after a fresh pick is fresh";
        } else {
            // Choices made at counter 3 can't be forced and stay out of the share. With a chance
            // of one third, about 500 of the 20000 start at 3, leaving some 19500 eligible and
            // 6500 forced.
            ++eligible;
            if (m.SameEggCounter() > 0) {
                ++forced;
                ASSERT_EQ(next, previous) << "a forced repeat is the last kind";
            }
        }
        ++forcedRunLengths[m.SameEggCounter()];
        previous = next;
    }
    const double share = static_cast<double>(forced) / eligible;
    EXPECT_NEAR(share, 1.0 / 3.0, 0.02) << "a repeat is forced one time in three";
    // operator[] gives 0 for a counter value that never came up, so this fails cleanly if no run
    // reached three.
    EXPECT_GT(forcedRunLengths[3], 0) << "three repeats in a row do happen";
}

TEST(NextEgg, AfterRetryTheFirstEggIsFreshAndMelsaGivesOnlyTheSmallest) {
    GameHarness h(5);
    h.SkipIntro();
    h.Eggs().Retry();
    // Retry leaves Egg10 as a placeholder, and GetNextEggType makes the real choice when asked.
    EXPECT_EQ(h.Eggs().NextEggType, EnumEgg::Egg10) << "not chosen yet";
    const EnumEgg first = h.Eggs().GetNextEggType();
    EXPECT_LE(static_cast<int>(first), 4);
    EXPECT_EQ(h.Eggs().SameEggCounter(), 0);

    GameManager::SetGameMode(EnumGameMode::Melsa);
    // Ordinary picks range over five kinds, so fifty smallest eggs in a row can't reasonably be
    // luck.
    for (int i = 0; i < 50; ++i) {
        h.Eggs().SetNextEggType();
        ASSERT_EQ(h.Eggs().NextEggType, EnumEgg::Egg0);
    }
    h.Gm().SetNowEgg();
    EXPECT_EQ(h.Gm().NowEgg->EggType, EnumEgg::Egg0);
    EXPECT_TRUE(h.Ui().NextUI->NextEggs.Egg0->ActiveSelf()) << "the panel shows Egg_0";
}

}  // namespace
