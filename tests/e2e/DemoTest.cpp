// The real executable's interface demo, headless: it runs, draws a full picture, and
// refuses to start (rather than showing an empty screen) without the game's pictures.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Png.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = TestSupport::ProcessOutcome;

Outcome Launch(const std::string& args, const std::string& env = "") {
    return TestSupport::RunCommand(env + " " + std::string(NF_SAMPLES_BINARY) + " " + args + " 2>&1");
}

struct DemoTest : testing::Test {
    TestSupport::TempFolder dir{"nf-demo"};
};

TEST_F(DemoTest, InterfaceDemoRunsHeadlessAndDrawsAFullScreenshot) {
    const fs::path shot = dir / "ui.png";
    const Outcome run = Launch("--demo ui --headless --frames 60 --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 60 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos)
        << "every picture and the controller load: " << run.output;

    ASSERT_TRUE(fs::is_regular_file(shot)) << run.output;
    std::string error;
    const auto size = Engine::ReadPngSize(shot.string(), &error);
    ASSERT_TRUE(size.has_value()) << error;
    EXPECT_GE(size->width, 640);
    EXPECT_GE(size->height, 360);
    // A flat or nearly empty frame compresses to a few kilobytes; this one is busy.
    EXPECT_GT(fs::file_size(shot), 100u * 1024u);
}

TEST_F(DemoTest, WithoutTheGamePicturesTheInterfaceDemoFailsPlainly) {
    const Outcome run = Launch("--demo ui --headless --frames 5", "NF_ASSET_DIR=" + dir.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("needs the game's pictures"), std::string::npos) << run.output;
}

TEST_F(DemoTest, DemoTakesOnlyUiAsItsChoice) {
    EXPECT_EQ(Launch("--demo --headless --frames 5").exitCode, 0) << "the physics demo stays";
    EXPECT_EQ(Launch("--demo sideways --headless --frames 5").exitCode, 2) << "an unknown word";
    const Outcome help = Launch("--help");
    EXPECT_NE(help.output.find("--demo ui"), std::string::npos) << help.output;
}

}  // namespace
