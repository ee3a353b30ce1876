// The gallery scene: slide-in, cursor and scrolling, locks, pointer choice, both
// viewers, and the way back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gallery/ElementOmake.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakePopupCG.h"
#include "gallery/OmakePopupHCutScene.h"
#include "gallery/OmakeUI.h"
#include "game/GameHarness.h"
#include "title/SelectedLook.h"

using namespace GameTest;
using Engine::Key;
using State = OmakeManager::EnumOmakeUIState;
using Control = OmakeUI::EnumOmakeUIControl;
using Pos = OmakeUI::GridPos;

namespace {

// What the grid reports as its position once the cursor has gone to the title button by key. A
// pointer click on an entry can change the position while the control stays on the button, so a
// test that cares about the control asks NowControl as well.
constexpr Pos kOnTitle{-1, -1};

// A game of its own with the gallery open, plus the reads and gestures the tests share. It is a
// plain struct and not a test fixture, so each test can pick its progress and kind of start, and a
// loop can build a fresh one for each case.
struct Gallery {
    GameHarness h{7, false};

    // Progress is written before the scene starts: the locks are read once, at
    // start-up. A warm start has the shared services running already, as they are
    // when the player comes from the title; a cold one starts in the gallery.
    explicit Gallery(const std::vector<std::pair<std::string, int>>& progress = {}, bool warm = true) {
        for (const auto& [key, value] : progress)
            h.Ctx().GetPrefs().SetInt(key, value);
        if (warm) {
            h.Ctx().LoadScene(Content::kGameScene);
            // A constructor cannot hold an ASSERT, which returns from the function it stands in,
            // so a failed start is recorded here and the test goes on.
            EXPECT_TRUE(h.RunUntil([] { return TitleManager::isInit(); }, 300));
        }
        h.Ctx().LoadScene(Content::kGalleryScene);
        h.Frames(1);
    }
    // Dereferences the instance unchecked, so this and the helpers built on it may be used only
    // once the gallery's manager exists. The cold-start test looks for it by hand first.
    OmakeManager& M() { return *OmakeManager::Instance(); }
    OmakeUI& Ui() { return *M().OmakeUI; }
    // Until the grid takes input, and one frame more for the scroll view's limits.
    void SlideIn() {
        ASSERT_TRUE(h.RunUntil([&] { return M().NowState == State::Layout; }, 200));
        h.Frames(1);
    }
    ElementOmake* At(Pos p) { return Ui().ElementAt(p); }
    ElementOmake* Named(const std::string& name) {
        for (ElementOmake* e : Ui().ElementList)
            if (e->GetGameObject().Name() == name) return e;
        return nullptr;
    }
    // The event system's own selection, kept apart from the marker and the grid position; the
    // tests compare all three so they cannot drift apart.
    Engine::GameObject* Selected() { return M().MyEventSystem()->CurrentSelected(); }
    // Entries whose selection marker is shown.
    std::vector<ElementOmake*> Marked() {
        std::vector<ElementOmake*> out;
        for (ElementOmake* e : Ui().ElementList)
            if (e->IsSelectedShown()) out.push_back(e);
        return out;
    }
    float ContentY() { return Ui().ContentPanel->AnchoredPosition().y; }
    // Clicks the centre of a control. Its rectangle is in canvas units and the pointer in screen
    // units, hence the conversion. Moving, pressing and releasing each get a frame, so the
    // interface sees them as separate steps.
    void Click(Engine::RectTransform& rect) {
        const Engine::Rect r = rect.CanvasRect();
        const Engine::Vector2 at =
            rect.GetCanvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        h.Script().SetMousePosition(at);
        h.Frames(1);
        h.Script().HoldMouse(0);
        h.Frames(1);
        h.Script().ReleaseMouse(0);
        h.Frames(1);
    }
    // Moves the cursor to an entry the way a player would, by the arrow keys.
    void WalkTo(Pos target) {
        // Goes down first and then right, never up or left, so the target must not lie above or to
        // the left of the cursor. It must also be an entry of the grid: below the bottom row the
        // cursor lands on the title button, whose row of -1 would keep this loop running.
        while (Ui().NowLayoutPos().second < target.second)
            h.Press(Key::Down);
        while (Ui().NowLayoutPos().first < target.first)
            h.Press(Key::Right);
        ASSERT_EQ(Ui().NowLayoutPos(), target);
    }
    // Gives the first `n` entries the rows `rows` (entries per row, from column 0)
    // and drops the rest from the grid, then builds the index again.
    void Reshape(const std::vector<int>& rows) {
        // Entries are taken in list order, so {4, 4, 2} uses the first ten and puts the ninth at
        // (0, 2). The row lengths must not add up to more than the list holds.
        std::vector<ElementOmake*> kept;
        std::size_t next = 0;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < rows[static_cast<std::size_t>(y)]; ++x) {
                ElementOmake* e = Ui().ElementList[next++];
                e->LayoutX = x;
                e->LayoutY = y;
                kept.push_back(e);
            }
        Ui().ElementList = kept;
        // Positions are looked up through an index that Init builds, so it has to run after the
        // list and coordinates change; the cursor is then put back on the rebuilt grid.
        Ui().Init();
        Ui().SetControl(Control::Layouts);
    }
};

