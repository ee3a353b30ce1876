// Screens a player meets around play: the loading screen.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadingManager.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

TEST(LoadingScreen, ThePromptNeverShowsBeforeTheBarIsFull) {
    // The target scene is set ahead of the load because it is a static of LoadingManager, not a
    // field of an object in the scene.
    GameHarness h(2, false);
    LoadingManager::nextSceneNumber = Content::kTitleScene;
    h.Ctx().LoadScene(Content::kLoadingScene);
    bool shown = false;
    // Ends at the first frame that shows the prompt, or after 200 frames.
    for (int frame = 0; frame < 200 && !shown; ++frame) {
        h.Frames(1);
        auto* loading = h.Ctx().FindObjectOfType<LoadingManager>();
        ASSERT_NE(loading, nullptr);
        const float bar = loading->ProgressBar->FillAmount();
        // The knob may stand ahead of the fill but not behind it; 1e-5 allows for float rounding.
        EXPECT_GE(loading->ProgressSlider->Value(), bar - 1e-5f)
            << "the knob leads the fill, frame " << frame;
        shown = loading->AfterLoadingObject->ActiveInHierarchy();
        if (shown) {
            EXPECT_FLOAT_EQ(bar, 1.0f) << "frame " << frame;
            EXPECT_EQ(loading->TextBox->GetText(), "100%");
        } else {
            EXPECT_NE(loading->TextBox->GetText(), "100%") << "frame " << frame;
        }
    }
    // Without this, a prompt that never appears would pass every check in the loop.
    EXPECT_TRUE(shown);
}

}  // namespace
