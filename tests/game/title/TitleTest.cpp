// The title scene through its real objects: start-up, the menu cursor and its
// repeat, the character select with the egg counts and the outfit row, the stamps,
// the options screen with its popup, the credits, and the whole loop of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/TitleHarness.h"
#include "title/EquippedPortrait.h"
#include "title/TitleNotice.h"
#include "ui/MenuUI.h"

using namespace GameTest;
using Control = TitleOptionUI::EnumTitleOptionUIControl;
using Engine::Key;

namespace {

// Gives the index of the first captured line that contains the text, or the number of lines when
// there is none. An absent text therefore sorts after every present one, which is what the order
// checks below rely on.
std::size_t LineIndex(const Engine::LogCapture& log, std::string_view text) {
    const auto lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Text.find(text) != std::string::npos) return i;
    }
    return lines.size();
}

// The checks fall into three stages: before start-up ends, once the menu takes input, and after a
// second load of the same scene within one run.
TEST(TitleStartUp, ServicesStartInOrderBehindTheLoadingViewThenTheMenuTakesInput) {
    // The capture has to exist before the harness, because the start-up lines are written while
    // the harness brings the scene up.
    Engine::LogCapture log;
    TitleHarness h;
    EXPECT_FALSE(TitleManager::isInit());
    EXPECT_EQ(h.State(), EnumTitleState::Null) << "no input while the services start";
    EXPECT_TRUE(h.Menu().TitleLoadingObject->ActiveSelf());
    EXPECT_FALSE(h.Menu().Buttons->ActiveSelf());
    ASSERT_TRUE(h.WaitForMenu());
    EXPECT_TRUE(TitleManager::isInit());
    EXPECT_EQ(h.Ctx().GetTime().TargetFrameRate(), 60);
    const std::size_t db = LineIndex(log, "EggDic");
    const std::size_t audio = LineIndex(log, "=====AudioManager Init=====");
    const std::size_t effects = LineIndex(log, "=====EffectManager Init=====");
    EXPECT_LT(db, audio) << "progress store, then audio";
    EXPECT_LT(audio, effects) << "audio, then effects";
    // This last link proves that all three lines were found. With 40 captured lines, a missing
    // effects line would give 40, and 40 < 40 fails; a missing earlier line would already break
    // one of the two comparisons above.
    EXPECT_LT(effects, log.Lines().size());
    EXPECT_TRUE(h.Audio().IsClipPlaying("BGM_Title"));
    EXPECT_FALSE(h.Menu().TitleLoadingObject->ActiveSelf());
    EXPECT_TRUE(h.Menu().Buttons->ActiveSelf());
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[0])) << "the start button has the cursor";
    // The flash: up to full in 0.05 s, down in 0.2 s, then gone.
    EXPECT_TRUE(h.Menu().FadeImage->GetGameObject().ActiveSelf());
    // At 60 frames a second, 20 frames are about 0.33 s, longer than the 0.25 s the flash takes in
    // all.
    h.Frames(20);
    EXPECT_FALSE(h.Menu().FadeImage->GetGameObject().ActiveSelf());

    // A second visit in the same run starts everything again; the flag stays set.
    LoadingManager::LoadScene(0);
    // LoadScene only starts the change, so the loading scene must be passed before the title can
    // be looked at again.
    ASSERT_TRUE(h.PassLoading(0));
    EXPECT_TRUE(TitleManager::isInit());
    ASSERT_TRUE(h.WaitForMenu());
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[0]));
}

// The checks count frames from the moment the key goes down, so adding or removing a Frames call
// shifts all the later ones.
TEST(TitleMenu, TheCursorStopsAtBothEndsAndRepeatsEveryFifthOfASecond) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    TitleManager& t = h.Title();
    h.Press(Key::Left);
    EXPECT_EQ(t.NowSelectButtonIndex(), 0) << "no wrap at the first button";
    // Held right: one step at the press, the next 0.2 s (12 frames) later.
    h.Script().Hold(Key::Right);
    // Steps fall on frames 1, 13 and 25 of the hold. The checks sit at frame 1 (index 1), frame 11
    // (still 1), frame 13 (index 2) and frame 25 (index 3).
    h.Frames(1);
    EXPECT_EQ(t.NowSelectButtonIndex(), 1);
    h.Frames(10);
    EXPECT_EQ(t.NowSelectButtonIndex(), 1);
    h.Frames(2);
    EXPECT_EQ(t.NowSelectButtonIndex(), 2);
    h.Frames(12);
    EXPECT_EQ(t.NowSelectButtonIndex(), 3);
    // One more repeat reaches index 4. The rest of the 60 frames hold several further repeats,
    // which must leave the cursor there.
    h.Frames(60);
    EXPECT_EQ(t.NowSelectButtonIndex(), 4) << "no wrap at the last button";
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[4]));
    h.Script().Release(Key::Right);
    // One frame with the key up lets the release be seen, so that the next press counts as new and
    // not as part of the hold.
    h.Frames(1);
    // A new press moves at once; the pad's d-pad does the same.
    h.Press(Key::Left);
    EXPECT_EQ(t.NowSelectButtonIndex(), 3);
    // The pad has no press helper here, so hold, frame, release, frame is written out. One frame
    // is shorter than the repeat time, so the cursor moves just once, from 3 to 2.
    h.Script().HoldPad(Engine::PadButton::DpadLeft);
    h.Frames(1);
    h.Script().ReleasePad(Engine::PadButton::DpadLeft);
    h.Frames(1);
    EXPECT_EQ(t.NowSelectButtonIndex(), 2);
}