std::string PosText(Pos p) { return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")"; }

// Input during the slide must be dropped, not saved up: after four key presses the cursor still
// ends on the first entry when the grid arrives.
TEST(Gallery, TheSlideInIgnoresInputAndEndsOnTheFirstEntryWithOnlyItsMarker) {
    Gallery g;
    OmakeManager& m = g.M();
    EXPECT_EQ(m.NowState, State::Intro);
    EXPECT_FALSE(m.CanInput);
    EXPECT_TRUE(g.h.Audio().IsClipPlaying(m.OmakeBGM)) << "the gallery music starts with the slide-in";
    EXPECT_GT(g.Ui().AreaLayout->LocalPosition().y, 900.0f);
    EXPECT_TRUE(g.Marked().empty());
    for (Key k : {Key::Down, Key::Right, Key::Escape, Key::Space})
        g.h.Press(k);
    EXPECT_EQ(m.NowState, State::Intro);
    EXPECT_EQ(g.Ui().NowControl(), Control::BtnTitle) << "nothing moved the cursor";
    EXPECT_TRUE(g.Marked().empty());

    // The condition below adds one each time it is checked, so this measures the slide in frames.
    // A second is 60 frames, and 54 to 66 are accepted.
    int frames = 0;
    ASSERT_TRUE(g.h.RunUntil([&] { return ++frames, m.NowState == State::Layout; }, 200));
    EXPECT_NEAR(frames, 60, 6) << "one second of game time";
    EXPECT_TRUE(m.CanInput);
    EXPECT_FLOAT_EQ(g.Ui().AreaLayout->LocalPosition().y, 50.0f);
    EXPECT_EQ(g.Ui().NowControl(), Control::Layouts);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{0, 0}));
    // Marker, grid position and event system selection must name the same entry, and no second
    // marker may be lit.
    ASSERT_EQ(g.Marked().size(), 1u);
    EXPECT_EQ(g.Marked()[0], g.At({0, 0}));
    EXPECT_EQ(g.Selected(), &g.At({0, 0})->GetGameObject());
    EXPECT_TRUE(g.Ui().LayoutValid());
}

TEST(Gallery, StartedStraightIntoTheGalleryItSetsUpTheServicesItself) {
    Gallery g({}, false);
    // SlideIn is not used here because it dereferences the manager at once. In a cold start the
    // manager may not be there yet, so the condition checks for it, and the limit is 300 frames
    // instead of 200.
    ASSERT_TRUE(g.h.RunUntil(
        [] {
            OmakeManager* m = OmakeManager::Instance();
            return m != nullptr && m->NowState == State::Layout;
        },
        300));
    EXPECT_TRUE(TitleManager::isInit());
    EXPECT_TRUE(g.h.Audio().IsClipPlaying("BGM_Omake"));
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{0, 0}));
}

TEST(Gallery, ASecondControllerRemovesItselfWithoutAStartUpOfItsOwn) {
    Gallery g;
    g.SlideIn();
    // Taken before the second controller exists. That one is given the same music below, so a
    // start-up of its own would raise this count.
    const int started = g.h.Audio().CountPlayed("BGM_Omake");
    auto* second = g.h.Ctx().CreateGameObject("OmakeManager (2)")->AddComponent<OmakeManager>();
    second->OmakeBGM = "BGM_Omake";
    g.h.Frames(2);
    // Inactive objects are searched too, so the extra controller has to be destroyed, not just
    // switched off.
    EXPECT_EQ(g.h.Ctx().FindObjectsOfType<OmakeManager>(true).size(), 1u);
    EXPECT_EQ(g.h.Audio().CountPlayed("BGM_Omake"), started) << "the music is not started again";
    EXPECT_EQ(g.M().NowState, State::Layout);
    EXPECT_FLOAT_EQ(g.Ui().AreaLayout->LocalPosition().y, 50.0f) << "the grid does not slide in again";
}

