// The credits under "Cancel": Escape and the pad's B leave as the return button does.
#include <gtest/gtest.h>

#include "flow/CreditManager.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

TEST(CreditsInput, CancelLeavesAsTheReturnButtonDoes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*press)(Engine::ScriptedInput&);
    };
    for (const Case& c : {Case{"Escape", [](Engine::ScriptedInput& s) { s.Tap(Engine::Key::Escape); }},
                          Case{"pad B", [](Engine::ScriptedInput& s) { s.HoldPad(Engine::PadButton::B); }}}) {
        SCOPED_TRACE(c.name);
        GameHarness h(7, false);
        h.Ctx().LoadScene(Content::kCreditScene);
        // The manager does not exist until the scene has started, so the pointer is tested before
        // CanInput is read.
        ASSERT_TRUE(h.RunUntil(
            [] { return CreditManager::Instance() != nullptr && CreditManager::Instance()->CanInput; }, 60));
        // The music has to be heard first, or finding it silent after the press would prove
        // nothing.
        ASSERT_TRUE(h.RunUntil([&] { return h.Audio().IsClipPlaying("BGM_Credit"); }, 60));
        h.Audio().Clear();
        c.press(h.Script());
        h.Frames(1);
        h.Script().ReleasePad(Engine::PadButton::B);
        // The press leads to the loading scene, which carries the title as its next scene, so both
        // are checked.
        EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), Content::kLoadingScene);
        EXPECT_EQ(LoadingManager::nextSceneNumber(), Content::kTitleScene);
        EXPECT_FALSE(h.Audio().IsClipPlaying("BGM_Credit")) << "the music stops at once";
        EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 0) << "no click, as the button";
    }
}

}  // namespace
