// The title scene under quick and mixed input: the pointer during every slide and
// animation, leaving the outfit row by pointer, the cursor after equipping, and
// "Cancel" on the character select, the outfit row and the options screen.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/TitleHarness.h"
#include "ui/MenuUI.h"

using namespace GameTest;
using Control = TitleOptionUI::EnumTitleOptionUIControl;
using Engine::Key;

namespace {

// What the player sees must be what the state says takes the keys.
void ExpectStateMatchesScreen(TitleHarness& h) {
    const bool select = h.Select().GetGameObject().ActiveSelf();
    const bool options = h.Options().GetGameObject().ActiveSelf();
    EXPECT_FALSE(select && options) << "two panels open at once";
    switch (h.State()) {
        case EnumTitleState::Title:
            EXPECT_FALSE(select) << "the menu takes keys under the character select";
            EXPECT_FALSE(options) << "the menu takes keys under the options screen";
            break;
        case EnumTitleState::CharaSelect:
        case EnumTitleState::CharaSelectClothes: EXPECT_TRUE(select); break;
        case EnumTitleState::Option: EXPECT_TRUE(options); break;
        // In Null no panel has to be showing, so only the check against two open panels applies.
        case EnumTitleState::Null: break;
    }
    if (h.State() != EnumTitleState::Null && h.State() != EnumTitleState::Option) {
        Engine::GameObject* selected = h.Selected();
        // A fatal check in a helper returns from the helper only. It protects the dereference
        // below, and the calling test goes on.
        ASSERT_NE(selected, nullptr) << "nothing has the cursor in state " << static_cast<int>(h.State());
        // ActiveInHierarchy also catches a button that is active itself but sits under a hidden
        // parent.
        EXPECT_TRUE(selected->ActiveInHierarchy()) << selected->Name() << " has the cursor but is hidden";
    }
}

TEST(TitleMenuInput, APointerClickDuringAnySlideOpensOnePanelAndNothingActsBehindIt) {
    // Each case starts a slide or animation, waits `delay` frames into it, then clicks
    // a title menu button that may show at that moment.
    enum class Start { OptionsOpen, OptionsClose, CharaSelectOpen };
    struct Case {
        Start start;
        int delay;
        int button;
    };
    // Makes 28 cases: five delays by two buttons for closing the options, and three delays by
    // three buttons for each of the two openings.
    std::vector<Case> cases;
    for (int delay : {0, 10, 18, 24, 28})
        for (int button : {0, 1})
            cases.push_back({Start::OptionsClose, delay, button});
    for (int delay : {0, 12, 24})
        for (int button : {0, 1, 2}) {
            cases.push_back({Start::OptionsOpen, delay, button});
            cases.push_back({Start::CharaSelectOpen, delay, button});
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << static_cast<int>(c.start) << " delay " << c.delay
                                        << " button " << c.button);
        // Every case gets its own title scene, since the key presses at the end may quit or leave
        // for another scene.
        TitleHarness h;
        ASSERT_TRUE(h.WaitForMenu());
        switch (c.start) {
            case Start::OptionsOpen: h.Click(*h.Menu().ButtonList[1]); break;
            case Start::OptionsClose:
                ASSERT_TRUE(h.OpenOptions());
                h.Click(*h.Options().BtnReturn);
                break;
            case Start::CharaSelectOpen: h.Click(*h.Menu().ButtonList[0]); break;
        }
        h.Frames(c.delay);
        h.Click(*h.Menu().ButtonList[static_cast<std::size_t>(c.button)]);
        // Null is the state during a slide or animation, so leaving it means that some screen has
        // taken the keys again.
        ASSERT_TRUE(h.RunUntil([&] { return h.State() != EnumTitleState::Null; }, 120));
        ExpectStateMatchesScreen(h);
        // A player who sees one screen presses on through it (and may leave the title).
        for (Key k : {Key::Right, Key::Enter, Key::Right, Key::Enter}) {
            // Sampled before the press, because the press itself may change the state or the
            // panels. A quit is accepted only if the menu was the sole screen at that moment.
            const bool menuAlone = h.State() == EnumTitleState::Title &&
                                   !h.Select().GetGameObject().ActiveSelf() &&
                                   !h.Options().GetGameObject().ActiveSelf();
            h.Press(k);
            if (h.platform.QuitRequested()) {
                EXPECT_TRUE(menuAlone) << "quit ran behind another screen";
                break;
            }
            const auto settled = [&] {
                // The scene is compared first, so once the title has been left its state is no
                // longer asked for.
                return h.Ctx().ActiveSceneBuildIndex() != Content::kTitleScene ||
                       h.State() != EnumTitleState::Null;
            };
            h.RunUntil(settled, 120);
            // The screen check reads the title's own panels, so it must not run once another scene
            // is active.
            if (h.Ctx().ActiveSceneBuildIndex() != Content::kTitleScene) break;
            ExpectStateMatchesScreen(h);
        }
    }
}