TEST(Gallery, TheCursorFollowsTheTableOnRowsOfFourFourAndTwo) {
    Gallery g;
    g.SlideIn();
    g.Reshape({4, 4, 2});
    ASSERT_TRUE(g.Ui().LayoutValid());
    // The steps form one chain: each starts where the one before ended, so inserting or removing
    // one changes what the later ones must expect.
    struct Step {
        Key key;
        Pos expected;
        const char* why;
    };
    // A shorter row cuts the column and the old column is not remembered: Down from (3, 1) into
    // the row of two gives (1, 2), and Up from there gives (1, 1), not (3, 1).
    const Step steps[] = {
        {Key::Right, {1, 0}, "right"},
        {Key::Right, {2, 0}, "right"},
        {Key::Right, {3, 0}, "right"},
        {Key::Right, {3, 0}, "no wrap at the row's end"},
        {Key::Up, {0, 0}, "up on the top row jumps to its first entry"},
        {Key::Left, {0, 0}, "no wrap at the row's start"},
        {Key::Right, {1, 0}, ""},
        {Key::Right, {2, 0}, ""},
        {Key::Right, {3, 0}, ""},
        {Key::Down, {3, 1}, "down keeps the column"},
        {Key::Down, {1, 2}, "down into a shorter row takes its last entry"},
        {Key::Up, {1, 1}, "up keeps the column"},
        {Key::Down, {1, 2}, ""},
        {Key::Left, {0, 2}, ""},
        {Key::Down, kOnTitle, "down from the bottom row goes to the title button"},
        {Key::Left, kOnTitle, "left on the title button does nothing"},
        {Key::Right, kOnTitle, "right on the title button does nothing"},
        {Key::Down, kOnTitle, "down on the title button does nothing"},
        {Key::Escape, kOnTitle, "Cancel on the title button does nothing"},
        {Key::Up, {1, 2}, "up from the title button goes to the bottom row's last entry"},
        {Key::Escape, kOnTitle, "Cancel on an entry goes to the title button"},
        {Key::Escape, kOnTitle, "a second Cancel does nothing"},
    };
    for (const Step& s : steps) {
        g.h.Press(s.key);
        const Pos pos = g.Ui().NowLayoutPos();
        EXPECT_EQ(pos, s.expected) << s.why << ": got " << PosText(pos) << ", expected "
                                   << PosText(s.expected);
        // On the title button no entry may keep its marker; on an entry exactly one marker is lit,
        // and it is that entry's. The event system's selection must match in both cases.
        if (s.expected == kOnTitle) {
            EXPECT_EQ(g.Ui().NowControl(), Control::BtnTitle);
            EXPECT_EQ(g.Selected(), &g.Ui().BtnTitle->GetGameObject());
            EXPECT_TRUE(g.Marked().empty());
        } else {
            ASSERT_EQ(g.Marked().size(), 1u) << s.why;
            EXPECT_EQ(g.Marked()[0], g.At(s.expected)) << s.why;
            EXPECT_EQ(g.Selected(), &g.At(s.expected)->GetGameObject()) << s.why;
        }
    }
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 0) << "moving the cursor is silent";
}

TEST(Gallery, AVerticalAndAHorizontalPressInOneFrameAreBothTakenVerticalFirst) {
    Gallery g;
    g.SlideIn();
    g.WalkTo({3, 2});
    // Four entries in row 2, three in row 3: down then left gives (1, 3); left
    // then down would give (2, 3).
    g.h.Script().Tap(Key::Down);
    g.h.Script().Tap(Key::Left);
    g.h.Frames(2);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{1, 3}));
    // Holding a direction moves the cursor once.
    g.h.Script().Hold(Key::Right);
    g.h.Frames(30);
    g.h.Script().Release(Key::Right);
    g.h.Frames(1);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{2, 3}));
}

TEST(Gallery, EveryCursorMoveScrollsTheEntryIntoView) {
    Gallery g;
    g.SlideIn();
    // The view's rectangle stays put while the content moves behind it, so it is read once; the
    // entries' rectangles are read again after each move.
    const Engine::Rect view = Engine::RectTransform::Of(g.Ui().ScrollRect->GetGameObject()).CanvasRect();
    const auto inView = [&](Pos p) {
        const Engine::Rect r = g.At(p)->Rect->CanvasRect();
        // The whole height of the entry has to lie within the view. The half unit on each side
        // allows for rounding.
        return r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
    };
    const float top = g.ContentY();
    for (Pos p : {Pos{0, 1}, Pos{0, 2}, Pos{0, 3}}) {
        g.h.Press(Key::Down);
        ASSERT_EQ(g.Ui().NowLayoutPos(), p);
        EXPECT_TRUE(inView(p)) << "row " << p.second;
    }
    EXPECT_GT(g.ContentY(), top) << "the grid scrolled down";
    for (int i = 0; i < 3; ++i)
        g.h.Press(Key::Up);
    EXPECT_TRUE(inView({0, 0}));
    // Three rows down and three up must bring the content back to where it began, so scrolling
    // leaves no offset behind.
    EXPECT_NEAR(g.ContentY(), top, 0.5f);
}

