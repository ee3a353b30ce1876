/*
 * Feeds scripted key, pad and touch changes to the engine's input and checks what game code reads
 * back by name. Each test queues changes on the harness's script, runs a frame so that the input
 * takes them in, then asks about buttons, axes or the pointer. A held key stays down over the
 * following frames until it is released, so the order of holds, releases and frames matters.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

struct InputTest : ::testing::Test {
    TestSupport::Harness h;
    // Taken from h, so h has to stay declared above it: members are initialised in that order.
    Input& in = h.Ctx().GetInput();
};

TEST_F(InputTest, AxisIsRawPressedAndHeld) {
    h.Script().Hold(Key::Right);
    h.Frames(1);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(in.GetButtonDown("Horizontal"));
    EXPECT_TRUE(in.GetButton("Horizontal"));
    h.Frames(1);
    EXPECT_FALSE(in.GetButtonDown("Horizontal")) << "pressed only on the first frame";
    EXPECT_TRUE(in.GetButton("Horizontal"));
    h.Script().Release(Key::Right);
    h.Script().Hold(Key::A);
    // Release and hold arrive in the same frame, so the axis goes from 1 to -1 with no frame at 0
    // between.
    h.Frames(1);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(in.GetButtonDown("Horizontal")) << "a flip of sign is a new press";
    h.Script().Hold(Key::D);
    // A is still held from before: 1 - 1 gives 0.
    h.Frames(1);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.0f) << "opposite keys cancel";
}

TEST_F(InputTest, ButtonsFromKeysAndPads) {
    h.Script().Tap(Key::Space);
    h.Frames(1);
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    EXPECT_TRUE(in.GetButtonDown("Submit"));
    h.Frames(1);
    EXPECT_FALSE(in.GetButton("Jump")) << "a tap lasts one frame";
    EXPECT_TRUE(in.GetButtonUp("Jump"));
    h.Script().HoldPad(PadButton::Start);
    h.Frames(1);
    EXPECT_TRUE(in.GetButtonDown("Cancel"));
    h.Script().ReleasePad(PadButton::Start);
    h.Script().SetPadAxis(PadAxis::LeftY, -0.9f);
    h.Frames(1);
    // The raw axis gives whole steps: -0.9 reads as -1, and 0.2 further down as 0.
    EXPECT_EQ(in.GetAxisRaw("Vertical"), -1.0f);
    h.Script().SetPadAxis(PadAxis::LeftY, 0.2f);
    h.Frames(1);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.0f) << "inside the dead zone";
}

TEST_F(InputTest, PointerTouchAndAnyKey) {
    h.Frames(1);
    EXPECT_FALSE(in.AnyKey());
    h.Script().TouchDown(7, {100, 200});
    h.Frames(1);
    EXPECT_TRUE(in.GetMouseButton(0)) << "the first finger is the primary pointer";
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.PointerPosition(), (Vector2{100, 200}));
    EXPECT_TRUE(in.AnyKey());
    h.Script().TouchUp(7);
    h.Script().Hold(Key::F5);
    h.Frames(1);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_TRUE(in.AnyKeyDown());
    h.Frames(1);
    EXPECT_TRUE(in.AnyKey());
    EXPECT_FALSE(in.AnyKeyDown());
}

TEST_F(InputTest, BindingsComeFromData) {
    ASSERT_TRUE(in.LoadBindings(R"({"axes":[{"name":"Horizontal","positive":["L"],"negative":["J"]}],
                                  "buttons":[{"name":"Jump","keys":["K"]}]})"));
    h.Script().Hold(Key::L);
    h.Script().Hold(Key::K);
    h.Frames(1);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(in.GetButton("Jump"));
    LogCapture log;
    EXPECT_FALSE(in.LoadBindings(R"({"buttons":[{"name":"Jump","keys":["NoSuchKey"]}]})"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "NoSuchKey"));
    EXPECT_TRUE(in.GetButton("Jump")) << "a bad file keeps the old bindings";
    // The failed load logged one error and the first of these reads logs another, which makes 2;
    // the second read adds none.
    EXPECT_EQ(in.GetAxisRaw("Cancel"), 0.0f);
    EXPECT_EQ(in.GetAxisRaw("Cancel"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "an unknown name is reported once";
}

}  // namespace