struct TitleCharaSelectInput : ::testing::Test {
    TitleHarness h;
    void SetUp() override { ASSERT_TRUE(h.OpenCharaSelect()); }
    TitleCharaSelectUI& s() { return h.Select(); }
    // Relies on the cursor being on the first button, as it is after opening: Right moves it to
    // the outfits button at index 1 and Enter opens the row.
    void EnterRow() {
        h.Press(Key::Right);
        h.Press(Key::Enter);
        ASSERT_EQ(h.State(), EnumTitleState::CharaSelectClothes);
    }
};

TEST_F(TitleCharaSelectInput, LeavingTheOutfitRowByPointerHandsTheKeysBackToTheButtons) {
    struct Case {
        int clicked;  // PLAY or BACK
        Key then;
        int after;
    };
    // Clicking button 0 and pressing Right must give button 1, as must clicking 2 and pressing
    // Left. That shows the keys move from the clicked button and not from a place in the row. An
    // after of -1 means that the panel is expected to close.
    for (const Case& c : {Case{0, Key::Right, 1}, Case{2, Key::Left, 1}, Case{2, Key::Enter, -1}}) {
        SCOPED_TRACE(testing::Message()
                     << "button " << c.clicked << " then key " << static_cast<int>(c.then));
        // SetUp has opened the panel for the first pass; later passes find it closed, because each
        // one ends on the menu.
        if (!s().GetGameObject().ActiveSelf()) {
            ASSERT_TRUE(h.OpenCharaSelect());
        }
        EnterRow();
        h.Click(*s().ButtonList[static_cast<std::size_t>(c.clicked)]);
        EXPECT_EQ(h.State(), EnumTitleState::CharaSelect) << "the row's view is gone, so is its state";
        EXPECT_TRUE(h.IsSelected(s().ButtonList[static_cast<std::size_t>(c.clicked)]));
        h.Press(c.then);
        if (c.after >= 0) {
            EXPECT_TRUE(h.IsSelected(s().ButtonList[static_cast<std::size_t>(c.after)]));
            EXPECT_EQ(h.State(), EnumTitleState::CharaSelect);
        } else {
            EXPECT_EQ(h.State(), EnumTitleState::Title) << "Enter on BACK leaves";
        }
        ExpectStateMatchesScreen(h);
        // Only the first two cases are still on the panel here. Backing out gives every pass the
        // same starting point, with the cursor on the first button when the panel opens again.
        if (h.State() == EnumTitleState::CharaSelect) {
            h.Press(Key::Escape);
        }
        ASSERT_TRUE(h.WaitForMenu());
    }
}

TEST_F(TitleCharaSelectInput, AfterEquippingTheCursorIsOnTheWornOutfitsVisibleButton) {
    EnterRow();
    // A fresh store wears outfit 0, so one step right reaches outfit 1 and Enter equips it.
    h.Press(Key::Right);
    h.Press(Key::Enter);
    ASSERT_EQ(h.Db().GetEquipClothes(), 1);
    ElementClothes& worn = *s().Clothes[1];
    // Each outfit has one button for equipping and another that shows while it is worn. Equipping
    // swaps them, so the cursor has to move or it would stay on a hidden button.
    EXPECT_TRUE(h.IsSelected(worn.BtnEquipped));
    ExpectStateMatchesScreen(h);
    // By pointer too: the second click equips and the cursor follows to the shown button.
    h.Click(*s().Clothes[3]->BtnEquip);
    h.Click(*s().Clothes[3]->BtnEquip);
    ASSERT_EQ(h.Db().GetEquipClothes(), 3);
    EXPECT_TRUE(h.IsSelected(s().Clothes[3]->BtnEquipped));
    // Enter now acts on what shows: on the worn outfit it changes nothing.
    h.Press(Key::Enter);
    EXPECT_EQ(h.Db().GetEquipClothes(), 3);
    EXPECT_TRUE(h.IsSelected(s().Clothes[3]->BtnEquipped));
}