TEST(Gallery, CutSceneEntriesUnlockByTheirEggCountOrEitherClearFlag) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> progress;
        std::vector<int> open;  // kinds expected open
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A count of zero is not the same as a missing key in the store, but it must unlock just as
    // little: with Egg_5 at 1 and Egg_2 at 0, kind 5 alone is open. Either clear flag opens all
    // eleven kinds without any count.
    const Case cases[] = {
        {"no progress", {}, {}},
        {"one egg of kind 5 and a zero count of kind 2", {{"Egg_5", 1}, {"Egg_2", 0}}, {5}},
        {"many eggs of kinds 0 and 10", {{"Egg_0", 40}, {"Egg_10", 3}}, {0, 10}},
        {"cheat clear", {{"CheatClear", 1}}, all},
        {"all clear", {{"AllClear", 1}}, all},
    };
    for (const Case& c : cases) {
        // Locks are read once at start-up, so each case needs a game of its own with the progress
        // already written.
        Gallery g(c.progress);
        g.SlideIn();
        for (int kind = 0; kind < kEggKindCount; ++kind) {
            ElementOmake* e = g.Named(HMachine::KeyOf(static_cast<EnumEgg>(kind)));
            ASSERT_NE(e, nullptr);
            const bool open = std::find(c.open.begin(), c.open.end(), kind) != c.open.end();
            // The lock state and the cover drawn over the card are separate things, so both are
            // checked for each kind.
            EXPECT_EQ(e->IsLock(), !open) << c.name << ", kind " << kind;
            EXPECT_EQ(e->LockObject->ActiveSelf(), !open) << c.name << ", kind " << kind;
        }
        for (int outfit = 0; outfit < 4; ++outfit)
            EXPECT_FALSE(g.At({outfit, 0})->IsLock()) << c.name << ": pictures are always open";
    }
}

TEST(Gallery, ALockedCutSceneOnlyClicks) {
    // Progress exists, but for another kind than the card visited below, so the lock must depend
    // on the entry's own count.
    Gallery g({{"Egg_4", 1}});
    g.SlideIn();
    g.WalkTo({1, 1});  // Egg_1, never counted
    g.h.Audio().Clear();
    g.h.Press(Key::Enter);
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    EXPECT_EQ(g.M().NowState, State::Layout);
    EXPECT_FALSE(g.Ui().PopupHCutScene->GetGameObject().ActiveSelf());
}

// A click on an entry other than the current one only moves the cursor; a click on the current one
// opens it. That holds between two entries as well as from the start position, so going from one
// card to another never opens the second by accident.
TEST(Gallery, ThePointersFirstClickMovesTheCursorWithoutScrollingAndTheSecondOpens) {
    Gallery g;
    g.SlideIn();
    ElementOmake* garden = g.At({2, 0});
    ElementOmake* cut = g.At({1, 1});
    const float y = g.ContentY();
    g.h.Audio().Clear();
    g.Click(*cut->Rect);
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{1, 1}));
    EXPECT_EQ(g.Marked(), std::vector<ElementOmake*>{cut});
    EXPECT_FLOAT_EQ(g.ContentY(), y) << "a click does not scroll";
    EXPECT_EQ(g.M().NowState, State::Layout);

    g.Click(*garden->Rect);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{2, 0}));
    EXPECT_EQ(g.M().NowState, State::Layout) << "the first click only moves";
    EXPECT_FALSE(g.Ui().PopupCg->GetGameObject().ActiveSelf());
    g.Click(*garden->Rect);
    // One click on the cut-scene card and two on the picture since the record was cleared: the
    // sound plays whether the click moves the cursor or opens a viewer.
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 3);
    EXPECT_EQ(g.M().NowState, State::Illust);
    OmakePopupCG& cg = *g.Ui().PopupCg;
    EXPECT_TRUE(cg.GetGameObject().ActiveSelf());
    EXPECT_EQ(cg.ClothesIndex(), 2);
    EXPECT_EQ(cg.ImageCG->GetSprite(), cg.CgList2[0]) << "outfit 2 opens its own set";
    // The viewer takes the selection over from the grid, so the entry behind it is no longer the
    // selected object.
    EXPECT_EQ(g.Selected(), &cg.BtnReturn->GetGameObject());
}

TEST(Gallery, APointerClickWhileOnTheTitleButtonLeavesTheControlThere) {
    Gallery g;
    g.SlideIn();
    g.h.Press(Key::Escape);
    g.Click(*g.At({3, 0})->Rect);
    // The click changes the remembered grid position but not the control, so the keys below are
    // still handled as on the title button.
    EXPECT_EQ(g.Ui().NowControl(), Control::BtnTitle);
    for (Key k : {Key::Left, Key::Right, Key::Down, Key::Escape})
        g.h.Press(k);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{3, 0})) << "left, right, down and Cancel are ignored";
    g.h.Press(Key::Up);
    // Up starts from the button and not from the clicked entry: the bottom row has three entries,
    // so it lands on (2, 3) although the position read (3, 0).
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{2, 3})) << "up goes to the bottom row's last entry";
}

