/*
 * Checks that log lines arrive in memory sinks, in the file and on the console with the right
 * level and text, and that preference changes are on disk once a frame ends. The log is shared by
 * the whole process, so each log test sets up its own file, logs, calls SetLogFile again and only
 * then reads the file back through ReadAll. What a test switches on the console or the file level
 * has to be set back for the tests after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The file's lines without their time stamps, each of which must be there.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    // Static, so the pattern is compiled once. The ^ ties it to the start of the line, so digits
    // later in a message are left alone.
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
    std::string text;
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(std::regex_search(line, stamp)) << "no time stamp: " << line;
        text += std::regex_replace(line, stamp, "") + "\n";
    }
    return text;
}

TEST(Log, LevelsFormatsAndKoreanTextReachSinksAndTheFile) {
    // The process id keeps test programs running side by side apart. A leftover under the same
    // name is removed first, so old lines cannot mix with the new ones.
    const fs::path file = fs::temp_directory_path() / ("nf_log_" + std::to_string(::getpid()));
    fs::remove(file);
    ASSERT_TRUE(Log::SetLogFile(file.string()));
    LogCapture log;
    Log::Info("=====AudioManager Init=====");
    Log::Warning("{0} 가 없음 ({1})", "Effect_Merge", 3);
    Log::Error("Key : {0} 오디오소스가 없음", "Merge");
    Log::SetLogFile("");

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].Level, LogLevel::Warning);
    EXPECT_EQ(lines[1].Text, "Effect_Merge 가 없음 (3)");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Key : Merge 오디오소스가 없음"));
    EXPECT_FALSE(log.Has(LogLevel::Info, "Key : Merge 오디오소스가 없음")) << "levels are kept apart";

    EXPECT_EQ(ReadAll(file),
              "[info] =====AudioManager Init=====\n"
              "[warning] Effect_Merge 가 없음 (3)\n"
              "[error] Key : Merge 오디오소스가 없음\n");
    fs::remove(file);
}

TEST(Log, ARepeatedLineIsWrittenOnceThenCounted) {
    const fs::path file = fs::temp_directory_path() / ("nf_log_repeat_" + std::to_string(::getpid()));
    fs::remove(file);
    ASSERT_TRUE(Log::SetLogFile(file.string()));
    LogCapture log;
    // The first error is written at i = 0 and the tenth repeat comes at i = 10, so its count lands
    // just before "merge 10". The 25 errors make 24 repeats, and that total is the last line of
    // the file.
    for (int i = 0; i < 25; ++i) {
        Log::Error("Sound {0} is missing", "Merge");
        if (i % 5 == 0) Log::Info("merge {0}", i);
    }
    Log::Warning("Sound {0} is missing", "Merge");  // another level is another line
    Log::SetLogFile("");
    EXPECT_EQ(log.Count(LogLevel::Error), 25u) << "sinks get every line";

    EXPECT_EQ(ReadAll(file),
              "[error] Sound Merge is missing\n"
              "[info] merge 0\n"
              "[info] merge 5\n"
              "[error] Sound Merge is missing (repeated 10 times)\n"
              "[info] merge 10\n"
              "[info] merge 15\n"
              "[info] merge 20\n"
              "[warning] Sound Merge is missing\n"
              "[error] Sound Merge is missing (repeated 24 times)\n");
    fs::remove(file);
}

// Lines from before the file opened land in it first; debug lines reach the file
// but not the console, until the file's own level leaves them out.
TEST(Log, EarlyAndDebugLinesReachTheFileButTheConsoleHidesDebug) {
    const fs::path file = fs::temp_directory_path() / ("nf_log_early_" + std::to_string(::getpid()));
    fs::remove(file);
    Log::SetLogFile("");
    Log::KeepEarlyLines();
    Log::SetConsoleEnabled(true);
    // Capturing has to start before the first line is logged, or the console output would escape
    // the checks below.
    testing::internal::CaptureStderr();
    Log::Info("Video: {0}", "x11");
    Log::Debug("AudioDic Add : {0}", "BGM_Title");
    ASSERT_TRUE(Log::StartLogFile(file.string(), 0));
    Log::Warning("Sound is off");
    // Only the Debug line that follows is left out; the level then goes back to Debug for later
    // tests.
    Log::SetFileLevel(LogLevel::Info);
    Log::Debug("EffectDic Add : {0}", "Effect_Merge");
    Log::SetFileLevel(LogLevel::Debug);
    const std::string console = testing::internal::GetCapturedStderr();
    // Console output in the tests depends on NF_TEST_LOG, so that setting is restored here.
    Log::SetConsoleEnabled(std::getenv("NF_TEST_LOG") != nullptr);
    Log::SetLogFile("");

    EXPECT_EQ(ReadAll(file),
              "[info] Video: x11\n"
              "[debug] AudioDic Add : BGM_Title\n"
              "[warning] Sound is off\n");
    EXPECT_NE(console.find("[info] Video: x11"), std::string::npos) << console;
    EXPECT_EQ(console.find("[debug]"), std::string::npos) << console;
    fs::remove(file);
}

class Saver : public Component {
public:
    // Counts up before storing, so after n frames the stored score is n.
    void Update() override { GetContext().GetPrefs().SetInt("BestScore", ++frames); }
    int frames = 0;
};

TEST(Prefs, ChangesOfAFrameAreCommittedWhenTheFrameEnds) {
    const fs::path dir = fs::temp_directory_path() / ("nf_prefs_frame_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        TestSupport::Harness h;
        ASSERT_TRUE(h.Ctx().GetPrefs().Open(dir.string()));
        h.Ctx().CreateGameObject("S")->AddComponent<Saver>();
        h.Frames(3);
        // Opened while the harness still holds the folder, so the 3 it reads must come from disk
        // and not from the first store's memory.
        Prefs reader;
        EXPECT_FALSE(reader.Open(dir.string())) << "a second store on the folder only reads";
        EXPECT_EQ(reader.GetInt("BestScore", -1), 3) << "every ended frame is on disk";
        EXPECT_FALSE(h.Ctx().GetPrefs().HasPendingChanges());
    }
    // Runs after the inner block, so the harness and both stores are gone before their folder is
    // deleted.
    fs::remove_all(dir);
}

}  // namespace