TEST_F(TitleCharaSelectInput, CancelBacksOutAsTheBackButtonsDo) {
    // From the outfit row: back on the outfits button with its view, as DONE does.
    EnterRow();
    // Drops the sounds made on the way into the row, so the count of 1 below belongs to Escape
    // alone.
    h.Audio().Clear();
    h.Press(Key::Escape);
    EXPECT_EQ(h.State(), EnumTitleState::CharaSelect);
    EXPECT_TRUE(h.IsSelected(s().ButtonList[1]));
    EXPECT_TRUE(s().InnerViewClothes->ActiveSelf());
    EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    // From the buttons, whichever has the cursor: back on the title's first button at once.
    h.Script().HoldPad(Engine::PadButton::B);
    // The button is held over one frame and released before the next, so the game sees both a
    // press and a release. The panel must be gone after just these two frames.
    h.Frames(1);
    h.Script().ReleasePad(Engine::PadButton::B);
    h.Frames(1);
    EXPECT_FALSE(s().GetGameObject().ActiveSelf());
    EXPECT_EQ(h.State(), EnumTitleState::Title);
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[0]));
    // On the title menu itself Cancel does nothing.
    h.Press(Key::Escape);
    EXPECT_EQ(h.State(), EnumTitleState::Title);
    EXPECT_FALSE(h.platform.QuitRequested());
}

TEST_F(TitleCharaSelectInput, AClickOnAnOutfitShownBehindTheButtonsEntersTheRowOnIt) {
    // Visit the row and come back, so an outfit keeps its highlight behind the buttons.
    EnterRow();
    h.Press(Key::Escape);
    ASSERT_EQ(h.State(), EnumTitleState::CharaSelect);
    ASSERT_TRUE(s().InnerViewClothes->ActiveSelf());
    // Outfit 0 is the one worn in a fresh store, so its visible button is BtnEquipped; the others
    // show BtnEquip.
    h.Click(*s().Clothes[0]->BtnEquipped);
    EXPECT_EQ(h.State(), EnumTitleState::CharaSelectClothes);
    EXPECT_EQ(s().ClothesSelectedIndex, 0);
    EXPECT_EQ(h.Db().GetEquipClothes(), 0) << "the first click only highlights";
    h.Press(Key::Right);
    EXPECT_TRUE(h.IsSelected(s().Clothes[1]->BtnEquip)) << "the keys move over the outfits";
    // Outfit 1 has the cursor, so the first click only moves the highlight to outfit 2 and the
    // second one equips it.
    h.Click(*s().Clothes[2]->BtnEquip);
    h.Click(*s().Clothes[2]->BtnEquip);
    EXPECT_EQ(h.Db().GetEquipClothes(), 2);
}

TEST_F(TitleCharaSelectInput, AnEmptyOutfitRowIsReportedAndKeepsTheKeys) {
    // Emptied before the row is entered, so entering finds no outfit to put the cursor on.
    // EnterRow still demands the CharaSelectClothes state.
    s().Clothes.clear();
    // Must exist before EnterRow, because the error is logged on the way in.
    Engine::LogCapture log;
    EnterRow();
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "no outfits"));
    h.Press(Key::Escape);
    EXPECT_EQ(h.State(), EnumTitleState::CharaSelect) << "Cancel still leaves the row";
}

TEST(TitleCharaSelectInputOpening, CancelDuringTheOpeningDoesNothing) {
    // Doesn't use the fixture, whose SetUp waits until the opening is over.
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    h.Press(Key::Enter);
    // Follows the Enter that starts the opening, so it arrives while the animation runs.
    h.Press(Key::Escape);
    ASSERT_TRUE(h.WaitForState(EnumTitleState::CharaSelect, 120)) << "the opening still ends normally";
    EXPECT_TRUE(h.Select().GetGameObject().ActiveSelf());
}

TEST(TitleOptionsInput, CancelClosesThePopupFirstThenTheScreen) {
    struct Case {
        int button;  // 3 all clear, 4 delete all data
        bool alreadyCleared;
        Control after;
    };
    for (const Case& c : {Case{3, false, Control::BtnAllClear}, Case{3, true, Control::BtnAllClear},
                          Case{4, false, Control::BtnCleanSave}}) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " cleared " << c.alreadyCleared);
        TitleHarness h;
        ASSERT_TRUE(h.WaitForMenu());
        // Written before the options open, so the screen comes up with the all-clear flag already
        // set.
        if (c.alreadyCleared) h.Ctx().GetPrefs().SetInt("AllClear", 1);
        // Outfit 2 serves as a marker: a deleted save would read back as outfit 0.
        h.Db().SetEquipClothes(2);
        ASSERT_TRUE(h.OpenOptions());
        TitleOptionUI& o = h.Options();
        // The screen opens on the BGM control, so the number of Down presses equals the button
        // number: three reach all clear, four reach delete all data.
        for (int i = 0; i < c.button; ++i)
            h.Press(Key::Down);
        h.Press(Key::Enter);
        ASSERT_TRUE(o.ConfirmObject->ActiveSelf());
        // The first Escape may close only the popup. The state must still be Option afterwards, so
        // that a second Escape is needed to close the screen.
        h.Press(Key::Escape);
        EXPECT_FALSE(o.ConfirmObject->ActiveSelf()) << "Cancel answers the popup";
        EXPECT_EQ(o.NowControl(), c.after);
        EXPECT_TRUE(h.IsSelected(c.button == 3 ? o.BtnAllClear : o.BtnCleanSave));
        EXPECT_FALSE(h.Db().GetCheatClear()) << "nothing was confirmed";
        EXPECT_EQ(h.Db().GetEquipClothes(), 2) << "nothing was deleted";
        EXPECT_EQ(h.State(), EnumTitleState::Option);
        h.Press(Key::Escape);
        EXPECT_EQ(h.State(), EnumTitleState::Null) << "the screen slides out as by its return button";
        ASSERT_TRUE(h.WaitForState(EnumTitleState::Title, 40));
        EXPECT_FALSE(o.GetGameObject().ActiveSelf());
        // The cursor returns to button 1, the one that opens the options.
        EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[1]));
    }
}