TEST(Gallery, AGamepadAndATouchDriveItToo) {
    Gallery g;
    g.SlideIn();
    // One frame held and one released, so that two uses of the same button would count as two
    // presses.
    const auto pad = [&](Engine::PadButton b) {
        g.h.Script().HoldPad(b);
        g.h.Frames(1);
        g.h.Script().ReleasePad(b);
        g.h.Frames(1);
    };
    // Right and Down lead from (0, 0) to (1, 1); Up returns to (1, 0), the picture of outfit 1,
    // which A then opens.
    pad(Engine::PadButton::DpadRight);
    pad(Engine::PadButton::DpadDown);
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{1, 1}));
    pad(Engine::PadButton::DpadUp);
    pad(Engine::PadButton::A);
    EXPECT_EQ(g.M().NowState, State::Illust) << "A opens the picture under the cursor";
    EXPECT_EQ(g.Ui().PopupCg->ClothesIndex(), 1);
    pad(Engine::PadButton::B);
    EXPECT_EQ(g.M().NowState, State::Layout) << "B closes it";

    // A finger: the first tap moves the cursor, the second opens.
    Engine::RectTransform& rect = *g.At({3, 0})->Rect;
    const Engine::Rect r = rect.CanvasRect();
    const Engine::Vector2 at =
        rect.GetCanvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    // The cursor is still on (1, 0), so the first tap on (3, 0) only moves it there. The second
    // finds it on the entry and opens outfit 3.
    for (int tap = 0; tap < 2; ++tap) {
        g.h.Script().TouchDown(1, at);
        g.h.Frames(1);
        g.h.Script().TouchUp(1);
        g.h.Frames(1);
        if (tap == 0) {
            EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{3, 0}));
        }
    }
    EXPECT_EQ(g.M().NowState, State::Illust);
    EXPECT_EQ(g.Ui().PopupCg->ClothesIndex(), 3);
}

TEST(Gallery, AFingerDraggedUpScrollsTheGridAndOpensNothing) {
    Gallery g;
    g.SlideIn();
    const float top = g.ContentY();
    Engine::RectTransform& rect = *g.At({1, 1})->Rect;
    const Engine::Rect r = rect.CanvasRect();
    Engine::Vector2 at = rect.GetCanvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    g.h.Script().TouchDown(1, at);
    g.h.Frames(1);
    // Moves the finger 30 pixels a frame, 300 in all. The content has to travel more than 200
    // canvas units, well beyond what a slight slip of the finger would cause.
    for (int i = 0; i < 10; ++i) {
        at.y -= 30;
        g.h.Script().TouchMove(1, at);
        g.h.Frames(1);
    }
    g.h.Script().TouchUp(1);
    g.h.Frames(2);
    EXPECT_GT(g.ContentY(), top + 200) << "the grid followed the finger";
    EXPECT_EQ(g.M().NowState, State::Layout);
    // The drag began on the entry at (1, 1), so had its release counted as a click, the cursor
    // would now be there.
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{0, 0})) << "a drag is no click";
}

TEST(Gallery, PicturePagingWrapsBothWaysAndASetOfOneStaysPut) {
    Gallery g;
    g.SlideIn();
    OmakePopupCG& cg = *g.Ui().PopupCg;
    ASSERT_EQ(cg.CGList.size(), 4u);
    const std::vector<const Engine::Sprite*> four = cg.CGList;
    // Repeats the four pictures three times to get a longer set with a two-digit counter. The
    // sprites recur, so the counter text is what tells apart pages that show the same picture.
    std::vector<const Engine::Sprite*> twelve;
    for (int i = 0; i < 3; ++i)
        twelve.insert(twelve.end(), four.begin(), four.end());
    // The first entry opens this list, so replacing it before the viewer is opened decides what
    // the viewer pages through.
    cg.CGList = twelve;

    g.h.Press(Key::Enter);
    ASSERT_EQ(g.M().NowState, State::Illust);
    EXPECT_EQ(cg.TextCGIndex->GetText(), "1/12");
    g.h.Audio().Clear();
    // From index 0, Left wraps to index 11, shown as 12/12; Right wraps back to 0, and another
    // Right goes to 1, shown as 2/12.
    g.h.Press(Key::Left);
    EXPECT_EQ(cg.TextCGIndex->GetText(), "12/12");
    EXPECT_EQ(cg.ImageCG->GetSprite(), twelve[11]);
    g.h.Press(Key::Right);
    EXPECT_EQ(cg.TextCGIndex->GetText(), "1/12");
    g.h.Press(Key::Right);
    EXPECT_EQ(cg.TextCGIndex->GetText(), "2/12");
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 3);
    for (Key k : {Key::Up, Key::Down})
        g.h.Press(k);
    EXPECT_EQ(cg.TextCGIndex->GetText(), "2/12") << "up and down do nothing here";

    g.h.Press(Key::Escape);
    EXPECT_EQ(g.M().NowState, State::Layout);
    EXPECT_FALSE(cg.GetGameObject().ActiveSelf());
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{0, 0})) << "back on the entry that opened it";

    // With a single picture both directions wrap to the same index 0, yet each press still counts
    // as handled and clicks.
    cg.CGList = {four[2]};
    g.h.Press(Key::Enter);
    EXPECT_EQ(cg.TextCGIndex->GetText(), "1/1") << "each opening starts at the first picture";
    g.h.Audio().Clear();
    for (Key k : {Key::Left, Key::Right}) {
        g.h.Press(k);
        EXPECT_EQ(cg.TextCGIndex->GetText(), "1/1");
        EXPECT_EQ(cg.ImageCG->GetSprite(), four[2]);
    }
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 2) << "a click each time";
}

