/*
 * Turns canvas points into scripted input for a running game, so UI tests can press, drag and tap
 * in the same units they lay out with. The pointer helpers convert the point with the canvas, hand
 * it to the input script and run a frame, which is when the UI gets to react. A press stays down
 * until the matching release, so moves in between act as a drag. Test fixtures derive from the
 * base here and add their widgets in their own constructors, when the canvas and event system
 * already exist.
 */
#pragma once
// A headless game with one canvas and the scene's event system, plus helpers to
// build UI boxes and to drive the mouse and fingers in canvas units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Context.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

namespace UiTest {

using namespace Engine;

// Returns an AssertionResult so that a failed EXPECT_TRUE prints both rectangles. The tolerance is
// absolute and applies to each of the four numbers separately; a NaN fails, because no comparison
// with it holds.
inline ::testing::AssertionResult RectNear(const Rect& expected, const Rect& actual,
                                           float tolerance = 0.01f) {
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    if (near(expected.x, actual.x) && near(expected.y, actual.y) && near(expected.width, actual.width) &&
        near(expected.height, actual.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected (" << expected.x << ", " << expected.y << ", " << expected.width << " x "
           << expected.height << "), got (" << actual.x << ", " << actual.y << ", " << actual.width << " x "
           << actual.height << ")";
}

struct UiFixture : ::testing::Test {
    TestSupport::Harness h;
    // Bound from h, so h has to stay declared above it: members are initialised in declaration
    // order.
    Context& ctx = h.Ctx();
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    UiFixture() {
        GameObject* root = ctx.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        RectTransform::Of(*root);
        events = ctx.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }

    Transform& CanvasTransform() { return canvas->GetTransform(); }

    /// A fixed-size box centred at `center` (canvas units) under `parent`.
    RectTransform& Box(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        // Without a parent the box goes directly on the canvas. With one, the centre is measured
        // from the parent, so (0, 0) is the parent's middle.
        RectTransform& r = CreateUiObject(ctx, name, parent != nullptr ? parent : &CanvasTransform());
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(center);
        return r;
    }

    Image& ImageBox(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        return *Box(name, center, size, parent).GetGameObject().AddComponent<Image>();
    }

    /// A button on an image, counting its clicks in `clicks`.
    Button& MakeButton(const std::string& name, Vector2 center, int& clicks, Transform* parent = nullptr) {
        // The size is fixed: a button at (600, -300) covers x from 500 to 700 and y from -340 to
        // -260.
        Image& image = ImageBox(name, center, {200.0f, 80.0f}, parent);
        Button* button = image.GetGameObject().AddComponent<Button>();
        // The listener holds a reference to the caller's counter, so the counter must stay alive,
        // and at the same address, for as long as the button can be clicked.
        button->OnClick.AddListener([&clicks] { ++clicks; });
        return *button;
    }

    Vector2 Screen(Vector2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    // ----- the mouse, in canvas units; each call runs one frame
    void MouseMove(Vector2 canvasPoint) {
        h.Script().SetMousePosition(Screen(canvasPoint));
        h.Frames(1);
    }
    void MouseDown(Vector2 canvasPoint) {
        // Position and button are both set before the frame runs, so the press is seen at this
        // point and not where the mouse was before.
        h.Script().SetMousePosition(Screen(canvasPoint));
        h.Script().HoldMouse(0);
        h.Frames(1);
    }
    void MouseUp(Vector2 canvasPoint) {
        // The mouse moves and lets go in the same frame. To end a drag without further movement,
        // pass the last drag point again.
        h.Script().SetMousePosition(Screen(canvasPoint));
        h.Script().ReleaseMouse(0);
        h.Frames(1);
    }
    void Click(Vector2 canvasPoint) {
        // Press and release take a frame each, so the UI sees the button down before it sees it
        // up.
        MouseDown(canvasPoint);
        MouseUp(canvasPoint);
    }

    // ----- fingers, in canvas units; each call runs one frame
    void FingerDown(long long id, Vector2 canvasPoint) {
        // The id ties later moves and the release to this finger; different ids can be down at the
        // same time.
        h.Script().TouchDown(id, Screen(canvasPoint));
        h.Frames(1);
    }
    void FingerMove(long long id, Vector2 canvasPoint) {
        h.Script().TouchMove(id, Screen(canvasPoint));
        h.Frames(1);
    }
    void FingerUp(long long id) {
        // No point is given, so a finger that should lift somewhere else has to be moved there
        // first.
        h.Script().TouchUp(id);
        h.Frames(1);
    }
    void Tap(long long id, Vector2 canvasPoint) {
        FingerDown(id, canvasPoint);
        FingerUp(id);
    }
};

}  // namespace UiTest
