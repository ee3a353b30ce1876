// The real executable as a player and a packager meet it: replays play a recorded
// run to the same end, the log goes to a file, and the flags, --version and the
// man page tell the same story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Outcome = TestSupport::ProcessOutcome;

enum class Streams { OutputOnly, OutputAndErrors };

Outcome Launch(const std::string& args, const std::string& env = "",
               Streams streams = Streams::OutputAndErrors) {
    return TestSupport::RunCommand(env + " " + std::string(NF_GAME_BINARY) + " " + args +
                                   (streams == Streams::OutputAndErrors ? " 2>&1" : " 2>/dev/null"));
}

struct ShippingTest : testing::Test {
    TestSupport::TempFolder dir{"nf-ship"};
    std::string Path(const std::string& name) const { return (dir / name).string(); }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "game N: score S, merges M, largest Egg_K, frames F" of each finished game.
std::vector<std::string> GameLines(const std::string& output) {
    const std::regex line(R"(\w+ (game \d+: score \d+, merges \d+, largest Egg_\d+, frames \d+))");
    std::vector<std::string> games;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        games.push_back((*it)[1]);
    return games;
}

std::vector<std::pair<std::string, Engine::Prefs::Value>> SaveOf(const fs::path& folder) {
    Engine::Prefs prefs;
    EXPECT_TRUE(prefs.Open(folder.string()));
    return prefs.Entries();
}

TEST_F(ShippingTest, AnAutoplayRunReplaysToTheSameScoresAndTheSameSave) {
    const Outcome recorded = Launch("--headless --autoplay --games 2 --frames 100000 --seed 11 --save-dir " +
                                        Path("recorded") + " --record " + Path("run.nfr"),
                                    "", Streams::OutputOnly);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const auto games = GameLines(recorded.output);
    ASSERT_EQ(games.size(), 2u) << recorded.output;

    const Outcome replayed =
        Launch("--headless --replay " + Path("run.nfr") + " --save-dir " + Path("replayed"), "",
               Streams::OutputOnly);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(GameLines(replayed.output), games) << replayed.output;
    EXPECT_NE(replayed.output.find("replay game 1: score"), std::string::npos) << replayed.output;
    const auto save = SaveOf(dir / "recorded");
    EXPECT_FALSE(save.empty());
    EXPECT_EQ(SaveOf(dir / "replayed"), save) << "every counter, the best score and the volumes";
}

TEST_F(ShippingTest, AReplayStartsFromTheRecordedSaveAndLeavesThePlayersAlone) {
    // A run recorded over existing progress...
    {
        Engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open(Path("recorded")));
        prefs.SetInt("BestScore", 777);
        prefs.SetFloat("SEVolume", 0.25f);
    }
    ASSERT_EQ(Launch("--headless --autoplay --frames 900 --seed 4 --save-dir " + Path("recorded") +
                     " --record " + Path("run.nfr"))
                  .exitCode,
              0);
    // ...replayed without --save-dir: the player's own save is not touched.
    const std::string home = "XDG_DATA_HOME=" + Path("home");
    const Outcome replayed = Launch("--headless --replay " + Path("run.nfr"), home);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_FALSE(fs::exists(dir / "home/Tovarin/Nestfall" / Engine::Prefs::kFileName));
    // A folder that holds a save is not overwritten.
    const auto before = SaveOf(dir / "recorded");
    const Outcome refused =
        Launch("--headless --replay " + Path("run.nfr") + " --save-dir " + Path("recorded"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("already holds a save"), std::string::npos) << refused.output;
    EXPECT_EQ(SaveOf(dir / "recorded"), before);
    // With a save folder it ends as the recorded run did, old progress included.
    ASSERT_EQ(Launch("--headless --replay " + Path("run.nfr") + " --save-dir " + Path("replayed")).exitCode,
              0);
    EXPECT_EQ(SaveOf(dir / "replayed"), SaveOf(dir / "recorded"));
}

TEST_F(ShippingTest, ReplaysOfAnotherVersionOrCutShortAreRefusedClearly) {
    ASSERT_EQ(Launch("--headless --autoplay --frames 300 --seed 2 --save-dir " + Path("save") + " --record " +
                     Path("run.nfr"))
                  .exitCode,
              0);
    const std::string text = ReadAll(dir / "run.nfr");
    const std::string firstLine = text.substr(0, text.find('\n'));
    ASSERT_EQ(firstLine, std::string("nestfall-replay 2 ") + NF_PROJECT_VERSION);
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    const std::string body = text.substr(text.find('\n'));
    const Case cases[] = {
        {"older game", "nestfall-replay 2 0.0.1" + body, "was recorded by Nestfall 0.0.1"},
        {"newer format", std::string("nestfall-replay 3 ") + NF_PROJECT_VERSION + body, "replay format 3"},
        {"cut short", text.substr(0, text.rfind("end ")), "ends early"},
        {"damaged frame",
         text.substr(0, text.find("start")) + text.substr(text.find('\n', text.find("start")) + 1), "line 2"},
        {"not a replay", "hello\n", "is not a Nestfall replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "bad.nfr", std::ios::binary | std::ios::trunc) << c.content;
        const Outcome run = Launch("--headless --replay " + Path("bad.nfr") + " --save-dir " + Path("save"));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(Launch("--headless --replay " + Path("run.nfr") + " --autoplay").exitCode, 2);
}

TEST_F(ShippingTest, InformationGoesToTheLogFileAndTheLastThreeRunsAreKept) {
    const std::string args = "--headless --frames 30 --save-dir " + Path("save");
    for (int run = 0; run < 4; ++run) {
        const Outcome quiet = Launch(args);
        ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
        EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    }
    std::set<std::string> logs;
    for (const auto& entry : fs::directory_iterator(dir / "save")) {
        const std::string name = entry.path().filename().string();
        if (name.find(".log") != std::string::npos) logs.insert(name);
    }
    EXPECT_EQ(logs, (std::set<std::string>{"nestfall.log", "nestfall.1.log", "nestfall.2.log"}));
    const std::string log = ReadAll(dir / "save/nestfall.log");
    EXPECT_NE(log.find(std::string("[info] Nestfall ") + NF_PROJECT_VERSION), std::string::npos) << log;
    EXPECT_NE(log.find("[info] Ran 30 frames"), std::string::npos) << log;

    const Outcome verbose = Launch(args + " --verbose");
    EXPECT_NE(verbose.output.find("[info] Ran 30 frames"), std::string::npos) << verbose.output;
}

// What a bug report needs is in the log of a run on a machine without a sound
// card: versions, drivers, the renderer, the display and the folders, every line
// with its time; the content loaders' lines are there but not on the console.
// The logs an earlier version left beside the save move to the state folder.
TEST_F(ShippingTest, TheLogOfARunWithoutASoundCardHoldsTheStartUpLines) {
    const fs::path data = dir / "data/Tovarin/Nestfall";
    const fs::path state = dir / "state/Tovarin/Nestfall";
    fs::create_directories(data);
    std::ofstream(data / "nestfall.log") << "the run before\n";
    std::ofstream(data / "nestfall.1.log") << "two runs before\n";
    // The offscreen driver loads the system's GL driver, which leaks and is unloaded
    // before a sanitizer build's leak report could name it (as in the window checks).
    const std::string env =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Path("audio.raw") +
        " XDG_DATA_HOME=" + Path("data") + " XDG_STATE_HOME=" + Path("state") +
        " XDG_CONFIG_HOME=" + Path("config") + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
    // Frames enough for the sounds, decoded behind the title's first frames.
    const Outcome run = Launch("--frames 180", env);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("AudioDic Add"), std::string::npos) << "the console hides loader lines";

    const std::string log = ReadAll(state / "nestfall.log");
    const std::vector<std::string> wanted = {
        std::string("[info] Nestfall ") + NF_PROJECT_VERSION,
        "[info] Save folder: " + data.string(),
        "[info] Config folder: " + (dir / "config/Tovarin/Nestfall").string(),
        "[info] Log file: " + (state / "nestfall.log").string(),
        "(built against ",
        "[info] Video: offscreen, renderer ",
        "[info] Renderer limits: textures up to ",
        "[info] Display 0 ",
        "[info] Audio: disk, ",
        "[debug] AudioDic Add : BGM_Title",
        "[debug] EffectDic Add : ",
        "[info] Moved the logs of earlier runs (nestfall.log, nestfall.1.log)",
        "[info] Ran 180 frames",
    };
    for (const std::string& line : wanted)
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    const std::regex stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(debug|info|warning|error)\] )");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_search(line, stamped)) << line;
    // Nothing of this run before the version line: the log opened first.
    EXPECT_EQ(log.find("[info] Nestfall "), 24u) << log;