TEST(Gallery, AnOutfitOutsideTheFourOpensTheFirstSetAndAnEmptySetShowsNothing) {
    Gallery g;
    g.SlideIn();
    OmakePopupCG& cg = *g.Ui().PopupCg;
    // Outfits run from 0 to 3. With 7 the viewer keeps the number it was given but shows the first
    // outfit's list.
    g.At({0, 0})->CGClothesIndex = 7;
    g.h.Press(Key::Enter);
    EXPECT_EQ(cg.ClothesIndex(), 7);
    EXPECT_EQ(cg.ImageCG->GetSprite(), cg.CGList[0]);
    g.h.Press(Key::Escape);

    Engine::LogCapture log;
    // Outfit 7 still falls back to this list, so emptying it leaves the next opening without a
    // picture, and the error names 7 and not 0.
    cg.CGList.clear();
    g.h.Press(Key::Enter);
    ASSERT_EQ(g.M().NowState, State::Illust);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Gallery picture set of outfit 7 is empty"));
    EXPECT_FALSE(cg.ImageCG->GetGameObject().ActiveSelf());
    EXPECT_EQ(cg.TextCGIndex->GetText(), "");
    // Paging an empty set must leave the index alone: a wrap by the set's size would divide by
    // zero.
    g.h.Press(Key::Right);
    EXPECT_EQ(cg.NowIndex(), 0);
    g.h.Press(Key::Escape);
    EXPECT_EQ(g.M().NowState, State::Layout) << "the viewer still closes";
}