TEST(TitleMenu, GalleryAndCreditsStopTheMusicAndGoThroughTheLoadingScene) {
    // Each pair is a button index and the scene number it leads to. They happen to be equal in
    // both cases, but they are separate numbers.
    for (const auto& [button, target] : {std::pair{3, 3}, {4, 4}}) {
        SCOPED_TRACE(target);
        // A new harness for each case, since the click leaves the title scene and its buttons.
        TitleHarness h;
        ASSERT_TRUE(h.WaitForMenu());
        // Started after the menu is up, so only lines caused by the click are searched.
        Engine::LogCapture log;
        h.Click(*h.Menu().ButtonList[static_cast<std::size_t>(button)]);
        EXPECT_EQ(LoadingManager::nextSceneNumber(), target);
        EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), LoadingManager::kLoadingScene);
        EXPECT_FALSE(h.Audio().IsClipPlaying("BGM_Title"));
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, target == 3 ? "OnClickOmake" : "OnClickCredit"));
        EXPECT_LT(LineIndex(log, target == 3 ? "OnClickOmake" : "OnClickCredit"), log.Lines().size());
    }
}

TEST(TitleMenu, QuitEndsTheProgramWithTheStoreOnDisk) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    // Gives the store a known value to look for on disk after the quit. It differs from outfit 0,
    // which a store with no outfit reads as.
    Database::Instance()->SetEquipClothes(2);
    Engine::LogCapture log;
    h.Click(*h.Menu().ButtonList[2]);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "OnClickBtnQuit"));
    EXPECT_TRUE(h.platform.QuitRequested());
    EXPECT_FALSE(h.Ctx().GetPrefs().HasPendingChanges()) << "committed before the loop ends";
    // The running game still holds the save lock, so this reader opens it read-only.
    Engine::Prefs disk;
    disk.Open(h.saveDir);
    // The fallback of -1 tells a key that never reached the disk apart from a stored outfit.
    EXPECT_EQ(disk.GetInt("EquipClothes", -1), 2);
}

// Starts each test with the character select open and taking input, on the game start button. If
// opening fails, the ASSERT in SetUp keeps the test body from running.
struct TitleCharaSelect : ::testing::Test {
    TitleHarness h;
    void SetUp() override { ASSERT_TRUE(h.OpenCharaSelect()); }
    // Looked up anew on each call, so the helpers below reach the current screen even after
    // h.Restart() has begun a new run.
    TitleCharaSelectUI& s() { return h.Select(); }
    ElementClothes& Outfit(int i) { return *s().Clothes[static_cast<std::size_t>(i)]; }
    // Returns the index of the highlighted outfit, or -1 when none is. A second highlight is
    // reported as a failure but does not stop the loop, so the later index is then returned.
    int Highlighted() {
        int found = -1;
        for (int i = 0; i < static_cast<int>(s().Clothes.size()); ++i) {
            if (Outfit(i).Selected->ActiveSelf()) {
                EXPECT_EQ(found, -1) << "one highlighted outfit at most";
                found = i;
            }
        }
        return found;
    }
    // Reads which outfit is marked as worn, in row order. Each outfit has two buttons for the two
    // states and exactly one may be visible; with outfit 1 worn the result is false, true, false,
    // false.
    std::vector<bool> EquipMarks() {
        std::vector<bool> marks;
        for (ElementClothes* c : s().Clothes) {
            EXPECT_NE(c->BtnEquip->GetGameObject().ActiveSelf(),
                      c->BtnEquipped->GetGameObject().ActiveSelf());
            marks.push_back(c->BtnEquipped->GetGameObject().ActiveSelf());
        }
        return marks;
    }
    // Opens the outfit row by keys. The cursor must be on the game start button: one step right
    // reaches the outfits button and Enter opens it. From the outfits button the same keys would
    // choose return instead.
    void EnterRow() {
        h.Press(Key::Right);
        h.Press(Key::Enter);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(h.State(), EnumTitleState::CharaSelectClothes);
    }
};

// Builds its own harness instead of using the fixture, whose SetUp returns only after the opening
// has finished.
TEST(TitleCharaSelectOpening, TakesNoInputWhileItPlaysThenHighlightsGameStart) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    h.Press(Key::Enter);
    TitleCharaSelectUI& s = h.Select();
    EXPECT_TRUE(s.GetGameObject().ActiveSelf());
    EXPECT_EQ(h.State(), EnumTitleState::Null);
    EXPECT_FALSE(s.Buttons->ActiveSelf());
    EXPECT_EQ(h.Selected(), nullptr);
    // If the opening took these keys, they would move to the outfits button and open the row, so
    // the state would no longer be Null and the cursor would not be on game start afterwards.
    h.Press(Key::Right);
    h.Press(Key::Enter);
    EXPECT_EQ(h.State(), EnumTitleState::Null) << "the opening takes no keys";
    // The limit of 120 frames is two seconds; the wait ends as soon as the state changes.
    ASSERT_TRUE(h.WaitForState(EnumTitleState::CharaSelect, 120)) << "the animation's event ends it";
    EXPECT_FALSE(s.Anim->GetBool("Init"));
    EXPECT_TRUE(s.Buttons->ActiveSelf());
    EXPECT_TRUE(h.IsSelected(s.ButtonList[0]));
    EXPECT_EQ(s.InnerViewIndex(), EnumTitleCharaButton::GameStart);
    EXPECT_TRUE(s.InnerViewGameStart->ActiveSelf());
    EXPECT_FALSE(s.InnerViewClothes->ActiveSelf());
}