TEST(TitleOptionsInput, APopupAskedForWhileTheScreenSlidesAwayNeverOpens) {
    TitleHarness h;
    ASSERT_TRUE(h.OpenOptions());
    TitleOptionUI& o = h.Options();
    // Escape closes the screen; a finger lands on delete-all as it slides down (which
    // selects it), and Enter confirms the selected button.
    h.Script().Tap(Key::Escape);
    h.Frames(1);
    // Proves that the slide has begun; on a settled screen the rest would test an ordinary press.
    ASSERT_EQ(h.State(), EnumTitleState::Null);
    auto* rect = o.BtnCleanSave->GetGameObject().GetComponent<Engine::RectTransform>();
    // Read just before the touch, because the button moves with the sliding screen. The touch aims
    // at its centre: an x of 100 and a width of 40 give 120. The point is then turned from canvas
    // into screen coordinates.
    const Engine::Rect r = rect->CanvasRect();
    const Engine::Vector2 at =
        rect->GetCanvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    // The finger stays down until after Enter, so the button is selected by the touch but not yet
    // clicked by a release.
    h.Script().TouchDown(1, at);
    h.Frames(1);
    // Without the selection Enter would act on something else, and the check for a closed popup
    // would pass for the wrong reason.
    ASSERT_TRUE(h.IsSelected(o.BtnCleanSave));
    h.Press(Key::Enter);
    h.Script().TouchUp(1);
    EXPECT_FALSE(o.ConfirmObject->ActiveSelf());
    ASSERT_TRUE(h.WaitForState(EnumTitleState::Title, 40));
    // Opens the screen again to catch a popup that was merely put off, or a control left over from
    // the last visit.
    ASSERT_TRUE(h.OpenOptions());
    EXPECT_FALSE(o.ConfirmObject->ActiveSelf()) << "the screen opens without a popup";
    EXPECT_EQ(o.NowControl(), Control::BGM);
}

TEST(TitleOptionsInput, CancelWhileTheScreenSlidesInIsNotLost) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    h.Click(*h.Menu().ButtonList[1]);
    // Sent while the screen is still sliding in. Option must be reached all the same, so the key
    // neither stops nor reverses the opening.
    h.Press(Key::Escape);
    ASSERT_TRUE(h.WaitForState(EnumTitleState::Option, 40)) << "no keys while it slides, as before";
    ExpectStateMatchesScreen(h);
}

TEST(TitleOptionsInput, AHundredStepsTakeAVolumeFromSilentToFullAndBack) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    // Set before the options open, so the slider starts from silence.
    AudioManager::Instance()->SetBGMVolume(0.0f);
    ASSERT_TRUE(h.OpenOptions());
    TitleOptionUI& o = h.Options();
    // Calls InputAction directly, so each call is exactly one step and no key repeat or frame
    // timing comes in.
    for (int i = 0; i < 99; ++i)
        o.InputAction(kKeypadRight);
    EXPECT_EQ(o.BGMText->GetText(), "99");
    EXPECT_LT(o.BGMSlider->Value(), 1.0f);
    o.InputAction(kKeypadRight);
    EXPECT_EQ(o.BGMText->GetText(), "100");
    // Compared exactly on purpose. A step of 0.01 has no exact binary form, so plain adding could
    // drift and miss 1.0 after a hundred steps, or miss 0.0 on the way back.
    EXPECT_EQ(o.BGMSlider->Value(), 1.0f);
    for (int i = 0; i < 100; ++i)
        o.InputAction(kKeypadLeft);
    EXPECT_EQ(o.BGMText->GetText(), "0");
    EXPECT_EQ(o.BGMSlider->Value(), 0.0f);
    EXPECT_EQ(AudioManager::Instance()->GetBGMVolume(), 0.0f);
}

}  // namespace