TEST(Gallery, TheCutSceneViewerLoopsUntilReturnAndLeavesEveryCutSceneInactive) {
    Gallery g({{"Egg_3", 1}});
    g.SlideIn();
    // In row 1 the column equals the egg kind, so (3, 1) is the card of kind 3, the one unlocked
    // above.
    g.WalkTo({3, 1});
    ASSERT_EQ(g.At({3, 1})->EggIndex, EnumEgg::Egg3);
    g.h.Press(Key::Enter);
    ASSERT_EQ(g.M().NowState, State::Animation);
    OmakePopupHCutScene& view = *g.Ui().PopupHCutScene;
    ASSERT_EQ(view.HCutScenes.size(), static_cast<std::size_t>(kEggKindCount));
    // Lists the kinds whose cut scene is active together with all its parents, so a closed viewer
    // gives an empty list even if a scene inside it were left switched on.
    const auto active = [&] {
        std::vector<int> out;
        for (int k = 0; k < kEggKindCount; ++k)
            if (view.HCutScenes[static_cast<std::size_t>(k)]->GetGameObject().ActiveInHierarchy())
                out.push_back(k);
        return out;
    };
    EXPECT_EQ(active(), std::vector<int>{3});
    HCutScene& scene = *view.HCutScenes[3];
    EXPECT_TRUE(scene.Infinite());
    // Far longer than the cut scene's own passes: it is still running.
    g.h.Frames(60 * 8);
    EXPECT_EQ(active(), std::vector<int>{3});
    // Eight seconds are 480 frames. The pass counter must not advance in an infinite scene, since
    // counted passes are what would bring it to an end.
    EXPECT_EQ(scene.LoopNow(), 0);
    const Engine::Image* screen = g.h.Ctx().Find("Screen")->GetComponent<Engine::Image>();
    ASSERT_NE(screen->GetSprite(), nullptr) << "the viewer shows the running cut scene";
    const std::string shown = screen->GetSprite()->Path;
    EXPECT_NE(shown.find("HCutScene_03"), std::string::npos) << shown;
    // The caption counts from one, so kind 3 reads NO.4, while the frame's path uses the kind
    // itself, 03.
    EXPECT_EQ(g.h.Ctx().Find("Caption")->GetComponent<Engine::Text>()->GetText(), "NO.4");
    for (Key k : {Key::Left, Key::Right, Key::Up})
        g.h.Press(k);
    EXPECT_EQ(g.M().NowState, State::Animation) << "only Cancel acts here";

    g.h.Audio().Clear();
    g.h.Press(Key::Escape);
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    EXPECT_EQ(g.M().NowState, State::Layout);
    EXPECT_TRUE(active().empty());
    // The hierarchy check above passes as soon as the viewer is hidden. Each scene's own flag is
    // tested too, so none is left on to appear when the viewer is next opened.
    for (HCutScene* s : view.HCutScenes)
        EXPECT_FALSE(s->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(g.Ui().NowLayoutPos(), (Pos{3, 1}));
    EXPECT_EQ(g.Marked(), std::vector<ElementOmake*>{g.At({3, 1})});
}

TEST(Gallery, TheTitleButtonStopsTheMusicAndLeavesThroughTheLoadingScene) {
    Gallery g;
    // The next scene number is kept outside the game object under test, so it is first set to a
    // value that no scene has; finding it unchanged shows that nobody asked to leave.
    LoadingManager::nextSceneNumber() = -5;
    // Calls the handler directly: keys are ignored during the slide-in, so a key press would not
    // show that the handler itself refuses.
    g.Ui().OnClickTitle();
    g.h.Frames(1);
    EXPECT_EQ(LoadingManager::nextSceneNumber(), -5) << "no way out during the slide-in";
    g.SlideIn();
    ASSERT_TRUE(g.h.Audio().IsClipPlaying(g.M().OmakeBGM));
    // Cancel only moves the cursor to the title button; it takes Enter there to leave. The record
    // is cleared in between, so the single click counted belongs to Enter.
    g.h.Press(Key::Escape);
    g.h.Audio().Clear();
    g.h.Press(Key::Enter);
    EXPECT_EQ(g.h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    EXPECT_EQ(LoadingManager::nextSceneNumber(), 0);
    EXPECT_FALSE(g.h.Audio().IsClipPlaying("BGM_Omake"));
    g.h.Frames(2);
    EXPECT_EQ(g.h.Ctx().ActiveSceneBuildIndex(), Content::kLoadingScene);
}

// Reads the file byte for byte, with no newline conversion or skipping of white space. A file that
// cannot be opened gives an empty string, which the caller has to check for.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Gallery, EveryOutfitOpensAtLeastFourDistinctPictures) {
    Gallery g;
    g.SlideIn();
    const OmakePopupCG& cg = *g.Ui().PopupCg;
    // Shared by all four outfits, so a picture that recurs in another outfit's set is found too.
    // File contents are compared, not paths: the same picture saved under two names counts as a
    // repeat.
    std::set<std::string> seen;
    for (int outfit = 0; outfit < 4; ++outfit) {
        const auto& set = cg.SetOf(outfit);
        ASSERT_GE(set.size(), 4u) << "outfit " << outfit;
        for (const Engine::Sprite* picture : set) {
            ASSERT_NE(picture, nullptr) << "outfit " << outfit;
            const std::string bytes = FileBytes(picture->FilePath);
            EXPECT_FALSE(bytes.empty()) << picture->Path;
            EXPECT_TRUE(seen.insert(bytes).second) << picture->Path << " repeats another picture";
        }
    }
}

TEST(Gallery, ABrokenLayoutLogsAnErrorNamingTheEntry) {
    struct Case {
        const char* name;
        std::vector<Pos> positions;  // of the first entries; the rest leave the grid
        const char* fragment;
    };
    // Positions go to the entries in list order: CG_0 to CG_3 first, then HCutScene_00 and
    // onwards. In the first case the third entry, CG_2, gets (3, 0) while (2, 0) stays empty, so
    // the message names CG_2 at (3, 0).
    const Case cases[] = {
        {"a gap in a row", {{0, 0}, {1, 0}, {3, 0}, {0, 1}}, "a gap before entry CG_2 at (3, 0)"},
        {"a gap in a lower row, named by the entry after it in its row",
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}},
         "a gap before entry HCutScene_00 at (2, 1)"},
        {"a row starting further right",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}},
         "entry CG_2 at (1, 1) starts its row"},
        {"a missing row", {{0, 0}, {1, 0}, {0, 2}, {1, 2}}, "row 1 has no entries, so entry CG_2 at (0, 2)"},
        {"only one row", {{0, 0}, {1, 0}}, "row 1 has no entries; the grid needs rows 0 and 1"},
        {"two entries at one place",
         {{0, 0}, {1, 0}, {0, 1}, {0, 1}},
         "entry CG_3 at (0, 1) shares its place"},
    };
    for (const Case& c : cases) {
        Gallery g;
        g.SlideIn();
        std::vector<ElementOmake*> kept;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            ElementOmake* e = g.Ui().ElementList[i];
            e->LayoutX = c.positions[i].first;
            e->LayoutY = c.positions[i].second;
            kept.push_back(e);
        }
        g.Ui().ElementList = kept;
        // Started after the slide-in and just before Init, so an error found here comes from this
        // check of the layout and not from the scene's start.
        Engine::LogCapture log;
        g.Ui().Init();
        EXPECT_FALSE(g.Ui().LayoutValid()) << c.name;
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, c.fragment)) << c.name;
        // The cursor still never lands on nothing.
        g.Ui().SetControl(Control::Layouts);
        // These presses have no expectation of their own; they must simply run through on a grid
        // with holes, missing rows or a shared place.
        for (Key k : {Key::Down, Key::Right, Key::Down, Key::Up, Key::Left})
            g.h.Press(k);
    }
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x = 0 to 10
// and another starting at x = 10 are apart.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The pointer that bobs over a selected button is taller than its resting place.
Engine::Rect MarkerReach(Engine::Button& button) {
    auto* look = button.GetGameObject().GetComponent<SelectedLook>();
    EXPECT_NE(look, nullptr);
    EXPECT_NE(look->Marker, nullptr);
    Engine::Rect r = look->Marker->GetComponent<Engine::RectTransform>()->CanvasRect();
    // Widens the resting rectangle by 20 units above and 20 below: one from y = 100 to 150 becomes
    // 80 to 170.
    r.y -= 20;
    r.height += 40;
    return r;
}