// Unlike the title menu, this screen does not repeat a held direction. 40 frames would give the
// title cursor four steps, on frames 1, 13, 25 and 37; here the cursor stands on button 1.
TEST_F(TitleCharaSelect, AHeldDirectionMovesOncePerPress) {
    h.Script().Hold(Key::Right);
    h.Frames(40);
    h.Script().Release(Key::Right);
    h.Frames(1);
    EXPECT_TRUE(h.IsSelected(s().ButtonList[1]));
    EXPECT_TRUE(s().InnerViewClothes->ActiveSelf());
    h.Press(Key::Right);
    // The first press goes from 1 to 2, the last button, and this one must change nothing.
    h.Press(Key::Right);
    EXPECT_TRUE(h.IsSelected(s().ButtonList[2])) << "no wrap";
    EXPECT_TRUE(s().InnerViewReturn->ActiveSelf());
}

// A pointer click on a button that is not highlighted only moves the highlight and shows that
// button's view. The action needs a second click on the same button.
TEST_F(TitleCharaSelect, PointerButtonsActInTwoSteps) {
    h.Click(*s().ButtonList[1]);
    EXPECT_EQ(h.State(), EnumTitleState::CharaSelect) << "the first click only highlights";
    EXPECT_TRUE(h.IsSelected(s().ButtonList[1]));
    EXPECT_TRUE(s().InnerViewClothes->ActiveSelf());
    h.Click(*s().ButtonList[1]);
    EXPECT_EQ(h.State(), EnumTitleState::CharaSelectClothes) << "the second opens the row";
    EXPECT_EQ(Highlighted(), 0) << "outfit 0 when none was ever equipped";

    // A touch works the same way on the return button.
    h.Touch(*s().ButtonList[2]);
    EXPECT_EQ(s().InnerViewIndex(), EnumTitleCharaButton::Return);
    EXPECT_TRUE(s().GetGameObject().ActiveSelf());
    h.Touch(*s().ButtonList[2]);
    EXPECT_FALSE(s().GetGameObject().ActiveSelf());
    EXPECT_EQ(h.State(), EnumTitleState::Title);
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[0])) << "back on title button 0";
}

TEST_F(TitleCharaSelect, TheRowOpensOnTheEquippedOutfitAndMovesWithoutWrapping) {
    // SetUp opened the screen before this outfit was stored, so the row is set up again before it
    // is entered.
    h.Db().SetEquipClothes(2);
    s().InitClothes();
    EnterRow();
    EXPECT_EQ(Highlighted(), 2);
    // Which button holds the cursor depends on the outfit: BtnEquipped on the worn one, BtnEquip
    // on the others. That is why the checks for outfit 3 below name the other button.
    EXPECT_TRUE(h.IsSelected(Outfit(2).BtnEquipped)) << "the cursor is on the visible button";
    h.Press(Key::Right);
    // From outfit 2 the first press reaches 3, the last, and the second must stay there.
    h.Press(Key::Right);
    EXPECT_EQ(Highlighted(), 3) << "6 at the last outfit keeps it";
    EXPECT_TRUE(h.IsSelected(Outfit(3).BtnEquip));
    // The cursor leaves the row but the highlight stays on outfit 3, so Up has a place to return
    // to.
    h.Press(Key::Down);
    EXPECT_TRUE(h.IsSelected(s().InnerViewClothesBtnReturn));
    EXPECT_EQ(Highlighted(), 3);
    h.Press(Key::Up);
    EXPECT_TRUE(h.IsSelected(Outfit(3).BtnEquip)) << "8 goes back to the outfit";
    // Three presses go from 3 to 0; the other two show that the left end does not wrap either.
    for (int i = 0; i < 5; ++i)
        h.Press(Key::Left);
    EXPECT_EQ(Highlighted(), 0);
    // The row's return button: back on the outfits button with its view shown.
    h.Press(Key::Down);
    h.Press(Key::Enter);
    EXPECT_EQ(h.State(), EnumTitleState::CharaSelect);
    EXPECT_TRUE(h.IsSelected(s().ButtonList[1]));
    EXPECT_TRUE(s().InnerViewClothes->ActiveSelf());
}

