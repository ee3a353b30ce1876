/*
 * Checks how mouse, touch and key input become selection, clicks, submit and cancel. The fixture
 * places two buttons whose clicks add to counters; the tests feed input through helpers such as
 * Click and Tap or through h.Script(), then compare the counters, the selected object and the
 * button's state. A press on an enabled button selects it, a release on the same button makes the
 * click, and keys act on the selected object, so a key does nothing until something is selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Keys.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

struct EventSystemTest : UiTest::UiFixture {
    int retryClicks = 0;
    int titleClicks = 0;
    Button* retry = nullptr;
    Button* title = nullptr;
    // The three points are in canvas units: the buttons are made at the first two, and empty lies
    // clear of both.
    const Vector2 retryAt{0, 100};
    const Vector2 titleAt{0, -100};
    const Vector2 empty{600, 300};

    EventSystemTest() {
        retry = &MakeButton("BtnRetry", retryAt, retryClicks);
        title = &MakeButton("BtnTitle", titleAt, titleClicks);
        h.Frames(1);
    }
    GameObject* Selected() const { return events->CurrentSelected(); }
};

TEST_F(EventSystemTest, CurrentIsTheOneOnTheObjectNamedEventSystem) {
    auto* other = ctx.CreateGameObject("Other")->AddComponent<EventSystem>();
    EXPECT_EQ(events, Events(ctx));
    // The lookup prefers the fixture's system. With its object off it falls back to the other one,
    // and with that disabled too it gives null, which callers of Events must expect.
    events->GetGameObject().SetActive(false);
    EXPECT_EQ(other, Events(ctx)) << "any enabled one when that object is off";
    other->SetEnabled(false);
    EXPECT_EQ(nullptr, Events(ctx));
}

TEST_F(EventSystemTest, ClickRunsTheButtonAndSelectsIt) {
    Click(retryAt);
    EXPECT_EQ(1, retryClicks);
    EXPECT_EQ(0, titleClicks);
    EXPECT_EQ(&retry->GetGameObject(), Selected()) << "a press selects the control, as standard";
    Click(titleAt);
    EXPECT_EQ(1, titleClicks);
    EXPECT_EQ(&title->GetGameObject(), Selected());
}

TEST_F(EventSystemTest, PressOnEmptySpaceKeepsTheSelection) {
    events->SetSelectedGameObject(&title->GetGameObject());
    Click(empty);
    EXPECT_EQ(&title->GetGameObject(), Selected()) << "mouse";
    Tap(3, empty);
    EXPECT_EQ(&title->GetGameObject(), Selected()) << "touch";
    // A press on a plain picture (no control) keeps it too.
    ImageBox("Backdrop", {600, 300}, {300, 300});
    // Backdrop spans x 450 to 750 and y 150 to 450, so this point now hits a graphic, but still no
    // button.
    Click(empty);
    Tap(4, empty);
    EXPECT_EQ(&title->GetGameObject(), Selected());
    EXPECT_EQ(0, titleClicks + retryClicks);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    MouseDown(retryAt);
    MouseUp(titleAt);
    EXPECT_EQ(0, retryClicks);
    EXPECT_EQ(0, titleClicks);
    EXPECT_EQ(&retry->GetGameObject(), Selected()) << "the press still selected it";
    FingerDown(1, titleAt);
    FingerMove(1, {0, -110});  // sliding on a button (nothing to drag) is still a tap
    FingerUp(1);
    EXPECT_EQ(1, titleClicks);
}

TEST_F(EventSystemTest, SubmitRunsTheSelectedButtonOnly) {
    auto tap = [this](Key key) {
        h.Script().Tap(key);
        h.Frames(2);  // down for one frame, then up
    };
    tap(Key::Enter);
    EXPECT_EQ(0, retryClicks + titleClicks) << "nothing selected";
    events->SetSelectedGameObject(&title->GetGameObject());
    tap(Key::Enter);
    EXPECT_EQ(1, titleClicks);
    tap(Key::Space);
    EXPECT_EQ(2, titleClicks) << "Space is Submit too";
    // Enter counts in the frame it goes down; the frames in which it merely stays down add
    // nothing.
    h.Script().Hold(Key::Enter);
    h.Frames(3);
    EXPECT_EQ(3, titleClicks) << "held, it submits once";
    EXPECT_EQ(0, retryClicks);
}

TEST_F(EventSystemTest, DisabledButtonsDoNothing) {
    title->SetInteractable(false);
    // Selection set by code is accepted for a disabled button, so the Enter below is aimed at it
    // and must be refused there.
    events->SetSelectedGameObject(&title->GetGameObject());
    Click(titleAt);
    Tap(2, titleAt);
    h.Script().Tap(Key::Enter);
    h.Frames(2);
    EXPECT_EQ(0, titleClicks);
    // Disabled outranks Selected: the button is both here.
    EXPECT_EQ(SelectionState::Disabled, title->CurrentState());

    // Off through a canvas group above it.
    auto* group = retry->GetGameObject().AddComponent<CanvasGroup>();
    group->Interactable = false;
    Click(retryAt);
    EXPECT_EQ(0, retryClicks);
    EXPECT_EQ(&title->GetGameObject(), Selected()) << "a disabled control does not take the selection";
    // The flag takes effect at the next press, with no other call needed.
    group->Interactable = true;
    Click(retryAt);
    EXPECT_EQ(1, retryClicks);
}

TEST_F(EventSystemTest, LooksFollowHoverPressAndSelection) {
    // Tint is the colour the button lays on its graphic for the current state, while GetColor is
    // the colour set by the game. State changes move the first and leave the second, as the last
    // check shows.
    Graphic* image = retry->TargetGraphic();
    ASSERT_NE(nullptr, image);
    const ColorBlock& colors = retry->Colors;
    EXPECT_EQ(colors.Normal, image->Tint());
    MouseMove(retryAt);
    EXPECT_EQ(SelectionState::Highlighted, retry->CurrentState());
    EXPECT_EQ(colors.Highlighted, image->Tint());
    MouseDown(retryAt);
    EXPECT_EQ(SelectionState::Pressed, retry->CurrentState());
    EXPECT_EQ(colors.Pressed, image->Tint());
    MouseUp(retryAt);
    // The pointer is still over the button, so Selected wins over Highlighted.
    EXPECT_EQ(SelectionState::Selected, retry->CurrentState());
    MouseMove(empty);
    EXPECT_EQ(SelectionState::Selected, retry->CurrentState()) << "moving away keeps the selection";
    events->SetSelectedGameObject(nullptr);
    EXPECT_EQ(SelectionState::Normal, retry->CurrentState());
    EXPECT_EQ(colors.Normal, image->Tint());
    retry->SetInteractable(false);
    EXPECT_EQ(colors.Disabled, image->Tint());
    EXPECT_EQ((Color{1, 1, 1, 1}), image->GetColor()) << "the game's own colour is untouched";
}

TEST_F(EventSystemTest, TopmostTargetWinsAndLabelsPassClicksToTheirButton) {
    int coverClicks = 0;
    MakeButton("Cover", {0, 120}, coverClicks);  // later sibling, overlaps the retry button
    RectTransform& label = Box("Label", {0, 0}, {200, 80}, &title->GetTransform());
    label.GetGameObject().AddComponent<Text>()->SetText("Title");
    h.Frames(1);
    // This is the retry button's own position, but Cover, made later, lies over it there.
    Click({0, 100});
    EXPECT_EQ(1, coverClicks);
    EXPECT_EQ(0, retryClicks);
    Click(titleAt);
    EXPECT_EQ(1, titleClicks) << "the label is hit; the click goes up to its button";
}

TEST_F(EventSystemTest, CancelGoesToTheSelectedObject) {
    struct CancelCounter : Component, CancelHandler {
        int count = 0;
        void OnCancel() override { ++count; }
    };
    auto* counter = title->GetGameObject().AddComponent<CancelCounter>();
    // Nothing is selected yet, so this Escape does not reach the counter.
    h.Script().Tap(Key::Escape);
    h.Frames(2);
    EXPECT_EQ(0, counter->count);
    events->SetSelectedGameObject(&title->GetGameObject());
    h.Script().Tap(Key::Escape);
    h.Frames(2);
    EXPECT_EQ(1, counter->count);
    EXPECT_EQ(0, titleClicks);
}

TEST_F(EventSystemTest, ListenersOfDestroyedOwnersAreSkipped) {
    GameObject* panel = ctx.CreateGameObject("Panel");
    int panelClicks = 0;
    // The owner passed first ties the listener to panel: once panel is destroyed the lambda no
    // longer runs, while the fixture's own listener goes on counting, to 2.
    title->OnClick.AddListener(*panel, [&panelClicks] { ++panelClicks; });
    title->Press();
    EXPECT_EQ(1, panelClicks);
    ctx.Destroy(panel);
    h.Frames(1);
    title->Press();
    EXPECT_EQ(1, panelClicks);
    EXPECT_EQ(2, titleClicks);
    EXPECT_EQ(1u, title->OnClick.ListenerCount()) << "the dead listener is dropped";
}

TEST_F(EventSystemTest, SelectionChangesNotifyAndAClickMayDestroyItsButton) {
    std::vector<std::string> log;
    struct Watch : Component, SelectHandler {
        std::vector<std::string>* log = nullptr;
        void OnSelect() override { log->push_back("select " + GetGameObject().Name()); }
        void OnDeselect() override { log->push_back("deselect " + GetGameObject().Name()); }
    };
    retry->GetGameObject().AddComponent<Watch>()->log = &log;
    title->GetGameObject().AddComponent<Watch>()->log = &log;
    events->SetSelectedGameObject(&retry->GetGameObject());
    events->SetSelectedGameObject(&title->GetGameObject());
    // Selecting the object that is already selected sends nothing: one more deselect and select
    // would make five entries instead of three.
    events->SetSelectedGameObject(&title->GetGameObject());
    EXPECT_EQ((std::vector<std::string>{"select BtnRetry", "deselect BtnRetry", "select BtnTitle"}), log);

    // The button is destroyed from inside its own click, which the fixture's listener still
    // counts. After that the test goes by retryAt and not by the retry pointer, whose object is
    // gone.
    retry->OnClick.AddListener([this] { ctx.Destroy(&retry->GetGameObject()); });
    Click(retryAt);
    EXPECT_EQ(1, retryClicks);
    EXPECT_EQ(nullptr, Selected()) << "the destroyed button is no longer selected";
    Click(retryAt);
    EXPECT_EQ(1, retryClicks);
}

}  // namespace
