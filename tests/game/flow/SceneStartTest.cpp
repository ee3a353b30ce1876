// Every scene started straight, as the command line's --scene does: its first frames
// show only what its state says, its music starts and the log stays free of errors.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/GameHarness.h"
#include "game/ScreenCheck.h"

using namespace GameTest;

namespace {

TEST(ScenesStartedStraight, TitleLoadingGameGalleryAndCreditsShowOnlyWhatTheirStateSays) {
    struct Case {
        int scene;
        const char* music;  // nullptr: none of its own in the first second
    };
    for (const Case& c : {Case{Content::kTitleScene, "BGM_Title"}, Case{Content::kLoadingScene, nullptr},
                          Case{Content::kGameScene, nullptr}, Case{Content::kGalleryScene, "BGM_Omake"},
                          Case{Content::kCreditScene, "BGM_Credit"}}) {
        SCOPED_TRACE(c.scene);
        GameHarness h(7, false);
        Engine::LogCapture log;
        h.Ctx().LoadScene(c.scene);
        ScreenCheck check(h.Ctx());
        for (int frame = 1; frame <= 60; ++frame) {
            h.Frames(1);
            const std::vector<std::string> broken = check.Broken();
            ASSERT_EQ(broken, std::vector<std::string>{}) << "frame " << frame;
        }
        if (c.music != nullptr) {
            EXPECT_TRUE(h.Audio().IsClipPlaying(c.music));
        }
        for (const Engine::LogLine& line : log.Lines()) {
            EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
        }
    }
}

}  // namespace