TEST_F(TitleCharaSelect, EquipIsStoredAtOnceAndSurvivesARestart) {
    EnterRow();
    h.Press(Key::Right);
    // Drops the sounds recorded so far, so the count below covers the equip press alone.
    h.Audio().Clear();
    h.Press(Key::Enter);
    EXPECT_EQ(h.Db().GetEquipClothes(), 1);
    EXPECT_EQ(EquipMarks(), (std::vector<bool>{false, true, false, false}));
    // The store and the marks are checked straight after the press; the portrait is given one more
    // frame before it is read.
    h.Frames(1);
    EXPECT_EQ(h.Ctx().FindObjectOfType<EquippedPortrait>()->Shown(), 1) << "the heroine wears it";
    EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    EXPECT_EQ(Highlighted(), 1) << "equipping does not move the cursor";
    // A pointer click on another outfit first highlights it, then equips it.
    h.Click(*Outfit(3).BtnEquip);
    EXPECT_EQ(Highlighted(), 3);
    // The highlight and the stored outfit are separate: after this first click the cursor is on 3
    // while 1 is still worn.
    EXPECT_EQ(h.Db().GetEquipClothes(), 1);
    h.Click(*Outfit(3).BtnEquip);
    EXPECT_EQ(h.Db().GetEquipClothes(), 3);

    // Outfit 3 can only reach the new run through the saved store, so the marks and the opening
    // cursor both prove that it was written.
    h.Restart();
    ASSERT_TRUE(h.OpenCharaSelect());
    EXPECT_EQ(EquipMarks(), (std::vector<bool>{false, false, false, true}));
    EnterRow();
    EXPECT_EQ(Highlighted(), 3);
}

// The stored number is read by the marks, the portrait and the row's cursor, and all of them have
// to agree on outfit 0. The row has four outfits, so 0 to 3 are the usable indices.
TEST(TitleCharaSelectSave, AStoredOutfitOutsideTheRowReadsAsTheDefaultOne) {
    // A negative number and one past the row name no outfit: both read as outfit 0,
    // which is what the game scene plays.
    for (const int stored : {-3, 9}) {
        SCOPED_TRACE(stored);
        TitleHarness h;
        ASSERT_TRUE(h.WaitForMenu());
        // Stored before the character select opens, so that the screen meets the odd value as it
        // is set up.
        h.Db().SetEquipClothes(stored);
        ASSERT_TRUE(h.OpenCharaSelect());
        TitleCharaSelectUI& s = h.Select();
        for (std::size_t i = 0; i < s.Clothes.size(); ++i) {
            const bool worn = i == 0;
            EXPECT_EQ(s.Clothes[i]->BtnEquipped->GetGameObject().ActiveSelf(), worn) << "outfit " << i;
            EXPECT_EQ(s.Clothes[i]->BtnEquip->GetGameObject().ActiveSelf(), !worn) << "outfit " << i;
        }
        EXPECT_EQ(h.Ctx().FindObjectOfType<EquippedPortrait>()->Shown(), 0) << "what the game scene plays";
        h.Press(Key::Right);
        h.Press(Key::Enter);
        ASSERT_EQ(h.State(), EnumTitleState::CharaSelectClothes);
        // An index taken directly from the store would be -3 or 9 here and would reach outside the
        // list of outfits.
        EXPECT_EQ(s.ClothesSelectedIndex, 0);
        EXPECT_TRUE(s.Clothes[0]->Selected->ActiveSelf());
        EXPECT_TRUE(h.IsSelected(s.Clothes[0]->BtnEquipped));
    }
}

TEST(TitleCharaSelectCounts, CountsShowAsStoredUpTo999) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    // Written straight to the stored keys before the screen opens. 1500 is over the limit and must
    // show as 999, while 1 shows unchanged.
    h.Ctx().GetPrefs().SetInt("Egg_4", 1500);
    h.Ctx().GetPrefs().SetInt("Egg_5", 1);
    ASSERT_TRUE(h.OpenCharaSelect());
    std::vector<std::string> shown;
    for (ElementEggCount* c : h.Select().EggCountList)
        shown.push_back(c->CountText->GetText());
    // The eleven entries stand in egg order, so the fifth and sixth are Egg_4 and Egg_5. Kinds
    // with no stored key show 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "0", "0", "999", "1", "0", "0", "0", "0", "0"}));
}

TEST(TitleCharaSelectStart, GameStartSetsNormalModeAndKeepsTheTitleMusicIntoTheLoadingScene) {
    TitleHarness h;
    ASSERT_TRUE(h.OpenCharaSelect());
    // gameMode() gives a reference that can be assigned. Another mode is set first, so Normal
    // afterwards can only come from the button.
    GameManager::gameMode() = EnumGameMode::Melsa;
    h.Press(Key::Enter);
    EXPECT_EQ(GameManager::gameMode(), EnumGameMode::Normal);
    EXPECT_EQ(LoadingManager::nextSceneNumber(), 2);
    EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), LoadingManager::kLoadingScene);
    // The gallery and credits buttons stop this music at the click; game start leaves it playing
    // through the loading scene.
    EXPECT_TRUE(h.Audio().IsClipPlaying("BGM_Title")) << "the game scene stops it";
}

