/*
 * Drives an on-screen stick with a scripted mouse and fingers and checks the value it reports,
 * where its handle sits and which press holds it. The fixture builds the stick area, its handle
 * and a separate fire button, then runs one frame before a test body starts. The pointer helpers
 * run a frame themselves, so the checks after them see input that has already been handled. The
 * mouse and touch drag tests walk the same case table, which holds both to one set of expected
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Joystick.h"

namespace {

using namespace Engine;

// A 300 x 300 stick area centred at (-600, -300), travel 100 units each way.
struct JoystickTest : UiTest::UiFixture {
    const Vector2 center{-600, -300};
    Joystick* stick = nullptr;
    RectTransform* handle = nullptr;
    int fireClicks = 0;

    JoystickTest() {
        Image& area = ImageBox("JoyStick", center, {300, 300});
        stick = area.GetGameObject().AddComponent<Joystick>();
        stick->HandleRange = 100.0f;
        // Parented to the area, so (0, 0) is the middle of the stick and not of the canvas.
        Image& knob = ImageBox("Handle", {0, 0}, {80, 80}, &area.GetTransform());
        handle = &knob.GetRectTransform();
        stick->SetHandle(handle);
        MakeButton("BtnFire", {600, -300}, fireClicks);
        h.Frames(1);
    }
    Vector2 Offset(float x, float y = 0.0f) const { return {center.x + x, center.y + y}; }
};

struct StickCase {
    const char* name;
    float dragX;  // canvas units right of the centre
    bool snap;
    float expected;
};

// Without snap the expected value is the drag divided by the range of 100 and held to -1..1: 50
// gives 0.5, 400 gives 1. With snap it becomes 0 or a full -1 or 1, and a drag of exactly 50
// already counts as full.
const StickCase kStickCases[] = {
    {"centre", 0, false, 0.0f},       {"half", 50, false, 0.5f},
    {"full", 100, false, 1.0f},       {"beyond", 400, false, 1.0f},
    {"half left", -50, false, -0.5f}, {"beyond left", -250, false, -1.0f},
    {"snap: small", 30, true, 0.0f},  {"snap: at threshold", 50, true, 1.0f},
    {"snap: left", -70, true, -1.0f}, {"snap: beyond", 300, true, 1.0f},
};

TEST_F(JoystickTest, MouseDragGivesTheHorizontalValueAndReleaseReturnsToZero) {
    for (const StickCase& c : kStickCases) {
        SCOPED_TRACE(c.name);
        stick->Snap = c.snap;
        MouseDown(Offset(0));
        EXPECT_TRUE(stick->IsHeld());
        MouseMove(Offset(c.dragX));
        EXPECT_NEAR(c.expected, stick->Horizontal(), 1e-4f);
        // Snap changes the value but not the handle: a snapped drag of 30 reads 0 while the handle
        // still sits at 30.
        const float travel = std::clamp(c.dragX, -100.0f, 100.0f);
        EXPECT_NEAR(travel, handle->AnchoredPosition().x, 0.5f) << "the handle follows";
        MouseUp(Offset(c.dragX));
        EXPECT_EQ(0.0f, stick->Horizontal());
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ((Vector2{0, 0}), handle->AnchoredPosition());
    }
}

TEST_F(JoystickTest, TouchDragWorksTheSameWithTheFirstFinger) {
    for (const StickCase& c : kStickCases) {
        SCOPED_TRACE(c.name);
        stick->Snap = c.snap;
        FingerDown(5, Offset(0));
        FingerMove(5, Offset(c.dragX));
        EXPECT_NEAR(c.expected, stick->Horizontal(), 1e-4f);
        FingerUp(5);
        EXPECT_EQ(0.0f, stick->Horizontal());
    }
}

TEST_F(JoystickTest, PressStartingAnywhereInTheAreaCounts) {
    // No move follows the press, so the press alone must set the value. The offset (100, 100) is
    // about 141.4 long; cut to length 1 it leaves 0.7071 on each axis.
    MouseDown(Offset(100, 100));  // a corner of the area
    EXPECT_NEAR(0.7071f, stick->Horizontal(), 1e-3f) << "the whole vector is held to length 1";
    EXPECT_NEAR(0.7071f, stick->Vertical(), 1e-3f);
    MouseUp(Offset(100, 100));
    stick->Axes = JoystickAxes::Horizontal;
    MouseDown(Offset(100, 100));
    EXPECT_NEAR(1.0f, stick->Horizontal(), 1e-4f) << "a horizontal stick ignores up and down";
    EXPECT_EQ(0.0f, stick->Vertical());
    MouseUp(Offset(100, 100));

    // The area reaches 150 from its centre, so 250 misses it. Sliding to 60 with the button still
    // down must not grab the stick.
    MouseDown(Offset(250, 0));  // outside the area
    MouseMove(Offset(60, 0));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(0.0f, stick->Horizontal());
    MouseUp(Offset(60, 0));
}

TEST_F(JoystickTest, ASecondFingerFiresWithoutTakingTheStick) {
    FingerDown(1, Offset(0));
    FingerMove(1, Offset(-60));
    FingerDown(2, {600, -300});  // the fire button
    FingerDown(3, Offset(80));   // a third finger on the stick does not take it over
    FingerMove(3, Offset(100));
    // Finger 1 sits at -60, which gives -0.6; finger 3 at 100 would have given 1.
    EXPECT_NEAR(-0.6f, stick->Horizontal(), 1e-4f);
    FingerUp(2);
    EXPECT_EQ(1, fireClicks);
    FingerUp(3);
    EXPECT_NEAR(-0.6f, stick->Horizontal(), 1e-4f) << "only the finger that took it lets go";
    FingerUp(1);
    EXPECT_EQ(0.0f, stick->Horizontal());
}

TEST_F(JoystickTest, HidingTheStickReleasesIt) {
    MouseDown(Offset(0));
    MouseMove(Offset(80));
    EXPECT_NEAR(0.8f, stick->Horizontal(), 1e-4f);
    stick->GetGameObject().SetActive(false);
    // Read without running a frame in between: hiding has to reset the value at once. The scripted
    // mouse button stays down until the end of the test, which is what makes the check after
    // showing the stick again meaningful.
    EXPECT_EQ(0.0f, stick->Horizontal());
    stick->GetGameObject().SetActive(true);
    MouseMove(Offset(90));
    EXPECT_EQ(0.0f, stick->Horizontal()) << "the old press does not come back";
    MouseUp(Offset(90));
}

}  // namespace
