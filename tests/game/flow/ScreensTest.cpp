// What a player meets around play: the loading screen, the hold-to-skip sign of
// the intro and the first-play hint.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadingManager.h"
#include "game/GameHarness.h"
#include "ui/HintUI.h"
#include "ui/MainUI.h"

using namespace GameTest;

namespace {

TEST(LoadingScreen, ThePromptNeverShowsBeforeTheBarIsFull) {
    GameHarness h(2, false);
    LoadingManager::nextSceneNumber() = Content::kTitleScene;
    h.Ctx().LoadScene(Content::kLoadingScene);
    bool shown = false;
    for (int frame = 0; frame < 200 && !shown; ++frame) {
        h.Frames(1);
        auto* loading = h.Ctx().FindObjectOfType<LoadingManager>();
        ASSERT_NE(loading, nullptr);
        const float bar = loading->ProgressBar->FillAmount();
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
    EXPECT_TRUE(shown);
}

TEST(FirstPlay, TheSkipSignShowsForTheWholeIntroHeldOrNot) {
    GameHarness h(2);
    MainUI* main = nullptr;
    ASSERT_TRUE(h.RunUntil([&] { return (main = h.Ctx().FindObjectOfType<MainUI>()) != nullptr; }, 5));
    ASSERT_NE(main->SkipHint, nullptr);
    // The intro plays untouched for a while: the sign is up all along.
    for (int frame = 0; frame < 240; ++frame) {
        h.Frames(1);
        ASSERT_EQ(h.Gm().NowGameState, EnumGameState::Intro);
        EXPECT_TRUE(main->SkipHint->ActiveInHierarchy()) << "frame " << frame;
        EXPECT_TRUE(main->SkipHintLabel->ActiveInHierarchy()) << "frame " << frame;
    }
    h.SkipIntro();
    h.Frames(1);
    EXPECT_FALSE(main->SkipHint->ActiveInHierarchy()) << "gone once play begins";
}

TEST(FirstPlay, TheHintShowsInTheFirstGameOfASaveUntilTheFirstDrop) {
    {
        GameHarness h(2);
        h.SkipIntro();
        h.Frames(2);
        HintUI* hint = h.Ctx().FindObjectOfType<HintUI>();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->Showing());
        EXPECT_FALSE(h.Ctx().GetPrefs().HasKey("FirstPlayHintSeen"));
        h.Press(Engine::Key::Space);
        h.Frames(1);
        EXPECT_FALSE(hint->Showing());
        EXPECT_EQ(h.Ctx().GetPrefs().GetInt("FirstPlayHintSeen", 0), 1);
        // The next game of the same save has no hint.
        h.Ctx().LoadScene(Content::kGameScene);
        h.Frames(1);
        h.SkipIntro();
        h.Frames(2);
        EXPECT_FALSE(h.Ctx().FindObjectOfType<HintUI>()->Showing());
        // Other progress keys keep their meaning: nothing else was written by the hint.
        EXPECT_EQ(h.Db().GetBestScore(), 0);
    }
}

}  // namespace