// When both flags are stored only the cheat stamp shows, and the hidden stamp must make no sound
// either.
TEST(TitleStamps, TheCheatStampWinsWithItsOwnSound) {
    // The first two values are the flags to store, the next two the stamps that should then be
    // visible.
    struct Case {
        bool cheat, clear;
        bool cheatShown, clearShown;
        const char* sound;
    };
    for (const Case& c :
         {Case{true, true, true, false, "Sound_StampCheat"},
          Case{false, true, false, true, "Sound_StampClear"}, Case{false, false, false, false, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.cheat) + std::to_string(c.clear));
        TitleHarness h;
        // Both flags must be stored before the wait for the menu, because the stamps and their
        // sounds are part of what start-up shows.
        h.Ctx().GetPrefs().SetInt("CheatClear", c.cheat ? 1 : 0);
        h.Ctx().GetPrefs().SetInt("AllClear", c.clear ? 1 : 0);
        ASSERT_TRUE(h.WaitForMenu());
        EXPECT_EQ(h.Stamps().CheatStamp->ActiveSelf(), c.cheatShown);
        EXPECT_EQ(h.Stamps().ClearStamp->ActiveSelf(), c.clearShown);
        // The count is exact: a visible stamp sounds once, a hidden one not at all.
        EXPECT_EQ(h.Audio().CountPlayed("Sound_StampCheat"), c.cheatShown ? 1 : 0);
        EXPECT_EQ(h.Audio().CountPlayed("Sound_StampClear"), c.clearShown ? 1 : 0);
    }
}

// Opens the options with the three volumes apart from each other: music left at its full 1,
// effects at 0.3, voice at 0. Music and voice thus stand at the two ends of a slider.
struct TitleOptions : ::testing::Test {
    TitleHarness h;
    void SetUp() override {
        ASSERT_TRUE(h.WaitForMenu());
        // The volumes must be set before the options open, since the labels and sliders take their
        // values at that moment.
        AudioManager::Instance()->SetSEVolume(0.3f);
        AudioManager::Instance()->SetHVoiceVolume(0.0f);
        ASSERT_TRUE(h.OpenOptions());
    }
    TitleOptionUI& o() { return h.Options(); }
    // Presses the key anew each time, so a count here is a count of separate moves and does not
    // depend on the repeat time.
    void Step(Key key, int times = 1) {
        for (int i = 0; i < times; ++i)
            h.Press(key);
    }
};

// Follows the panel in and out. Both slides hold the state at Null, and keys pressed during the
// first must be lost, not kept for later.
TEST(TitleOptionsSlide, OpensOnTheMusicSliderWithNoInputWhileItSlides) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    AudioManager::Instance()->SetBGMVolume(0.5f);
    h.Click(*h.Menu().ButtonList[1]);
    TitleOptionUI& o = h.Options();
    EXPECT_EQ(h.State(), EnumTitleState::Null);
    EXPECT_EQ(o.NowControl(), Control::BGM);
    EXPECT_EQ(o.BGMText->GetText(), "50");
    // The panel begins well below its resting place and slides up to y 0, which is checked once
    // the state is Option.
    EXPECT_LT(o.GetTransform().LocalPosition().y, -100.0f);
    h.Press(Key::Down);
    // Had the first key been taken, the cursor would be on the effects slider; had only this one
    // been, the music would have gone up from 0.5.
    h.Press(Key::Right);
    EXPECT_EQ(o.NowControl(), Control::BGM) << "no keys while it slides";
    EXPECT_FLOAT_EQ(o.BGMSlider->Value(), 0.5f);
    // 0.55 s in all: about 33 frames.
    ASSERT_TRUE(h.WaitForState(EnumTitleState::Option, 40));
    EXPECT_GE(h.Ctx().GetTime().FrameCount(), 30);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().y, 0.0f);
    // Return while sliding out: state Null until the end, then title button 1.
    h.Click(*o.BtnReturn);
    EXPECT_EQ(h.State(), EnumTitleState::Null);
    ASSERT_TRUE(h.WaitForState(EnumTitleState::Title, 40));
    EXPECT_FALSE(o.GetGameObject().ActiveSelf());
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[1])) << "back on the options button";
    EXPECT_EQ(h.Title().NowSelectButtonIndex(), 1);
}

TEST_F(TitleOptions, LabelsShowTheStoredVolumesEvenWhenTheSliderDidNotMove) {
    // The music volume was never changed, so a label that waited for its slider to move would have
    // nothing to react to.
    EXPECT_EQ(o().BGMText->GetText(), "100");
    EXPECT_EQ(o().SEText->GetText(), "30");
    EXPECT_EQ(o().HVoiceText->GetText(), "0") << "a muted channel reads 0";
}

TEST_F(TitleOptions, SlidersStepByAHundredthAndStopAtTheirEnds) {
    // Voice is at 0: left does nothing, right steps once at the press.
    Step(Key::Down, 2);
    ASSERT_EQ(o().NowControl(), Control::HVoice);
    Step(Key::Left);
    EXPECT_FLOAT_EQ(o().HVoiceSlider->Value(), 0.0f);
    Step(Key::Right);
    EXPECT_NEAR(o().HVoiceSlider->Value(), 0.01f, 1e-5f);
    EXPECT_EQ(o().HVoiceText->GetText(), "1");
    EXPECT_NEAR(AudioManager::Instance()->GetHVoiceVolume(), 0.01f, 1e-5f);
    // Music is at 1: right does nothing; held left repeats every 0.05 s (3 frames).
    Step(Key::Up, 5);
    ASSERT_EQ(o().NowControl(), Control::BGM) << "up on the first control stays";
    Step(Key::Right);
    EXPECT_FLOAT_EQ(o().BGMSlider->Value(), 1.0f);
    h.Audio().Clear();
    h.Script().Hold(Key::Left);
    // One frame for the press and 30 for ten repeats of 3 frames make eleven steps: 1.00 - 0.11 =
    // 0.89. The tolerance allows one step more or less, as the frame times may add up to just
    // under a repeat.
    h.Frames(1 + 3 * 10);
    h.Script().Release(Key::Left);
    EXPECT_NEAR(o().BGMSlider->Value(), 0.89f, 0.011f) << "one at the press, then one per 0.05 s";
    EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 0) << "sliders play no click";
    // Five presses lead from music to return; the other four must not leave it.
    Step(Key::Down, 9);
    EXPECT_EQ(o().NowControl(), Control::BtnReturn) << "down stops at return";
    EXPECT_TRUE(h.IsSelected(o().BtnReturn));
}