    EXPECT_FALSE(fs::exists(data / "nestfall.log"));
    EXPECT_EQ(ReadAll(state / "nestfall.1.log"), "the run before\n");
    EXPECT_EQ(ReadAll(state / "nestfall.2.log"), "two runs before\n");
}

// Every "--flag" in a text, for comparing the help with the man page.
std::set<std::string> FlagsIn(const std::string& text) {
    const std::regex flag(R"(--[a-z][a-z-]*)");
    std::set<std::string> flags;
    for (std::sregex_iterator it(text.begin(), text.end(), flag), end; it != end; ++it)
        flags.insert(it->str());
    return flags;
}

TEST(CommandLine, VersionAndTheManPageAgreeWithTheHelp) {
    const Outcome version = Launch("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("nestfall ") + NF_PROJECT_VERSION + "\n");

    const Outcome help = Launch("--help");
    ASSERT_EQ(help.exitCode, 0);
    std::string man = ReadAll(NF_MAN_PAGE);
    ASSERT_FALSE(man.empty()) << NF_MAN_PAGE;
    EXPECT_NE(man.find(std::string("\"Nestfall ") + NF_PROJECT_VERSION + "\""), std::string::npos);
    // In roff a dash is written \-.
    man = std::regex_replace(man, std::regex(R"(\\-)"), "-");
    const std::set<std::string> options =
        FlagsIn(man.substr(man.find(".SH OPTIONS"), man.find(".SH FILES") - man.find(".SH OPTIONS")));
    EXPECT_EQ(options, FlagsIn(help.output)) << "the man page's OPTIONS and --help list the same flags";
}

// --stats says how evenly frames came: the worst intervals, longest first, and the
// shares over 1.5 refreshes and within 10% of one.
TEST_F(ShippingTest, StatsShowTheWorstFramesAndTheShareOfSlowOnes) {
    const Outcome run = Launch("--headless --stats --scene 2 --frames 120 --save-dir " + Path("save"),
                               "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", Streams::OutputOnly);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::regex line(
        R"(stats \(exit\): frame intervals against a 16\.7 ms refresh: worst ([0-9. ]+) ms; over 1\.5x the refresh ([0-9.]+)%, within 10% of it ([0-9.]+)% \(119 frames\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
    std::istringstream worst(m[1].str());
    std::vector<double> ms{std::istream_iterator<double>(worst), std::istream_iterator<double>()};
    ASSERT_EQ(ms.size(), 5u) << m[1];
    EXPECT_TRUE(std::is_sorted(ms.rbegin(), ms.rend())) << m[1];
    const double over = std::stod(m[2].str());
    const double within = std::stod(m[3].str());
    EXPECT_GE(over, 0.0);
    EXPECT_LE(over + within, 100.0);
}

}  // namespace
