#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Log, LevelsFormatsAndKoreanTextReachSinksAndTheFile) {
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

class Saver : public Component {
public:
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
        Prefs reader;
        EXPECT_FALSE(reader.Open(dir.string())) << "a second store on the folder only reads";
        EXPECT_EQ(reader.GetInt("BestScore", -1), 3) << "every ended frame is on disk";
        EXPECT_FALSE(h.Ctx().GetPrefs().HasPendingChanges());
    }
    fs::remove_all(dir);
}

}  // namespace