// The popup opens on no, so a second Enter by habit changes nothing. Right leads to yes and left
// to no, without wrapping.
TEST_F(TitleOptions, ThePopupKeepsItsCursorBetweenItsTwoButtons) {
    Step(Key::Down, 3);
    ASSERT_EQ(o().NowControl(), Control::BtnAllClear);
    Step(Key::Enter);
    EXPECT_TRUE(o().ConfirmObject->ActiveSelf());
    EXPECT_EQ(o().ConfirmContentText->GetText(), o().ConfirmStringAllClear);
    // Without this, an empty label would match an empty string and the check above would prove
    // nothing.
    EXPECT_FALSE(o().ConfirmStringAllClear.empty());
    EXPECT_EQ(o().NowControl(), Control::ConfirmNo);
    EXPECT_TRUE(h.IsSelected(o().ConfirmNo));
    Step(Key::Up);
    Step(Key::Down);
    EXPECT_EQ(o().NowControl(), Control::ConfirmNo) << "up and down do nothing in the popup";
    Step(Key::Left);
    EXPECT_EQ(o().NowControl(), Control::ConfirmNo);
    Step(Key::Right);
    EXPECT_EQ(o().NowControl(), Control::ConfirmYes);
    EXPECT_TRUE(h.IsSelected(o().ConfirmYes));
    Step(Key::Right);
    EXPECT_EQ(o().NowControl(), Control::ConfirmYes);
    Step(Key::Left);
    EXPECT_EQ(o().NowControl(), Control::ConfirmNo);
    Step(Key::Enter);
    EXPECT_FALSE(o().ConfirmObject->ActiveSelf());
    // Closing the popup gives the cursor back to the button that opened it.
    EXPECT_EQ(o().NowControl(), Control::BtnAllClear);
    EXPECT_FALSE(h.Db().GetCheatClear()) << "no writes nothing";
}

TEST_F(TitleOptions, AllClearSetsOnlyTheCheatFlagAndShowsItsStampEveryTime) {
    // The second round starts with the cheat flag already set. It must still ask, show the stamp
    // and play its sound, and not fall into the popup for a game already cleared.
    for (int round = 0; round < 2; ++round) {
        // Cleared in each round, so that the expected count is 1 both times.
        h.Audio().Clear();
        h.Click(*o().BtnAllClear);
        h.Click(*o().ConfirmYes);
        EXPECT_TRUE(h.Db().GetCheatClear());
        EXPECT_TRUE(h.Stamps().CheatStamp->ActiveSelf());
        EXPECT_EQ(h.Audio().CountPlayed("Sound_StampCheat"), 1) << round;
        EXPECT_EQ(o().NowControl(), Control::BtnAllClear);
        // A line says what was done: marked, not deleted.
        ASSERT_NE(o().Notice, nullptr);
        EXPECT_TRUE(o().Notice->Showing());
        EXPECT_EQ(o().Notice->Label->GetText(), "The game is marked as cleared.");
    }
    // The flag for a game cleared by play and the egg counts stay untouched: marking the game adds
    // no progress.
    EXPECT_FALSE(h.Db().GetAllClear());
    EXPECT_EQ(h.Db().GetEggMergeCount(EnumEgg::Egg3), 0);
}

TEST_F(TitleOptions, AGameClearedByPlayOnlyTellsSo) {
    // Sets the flag that play would set, not the cheat flag, so the popup has only something to
    // tell and nothing to ask.
    h.Ctx().GetPrefs().SetInt("AllClear", 1);
    h.Click(*o().BtnAllClear);
    EXPECT_EQ(o().ConfirmContentText->GetText(), o().ConfirmStringAlreadyAllClear);
    EXPECT_FALSE(o().ConfirmNo->GetGameObject().ActiveSelf());
    // The control still reads ConfirmNo although that button is hidden, while the selection is on
    // ConfirmYes. Enter in this mixed state has to close the popup and write nothing.
    EXPECT_EQ(o().NowControl(), Control::ConfirmNo);
    EXPECT_TRUE(h.IsSelected(o().ConfirmYes)) << "the cursor falls on the only button";
    h.Press(Key::Enter);
    EXPECT_FALSE(o().ConfirmObject->ActiveSelf());
    EXPECT_FALSE(h.Db().GetCheatClear());
}

