// The real executable started straight into the gallery, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs scene 3 for 90 frames and judges it from two sides: the merged output must hold no error or
// warning, and the screenshot must be a busy picture.
TEST(GalleryRun, TheGalleryStartsHeadlessFromItsSceneNumber) {
    const TestSupport::TempFolder dir{"nf-gallery"};
    const fs::path shot = dir / "gallery.png";
    const TestSupport::ProcessOutcome run = TestSupport::RunCommand(
        std::string(NF_GAME_BINARY) + " --scene 3 --headless --frames 90 --save-dir " +
        (dir / "save").string() + " --screenshot " + shot.string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::is_regular_file(shot)) << run.output;
    // The bound is 102400 bytes; a flat picture compresses far below that.
    EXPECT_GT(fs::file_size(shot), 100u * 1024u) << "the grid is drawn";
}

}  // namespace
