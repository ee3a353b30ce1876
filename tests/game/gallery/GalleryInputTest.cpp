// The gallery under quick pointer input: clicks and double clicks on entries at
// every moment of the slide-in, and "Cancel" on whatever they opened.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameHarness.h"
#include "game/ScreenCheck.h"

using namespace GameTest;
using Engine::Key;
using State = OmakeManager::EnumOmakeUIState;

namespace {

void ClickOn(GameHarness& h, const Engine::Component& control) {
    auto* rect = control.GetGameObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const Engine::Rect r = rect->CanvasRect();
    h.Script().SetMousePosition(
        rect->GetCanvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    h.Script().HoldMouse(0);
    h.Frames(1);
    h.Script().ReleaseMouse(0);
    h.Frames(1);
}

ElementOmake* Entry(OmakeUI& ui, const std::string& name) {
    for (ElementOmake* e : ui.ElementList)
        if (e->GetGameObject().Name() == name) return e;
    return nullptr;
}

TEST(GalleryInput, ADoubleClickDuringTheSlideInOpensNothingAndLeavesTheKeysWorking) {
    // Picture and cut-scene entries, early and late in the one-second slide.
    for (const char* name : {"HCutScene_00", "CG_1"}) {
        for (int delay : {5, 30, 45, 52, 56}) {
            SCOPED_TRACE(testing::Message() << name << " after " << delay << " frames");
            GameHarness h(7, false);
            h.Ctx().GetPrefs().SetInt("CheatClear", 1);  // every cut scene open
            h.Ctx().LoadScene(Content::kGalleryScene);
            ASSERT_TRUE(h.RunUntil([] { return TitleManager::isInit(); }, 30));
            OmakeManager& m = *OmakeManager::Instance();
            ASSERT_EQ(m.NowState, State::Intro);
            h.Frames(delay);
            ElementOmake* e = Entry(*m.OmakeUI, name);
            ASSERT_NE(e, nullptr);
            ScreenCheck check(h.Ctx());
            ClickOn(h, *e);
            ClickOn(h, *e);
            ASSERT_TRUE(h.RunUntil([&] { return m.NowState != State::Intro; }, 120));
            h.Frames(1);
            EXPECT_EQ(check.Broken(), std::vector<std::string>{});
            EXPECT_EQ(m.NowState, State::Layout);
            // The keys move the cursor, and "Cancel" takes it to the title button.
            h.Press(Key::Right);
            h.Press(Key::Escape);
            EXPECT_EQ(m.OmakeUI->NowControl(), OmakeUI::EnumOmakeUIControl::BtnTitle);
            EXPECT_FALSE(m.OmakeUI->PopupHCutScene->GetGameObject().ActiveSelf());
            EXPECT_FALSE(m.OmakeUI->PopupCg->GetGameObject().ActiveSelf());
            EXPECT_EQ(check.Broken(), std::vector<std::string>{});
        }
    }
}

}  // namespace