TEST_F(TitleOptions, DeleteAllDataHidesTheStampsAndClearsEveryKeyWhileTheSlidersStay) {
    h.Db().SetCheatClear(true);
    h.Db().SetEquipClothes(2);
    h.Db().AddEggCount(EnumEgg::Egg1, 5);
    // The stamps were set up with the menu, before the flag was stored, so they are set up again
    // to give the deletion a visible stamp to hide.
    h.Stamps().Init();
    ASSERT_TRUE(h.Stamps().CheatStamp->ActiveSelf());
    h.Click(*o().BtnCleanSave);
    EXPECT_EQ(o().ConfirmContentText->GetText(), o().ConfirmStringResetData);
    h.Click(*o().ConfirmYes);
    Engine::Prefs& prefs = h.Ctx().GetPrefs();
    // The volume keys go as well, although the sliders keep their places: only the stored values
    // are deleted, not the volumes in use.
    for (const char* key : {"CheatClear", "EquipClothes", "Egg_1", "BGMVolume", "SEVolume", "HVoiceVolume"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_FALSE(h.Stamps().CheatStamp->ActiveSelf());
    EXPECT_FALSE(h.Stamps().ClearStamp->ActiveSelf());
    EXPECT_NEAR(o().SESlider->Value(), 0.3f, 1e-5f) << "the sliders stay where they were";
    EXPECT_NEAR(AudioManager::Instance()->GetSEVolume(), 0.3f, 1e-5f);
    EXPECT_EQ(o().NowControl(), Control::BtnCleanSave);
    EXPECT_TRUE(h.IsSelected(o().BtnCleanSave));
    // A line says it was done, for a few seconds.
    ASSERT_NE(o().Notice, nullptr);
    EXPECT_TRUE(o().Notice->Showing());
    EXPECT_EQ(o().Notice->Label->GetText(), o().NoticeStringResetData);
    // 200 frames are about 3.3 s, by which time the line must be gone. This also leaves no old
    // notice to confuse the check after answering no.
    h.Frames(200);
    EXPECT_FALSE(o().Notice->Showing());
    // Answering no deletes nothing and says nothing.
    h.Click(*o().BtnCleanSave);
    h.Click(*o().ConfirmNo);
    EXPECT_FALSE(o().Notice->Showing());
}

TEST_F(TitleOptions, ReturnWithThePopupOpenClosesItWithoutAnswering) {
    h.Click(*o().BtnCleanSave);
    // Stored while the delete question is open, so a return that answered yes would lose this
    // value.
    h.Db().SetEquipClothes(1);
    // Called directly, so the return runs while the popup is still open and does not depend on the
    // pointer reaching a button behind it.
    o().OnClickBtnReturn();
    EXPECT_FALSE(o().ConfirmObject->ActiveSelf());
    ASSERT_TRUE(h.WaitForState(EnumTitleState::Title, 40));
    EXPECT_EQ(h.Db().GetEquipClothes(), 1) << "nothing deleted";
    EXPECT_TRUE(h.IsSelected(h.Menu().ButtonList[1]));
}

// The pause menu in the game has labels of its own, so they get the same check as the options: 0
// and 0.42 show as 0 and 42, and the untouched voice as 100.
TEST(PauseMenuLabels, ShowTheStoredVolumesWhenTheMenuOpens) {
    GameHarness h;
    h.SkipIntro();
    // Both volumes are set before Escape, as the labels are checked for what they show on opening.
    AudioManager::Instance()->SetBGMVolume(0.0f);
    AudioManager::Instance()->SetSEVolume(0.42f);
    h.Press(Key::Escape);
    MenuUI& menu = *h.Ui().MenuUI;
    EXPECT_EQ(menu.BGMText->GetText(), "0") << "a muted channel reads 0, not the scene's 100";
    EXPECT_EQ(menu.SEText->GetText(), "42");
    EXPECT_EQ(menu.HVoiceText->GetText(), "100");
}

TEST(Credits, TheReturnButtonIsHighlightedAndStopsTheMusicWithoutAClick) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    h.Click(*h.Menu().ButtonList[4]);
    ASSERT_TRUE(h.PassLoading(4));
    CreditManager* credits = CreditManager::Instance();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->CanInput);
    CreditUI& ui = *credits->CreditUI;
    EXPECT_TRUE(h.IsSelected(ui.BtnTitle));
    EXPECT_TRUE(h.Audio().IsClipPlaying("BGM_Credit"));
    std::string roll;
    // Joins the texts of the scene into one string, so the names may stand in any object and
    // order. The line break keeps a name from being matched across the end of one text and the
    // start of the next.
    for (Engine::Text* t : h.Ctx().FindObjectsOfType<Engine::Text>(true))
        roll += t->GetText() + "\n";
    for (const char* name :
         {"NESTFALL", "the Nestfall team", "SDL2 - zlib License", "SDL2_mixer - zlib License",
          "SDL2_ttf - zlib License", "SDL2_image - zlib License", "Box2D - MIT License",
          "SQLite - Public Domain", "DejaVu Sans - Bitstream Vera Fonts License"})
        EXPECT_NE(roll.find(name), std::string::npos) << name;
    h.Press(Key::Up);
    h.Press(Key::Down);
    EXPECT_TRUE(h.IsSelected(ui.BtnTitle)) << "up and down have nowhere to go";
    // Cleared just before Enter, so a count of 0 says that this press itself made no click.
    h.Audio().Clear();
    h.Press(Key::Enter);
    EXPECT_FALSE(h.Audio().IsClipPlaying("BGM_Credit"));
    EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 0);
    EXPECT_EQ(LoadingManager::nextSceneNumber(), 0);
    ASSERT_TRUE(h.PassLoading(0));
    EXPECT_TRUE(h.WaitForMenu());
}

