// Tampered save values: each one outside its domain reads as its default, with one
// warning naming the key, and play goes on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

// Puts values straight into the prefs, loads the game scene on top of them and reads them back
// through the getters of the audio manager and the database. The first test walks a table of bad
// values and expects the default plus a single warning for each. The second stores values at the
// limits and expects them unchanged and without a warning. In both, the writes must come before
// LoadScene, so that the game starts up on them.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadValue {
    const char* key;
    // A function rather than a value, because cases store floats, ints and even a string under a
    // key that is read as another type.
    std::function<void(Engine::Prefs&)> write;
    // Returns float so that volumes and counts share one column; the defaults in use, 0 and 1, are
    // exact in float.
    std::function<float(GameHarness&)> read;  // what the game makes of it
    float expected;                           // the key's default
};

// The harness parameter is unused and only makes these three fit BadValue::read.
float Music(GameHarness&) { return AudioManager::Instance()->GetBGMVolume(); }
float Effects(GameHarness&) { return AudioManager::Instance()->GetSEVolume(); }
float Voice(GameHarness&) { return AudioManager::Instance()->GetHVoiceVolume(); }

TEST(SaveValues, AValueOutsideItsDomainReadsAsItsDefaultWithOneWarning) {
    // Covers NaN, both infinities, finite values past either end, and entries of the wrong type.
    // EquipClothes is tried on both sides of its range, with -1 and 9.
    const BadValue cases[] = {
        {"BGMVolume", [](Engine::Prefs& p) { p.SetFloat("BGMVolume", std::nanf("")); }, Music, 1.0f},
        {"BGMVolume", [](Engine::Prefs& p) { p.SetFloat("BGMVolume", -kInf); }, Music, 1.0f},
        {"BGMVolume", [](Engine::Prefs& p) { p.SetFloat("BGMVolume", -0.5f); }, Music, 1.0f},
        {"SEVolume", [](Engine::Prefs& p) { p.SetFloat("SEVolume", 1e30f); }, Effects, 1.0f},
        {"SEVolume", [](Engine::Prefs& p) { p.SetFloat("SEVolume", kInf); }, Effects, 1.0f},
        {"HVoiceVolume", [](Engine::Prefs& p) { p.SetString("HVoiceVolume", "loud"); }, Voice, 1.0f},
        {"Egg_3", [](Engine::Prefs& p) { p.SetInt("Egg_3", -2147483597); },
         [](GameHarness& h) { return static_cast<float>(h.Db().GetEggCount(EnumEgg::Egg3)); }, 0.0f},
        {"Merge_Egg_5", [](Engine::Prefs& p) { p.SetInt("Merge_Egg_5", 123456); },
         [](GameHarness& h) { return static_cast<float>(h.Db().GetEggMergeCount(EnumEgg::Egg5)); }, 0.0f},
        {"Egg_1", [](Engine::Prefs& p) { p.SetFloat("Egg_1", 3.5f); },
         [](GameHarness& h) { return static_cast<float>(h.Db().GetEggCount(EnumEgg::Egg1)); }, 0.0f},
        {"BestScore", [](Engine::Prefs& p) { p.SetInt("BestScore", INT_MIN); },
         [](GameHarness& h) { return static_cast<float>(h.Db().GetBestScore()); }, 0.0f},
        {"EquipClothes", [](Engine::Prefs& p) { p.SetInt("EquipClothes", -1); },
         [](GameHarness& h) { return static_cast<float>(h.Db().GetEquipClothes()); }, 0.0f},
        {"EquipClothes", [](Engine::Prefs& p) { p.SetInt("EquipClothes", 9); },
         [](GameHarness& h) { return static_cast<float>(h.Db().GetEquipClothes()); }, 0.0f},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.key);
        // A new harness for each case keeps one bad value from reaching the next case's warning
        // count.
        GameHarness h(5, false);
        c.write(h.Ctx().GetPrefs());
        ASSERT_TRUE(h.Ctx().GetPrefs().Commit());
        // Opened before the scene loads, so warnings given during start-up count as well as those
        // given on a read.
        Engine::LogCapture log;
        h.Ctx().LoadScene(Content::kGameScene);
        h.Frames(1);
        h.SkipIntro();
        // A NaN that slipped through would fail here, since NaN equals nothing.
        EXPECT_EQ(c.read(h), c.expected);
        EXPECT_EQ(c.read(h), c.expected) << "read again";
        h.Frames(10);
        std::size_t warnings = 0;
        for (const auto& line : log.Lines()) {
            // The quotes are part of the search, so "Egg_1" is not found inside "Merge_Egg_1" or
            // "Egg_10".
            const bool aboutKey = line.Text.find(std::string("\"") + c.key + "\"") != std::string::npos;
            warnings += line.Level == Engine::LogLevel::Warning && aboutKey ? 1 : 0;
        }
        EXPECT_EQ(warnings, 1u) << "one warning naming the key";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the game starts on the default";
    }
}

TEST(SaveValues, ValuesAtTheEdgesOfTheirDomainAreKept) {
    GameHarness h(5, false);
    Engine::Prefs& prefs = h.Ctx().GetPrefs();
    prefs.SetFloat("BGMVolume", 0.0f);
    // Full volume is also the default, so for this key only the missing warning at the end tells a
    // kept value from a replaced one.
    prefs.SetFloat("SEVolume", 1.0f);
    prefs.SetInt("Egg_4", Database::kCountLimit);
    prefs.SetInt("BestScore", INT_MAX);
    Engine::LogCapture log;
    h.Ctx().LoadScene(Content::kGameScene);
    h.Frames(1);
    h.SkipIntro();
    EXPECT_EQ(AudioManager::Instance()->GetBGMVolume(), 0.0f) << "a muted game stays muted";
    EXPECT_EQ(AudioManager::Instance()->GetSEVolume(), 1.0f);
    EXPECT_EQ(h.Db().GetEggCount(EnumEgg::Egg4), Database::kCountLimit);
    EXPECT_EQ(h.Db().GetBestScore(), INT_MAX);
    EXPECT_FALSE(log.HasContaining(Engine::LogLevel::Warning, "the saved value"));
}

}  // namespace