TEST(GalleryLayout, TheViewersCountersStayClearOfTheReturnButtonsPointer) {
    Gallery g;
    g.SlideIn();
    // Neither viewer is opened in this test; the rectangles are read from the layout as it stands
    // while the popups are closed.
    Engine::Button& cgReturn = *g.Ui().PopupCg->BtnReturn;
    const Engine::Rect counter = g.Ui().PopupCg->TextCGIndex->GetRectTransform().CanvasRect();
    EXPECT_FALSE(Overlap(counter, MarkerReach(cgReturn))) << "the picture viewer's 1/4";
    EXPECT_FALSE(
        Overlap(counter, cgReturn.GetGameObject().GetComponent<Engine::RectTransform>()->CanvasRect()));
    auto* screen = g.Ui().PopupHCutScene->GetGameObject().GetComponent<CutSceneScreen>();
    ASSERT_NE(screen, nullptr);
    const Engine::Rect caption = screen->Caption->GetRectTransform().CanvasRect();
    EXPECT_FALSE(Overlap(caption, MarkerReach(*g.Ui().PopupHCutScene->BtnReturn)))
        << "the cut-scene viewer's NO.2";
}

TEST(GalleryLayout, ALockedCutSceneCardShowsTheEggThatOpensIt) {
    // Opens kind 0 and leaves kind 5 locked, so the loop meets one card of each sort.
    Gallery g({{"Egg_0", 1}});
    g.SlideIn();
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        ElementOmake* e = g.Named(HMachine::KeyOf(static_cast<EnumEgg>(kind)));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->LockObject, nullptr);
        // The hint is a child of the lock's cover, so hiding the cover hides the egg with it and
        // no separate switch is needed.
        Engine::Transform* hint = e->LockObject->GetTransform().Find("Hint");
        ASSERT_NE(hint, nullptr) << "the hint lies on the cover";
        Engine::Transform* egg = hint->Find("Egg");
        ASSERT_NE(egg, nullptr);
        const Engine::Sprite* sprite = egg->GetGameObject().GetComponent<Engine::Image>()->GetSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->Path.find("EggIcon_" + std::to_string(kind)), std::string::npos);
        // It shows with the lock and goes with it.
        EXPECT_EQ(e->LockObject->ActiveSelf(), kind == 5);
    }
}

}  // namespace

// What the gallery's build asks for is loaded ahead of it behind the loading screen
// and held: its grid's pictures, not the viewers' full-size pictures and cut-scene
// frames, which it shows only once a card opens one (and which then show).
TEST(Gallery, ItsBuildAsksAheadForTheGridButNotForTheViewersPictures) {
    GameHarness h{7, false};
    h.Ctx().LoadScene(Content::kGameScene);
    ASSERT_TRUE(h.RunUntil([] { return TitleManager::isInit(); }, 300));
    std::vector<const std::string*> asked;
    // Takes and discards what the game scene had asked for, so the second call returns only the
    // requests made while the gallery was built.
    Engine::TakeSpriteFilesAsked(h.Ctx(), asked);
    asked.clear();
    h.Ctx().LoadScene(Content::kGalleryScene);
    h.Frames(1);  // no renderer takes them here
    ASSERT_EQ(h.Ctx().ActiveSceneBuildIndex(), Content::kGalleryScene);
    Engine::TakeSpriteFilesAsked(h.Ctx(), asked);
    // Counts the requested paths that contain the given text; a file asked for twice would count
    // twice, so the exact numbers below also rule out repeats.
    auto count = [&](std::string_view part) {
        return std::count_if(asked.begin(), asked.end(),
                             [&](const std::string* f) { return f->find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("gallery/Background.png"), 1);
    EXPECT_EQ(count("gallery/Card_Picture_"), 4);
    EXPECT_EQ(count("gallery/Card_HCutScene_"), kEggKindCount);
    // The slash matters: it matches files whose name begins with Picture_, but not the grid's own
    // Card_Picture_ files counted above.
    EXPECT_EQ(count("/Picture_"), 0) << "the picture viewer's sets";
    EXPECT_EQ(count("cutscene/"), 0) << "the cut-scene viewer's frames";
    EXPECT_EQ(count("ViewerFrame"), 0);

    // Opened, a viewer shows its picture as before.
    Gallery g;
    g.SlideIn();
    ElementOmake* garden = g.At({2, 0});
    // The first click moves the cursor to the card and the second opens it, so the full-size
    // picture is first needed here.
    g.Click(*garden->Rect);
    g.Click(*garden->Rect);
    ASSERT_EQ(g.M().NowState, State::Illust);
    OmakePopupCG& cg = *g.Ui().PopupCg;
    ASSERT_NE(cg.ImageCG->GetSprite(), nullptr);
    EXPECT_NE(cg.ImageCG->GetSprite()->FilePath.find("gallery/Set2/Picture_0.png"), std::string::npos);
}