// Plays one run without a restart, so whatever a scene leaves behind meets the next one. Each step
// relies on the cursor position left by the step before.
TEST(TitleLoop, TitleCharaSelectGamePauseTitleOptionsDeleteCreditsTitle) {
    TitleHarness h;
    // Title -> character select -> game.
    ASSERT_TRUE(h.OpenCharaSelect());
    h.Press(Key::Enter);
    ASSERT_TRUE(h.PassLoading(2));
    h.SkipIntro();
    EXPECT_FALSE(h.Audio().IsClipPlaying("BGM_Title")) << "the game scene stopped the title music";
    h.Press(Key::Space);
    h.Frames(60);
    // The first egg's kind is not assumed, so the five smallest are added up; one counted egg is
    // enough. It also gives the later deletion something to delete.
    EXPECT_GT(h.Db().GetEggCount(EnumEgg::Egg0) + h.Db().GetEggCount(EnumEgg::Egg1) +
                  h.Db().GetEggCount(EnumEgg::Egg2) + h.Db().GetEggCount(EnumEgg::Egg3) +
                  h.Db().GetEggCount(EnumEgg::Egg4),
              0);
    // Pause menu -> title.
    h.Press(Key::Escape);
    MenuUI& menu = *h.Ui().MenuUI;
    // The pause menu does not take input at once, so the click waits until it does.
    ASSERT_TRUE(h.RunUntil([&] { return menu.CanInput(); }, 60));
    h.Click(*menu.BtnTitle);
    // The click does not change the scene within the same call, so this waits up to a second for
    // the change before passing the loading scene.
    ASSERT_TRUE(h.RunUntil([&] { return h.Ctx().ActiveSceneBuildIndex() == 1; }, 60));
    ASSERT_TRUE(h.PassLoading(0));
    ASSERT_TRUE(h.WaitForMenu());
    // Options -> delete all data.
    ASSERT_TRUE(h.OpenOptions());
    // Four steps down from music: effects, voice, all clear, delete data.
    for (int i = 0; i < 4; ++i)
        h.Press(Key::Down);
    ASSERT_EQ(h.Options().NowControl(), Control::BtnCleanSave);
    h.Press(Key::Enter);
    // The popup opens on no, so one step right is needed before Enter confirms the deletion.
    h.Press(Key::Right);
    h.Press(Key::Enter);
    EXPECT_EQ(h.Db().GetEggCount(EnumEgg::Egg0), 0);
    EXPECT_FALSE(h.Ctx().GetPrefs().HasKey("BestScore"));
    // The cursor is back on the delete button, and one step down is return.
    h.Press(Key::Down);
    h.Press(Key::Enter);
    ASSERT_TRUE(h.WaitForState(EnumTitleState::Title, 60));
    // Credits -> title.
    for (int i = 0; i < 3; ++i)
        h.Press(Key::Right);
    // The options give the cursor back on button 1, so three steps right end on 4, the credits.
    ASSERT_EQ(h.Title().NowSelectButtonIndex(), 4);
    h.Press(Key::Enter);
    ASSERT_TRUE(h.PassLoading(4));
    h.Frames(2);
    h.Press(Key::Enter);
    ASSERT_TRUE(h.PassLoading(0));
    ASSERT_TRUE(h.WaitForMenu());
    EXPECT_TRUE(h.Audio().IsClipPlaying("BGM_Title"));
}

}  // namespace

// Every outfit's animations are kept as data from the title on, for the game; the
// title does not ask for their frames, so none is loaded behind it. The game's
// heroine asks for her outfit's frames as she wakes.
TEST(TitleStartUp, TheOutfitsAnimationsAreNotAskedForUntilTheGamesHeroineWakes) {
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    // Counts the sprite files asked for whose path contains the given part. The list holds
    // pointers, so the strings belong to someone else and are only read here.
    auto asked = [&](std::string_view part) {
        std::vector<const std::string*> files;
        Engine::TakeSpriteFilesAsked(h.Ctx(), files);
        return std::count_if(files.begin(), files.end(),
                             [&](const std::string* f) { return f->find(part) != std::string::npos; });
    };
    // The path stops before the outfit's number, so this covers all the outfits at once.
    EXPECT_EQ(asked("sprites/heroine/Outfit"), 0);
    // Goes straight to the game scene without the loading scene, so the requests found below come
    // from the game scene itself.
    h.Ctx().LoadScene(Content::kGameScene);
    h.Frames(2);
    ASSERT_EQ(h.Ctx().ActiveSceneBuildIndex(), Content::kGameScene);
    // A new store holds no outfit, so the heroine wears outfit 0 and asks for its idle frames.
    EXPECT_GT(asked("sprites/heroine/Outfit0/Idle_1.png"), 0);
}
