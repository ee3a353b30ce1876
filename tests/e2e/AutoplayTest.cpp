// The real executable, headless, played by its autoplay bot: games are played,
// merges happen, no egg leaves the field, and the save folder holds the counts.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/prefs/Prefs.h"
#include "support/Process.h"

namespace {

using Outcome = TestSupport::ProcessOutcome;

// Runs the game binary through the shell and judges it by its exit code, its printed lines and the
// save folder it leaves. Play drops the error stream, so the expressions that pick out the
// autoplay lines see standard output alone. The long run is checked from two sides: the totals
// added up from the printed lines must agree with the counters read back from disk once the
// process has ended.
Outcome Play(const std::string& args) {
    return TestSupport::RunCommand(std::string(NF_GAME_BINARY) + " " + args + " 2>/dev/null");
}

TEST(Autoplay, TwentyGamesArePlayedAndTheSaveFolderKeepsTheCounts) {
    const auto dir = std::filesystem::temp_directory_path() / ("nf_autoplay_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run is cleared first; its old
    // counters would upset the comparison with the printed totals.
    std::filesystem::remove_all(dir);
    const Outcome run =
        Play("--headless --autoplay --games 20 --frames 400000 --seed 3 --save-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::regex line(
        R"(autoplay game (\d+): score (\d+), merges (\d+), largest Egg_(\d+), frames (\d+))");
    int games = 0;
    int merges = 0;
    int bestScore = 0;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
        ++games;
        merges += std::stoi((*it)[3]);
        bestScore = std::max(bestScore, std::stoi((*it)[2]));
        EXPECT_GT(std::stoi((*it)[5]), 600) << "a game lasts more than a few seconds";
    }
    EXPECT_EQ(games, 20) << run.output;
    // Over twenty games this asks for more than 200 merges in all, an average above ten a game, so
    // one poor game does not fail the run.
    EXPECT_GT(merges, 20 * 10) << "the bot aims, so merges happen";
    EXPECT_NE(run.output.find("eggs outside the field: no"), std::string::npos) << run.output;

    Engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.string()));
    EXPECT_TRUE(prefs.IntegrityCheck());
    int dropped = 0;
    int merged = 0;
    for (int k = 0; k <= 10; ++k) {
        dropped += prefs.GetInt("Egg_" + std::to_string(k), 0);
        merged += prefs.GetInt("Merge_Egg_" + std::to_string(k), 0);
    }
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(merged, merges) << "every merge the bot saw is counted on disk";
    // The default of -1 makes a missing entry fail, since bestScore starts at 0 and cannot go
    // below it.
    EXPECT_EQ(prefs.GetInt("BestScore", -1), bestScore);
    std::filesystem::remove_all(dir);
}

// A player at a desk has keys or a pad and no touch screen: the bot plays by each
// alone, and aims well enough that merges come as they do with the joystick.
TEST(Autoplay, KeysAloneAndAPadAlonePlayWholeGames) {
    for (const char* how : {"keys", "pad"}) {
        SCOPED_TRACE(how);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("nf_autoplay_" + std::string(how) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        const Outcome run = Play(std::string("--headless --autoplay --autoplay-with ") + how +
                                 " --games 3 --frames 200000 --seed 5 --save-dir " + dir.string());
        // Removed ahead of the assertions, because a failing ASSERT leaves the test at once and
        // the folder would stay behind.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::regex line(R"(autoplay game \d+: score (\d+), merges (\d+))");
        int games = 0;
        for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
            ++games;
            // The game number is not captured here, so group 1 is the score and group 2 the
            // merges.
            EXPECT_GT(std::stoi((*it)[2]), 30) << "the dropper is aimed, not left in one place";
        }
        EXPECT_EQ(games, 3) << run.output;
    }
}

TEST(CommandLine, HelpListsTheFlagsAndBadInputIsRefused) {
    const Outcome help = Play("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--scene", "--headless", "--autoplay", "--frames", "--seed", "--save-dir",
                             "--screenshot", "--help"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(Play("--frames nope").exitCode, 2);
    EXPECT_EQ(Play("--no-such-flag").exitCode, 2);
    EXPECT_EQ(Play("--headless --scene 9 --frames 1 --save-dir " +
                   (std::filesystem::temp_directory_path() / "nf_cli").string())
                  .exitCode,
              2)
        << "an unknown scene is refused";
}

}  // namespace
