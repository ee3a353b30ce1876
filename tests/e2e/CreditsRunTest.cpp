// The real executable started straight into the credits, headless.
#include <gtest/gtest.h>

#include <string>

#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

// Runs scene 4 for 90 frames with a throwaway save folder and takes a clean exit and a quiet
// output as proof that it loaded.
TEST(CreditsRun, TheCreditsStartHeadlessFromTheirSceneNumberWithTheirMusic) {
    const TestSupport::TempFolder dir{"nf-credits"};
    const TestSupport::ProcessOutcome run = TestSupport::RunCommand(
        std::string(NF_GAME_BINARY) + " --scene 4 --headless --frames 90 --save-dir " +
        (dir / "save").string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Errors are merged into the output, so these searches cover both streams.
    EXPECT_EQ(run.output.find("audioSourceBGM null"), std::string::npos)
        << "no music channel: " << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
}

}  // namespace
