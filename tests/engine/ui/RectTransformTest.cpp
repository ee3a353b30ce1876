/*
 * Checks how rectangles are worked out from anchors, pivot, anchored position and size delta, and
 * that they stay right when a parent, a pivot or the local transform changes. Expected values are
 * in canvas units with y pointing up and the origin at the canvas centre, and a rectangle's x and
 * y are its lower-left corner. Apart from the tween, no frame is run between a change and its
 * check, so results must be current as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using namespace Engine;
using UiTest::RectNear;

struct RectTransformTest : UiTest::UiFixture {
    // An 800 x 600 panel covering canvas (-400, -300) to (400, 300), with its pivot
    // at the centre or at the lower-left corner: children must not care which.
    RectTransform& Panel(Vector2 pivot) {
        RectTransform& p = CreateUiObject(ctx, "Panel", &CanvasTransform());
        p.SetPivot(pivot);
        p.SetSizeDelta({800.0f, 600.0f});
        // The anchored position places the pivot, so it has to move with it to keep the panel
        // still: pivot (0.5, 0.5) needs (0, 0) and pivot (0, 0) needs (-400, -300).
        p.SetAnchoredPosition({-400.0f + 800.0f * pivot.x, -300.0f + 600.0f * pivot.y});
        return p;
    }
};

// Size is the parent's size times the anchor span, plus sizeDelta. The pivot lands on the point
// that lies at the pivot's fraction between the anchors, plus anchored. For the left column that
// is 0.5 * 600 + 0 = 300 tall with the pivot at (-400 + 30, 0 + 10) = (-370, 10), so the lower
// edge is 10 - 150 = -140.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;  // canvas units
};

TEST_F(RectTransformTest, RectanglesFollowAnchorsPivotsAndOffsets) {
    const AnchorCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-390, 230, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-390, -280, 780, 560}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 40}, {335, -295, 60, 40}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {-400, 220, 800, 80}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100}, {-100, -100, 100, 100}},
        {"left column, half height",
         {0, 0.25f},
         {0, 0.75f},
         {0, 0.5f},
         {30, 10},
         {120, 0},
         {-370, -140, 120, 300}},
    };
    for (Vector2 panelPivot : {Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}}) {
        RectTransform& panel = Panel(panelPivot);
        for (const AnchorCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", panel pivot " << panelPivot.x);
            RectTransform& r = CreateUiObject(ctx, c.name, panel);
            r.SetAnchors(c.anchorMin, c.anchorMax);
            r.SetPivot(c.pivot);
            r.SetSizeDelta(c.sizeDelta);
            r.SetAnchoredPosition(c.anchored);
            EXPECT_TRUE(RectNear(c.expected, r.CanvasRect()));
            // The transform sits on the pivot: world positions are real canvas points.
            const Vector3 world = r.GetTransform().Position();
            // For the top-left case the pivot (0, 1) is the box's upper-left corner: (-390, 230 +
            // 50) = (-390, 280).
            EXPECT_NEAR(c.expected.x + c.expected.width * c.pivot.x, world.x, 0.01f);
            EXPECT_NEAR(c.expected.y + c.expected.height * c.pivot.y, world.y, 0.01f);
        }
    }
}

TEST_F(RectTransformTest, LocalMovesShiftTheAnchoredPositionOneForOne) {
    RectTransform& panel = Panel({0.5f, 0.5f});
    RectTransform& r = CreateUiObject(ctx, "Corner", panel);
    r.SetAnchors({0, 1}, {0, 1});
    r.SetAnchoredPosition({10, -20});
    const Vector3 local = r.GetTransform().LocalPosition();
    // The anchor point is the panel's top-left corner, (-400, 300) from its central pivot; adding
    // (10, -20) gives (-390, 280).
    EXPECT_EQ((Vector3{-390, 280, 0}), local) << "local = anchor reference point + anchored";

    r.GetTransform().SetLocalPosition(local + Vector3{0, 50, 0});
    EXPECT_EQ((Vector2{10, 30}), r.AnchoredPosition());

    // A tween of the local Y moves the rectangle as the game expects.
    Tweens(ctx).MoveLocalY(r.GetTransform(), local.y - 100.0f, 0.5f);
    // The tween must have ended within these frames, since the checks expect its final position.
    h.Frames(40);
    EXPECT_NEAR(-120.0f, r.AnchoredPosition().y, 0.01f);
    EXPECT_NEAR(280.0f - 100.0f - 50.0f, r.CanvasRect().y, 0.01f) << "100 tall, pivot centre";
}

TEST_F(RectTransformTest, ResizingOrRepivotingKeepsTheAnchoredPosition) {
    RectTransform& panel = Panel({0.5f, 0.5f});
    RectTransform& corner = CreateUiObject(ctx, "Corner", panel);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& grandchild = CreateUiObject(ctx, "Dot", corner);
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetSizeDelta({10, 10});

    panel.SetSizeDelta({1000.0f, 700.0f});  // grows about its centre
    // The panel's top-right corner is now (500, 350). The box's own top-right pivot hangs 10 in
    // from it on both axes, and its 50 x 50 size reaches left and down from there.
    EXPECT_TRUE(RectNear({500 - 10 - 50, 350 - 10 - 50, 50, 50}, corner.CanvasRect()));
    EXPECT_EQ((Vector2{-10, -10}), corner.AnchoredPosition());
    // The dot is centred on the lower-left corner of its parent, (440, 290), so its own corner is
    // 5 further out each way.
    EXPECT_TRUE(RectNear({440 - 5, 290 - 5, 10, 10}, grandchild.CanvasRect()))
        << "descendants follow their parents";

    corner.SetPivot({0, 0});  // the pivot moves to the lower-left; the box moves with it
    // The pivot point stays at (490, 340), but the box now extends right and up from it, past the
    // panel's edge.
    EXPECT_TRUE(RectNear({490, 340, 50, 50}, corner.CanvasRect()));
    EXPECT_EQ((Vector2{-10, -10}), corner.AnchoredPosition());

    corner.SetAnchors({0, 0}, {0, 0});
    // The lower-left anchor is (-500, -350), and the same (-10, -10) offset now points out of the
    // panel.
    EXPECT_TRUE(RectNear({-510, -360, 50, 50}, corner.CanvasRect()));
}

TEST_F(RectTransformTest, ScaleAndSetSize) {
    RectTransform& panel = Panel({0.0f, 0.0f});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform& r = CreateUiObject(ctx, "Box", panel);
    r.SetAnchors({0, 0}, {1, 0});
    // SetSize takes the final size and solves for the delta, so the part supplied by the anchors
    // has to be subtracted. The height has no anchor span, so there 40 stays 40.
    r.SetSize({200.0f, 40.0f});
    EXPECT_EQ((Vector2{-600.0f, 40.0f}), r.SizeDelta()) << "width 800 from the anchors, less 600";
    EXPECT_EQ((Vector2{200.0f, 40.0f}), r.Size());
    // The panel shrinks towards its pivot at (-400, -300).
    EXPECT_TRUE(RectNear({-400 + 0.5f * 300, -300 - 0.5f * 20, 100, 20}, r.CanvasRect()));
}

TEST_F(RectTransformTest, RootCanvasIsTheReferenceRectangle) {
    RectTransform& root = RectTransform::Of(canvas->GetGameObject());
    root.SetSizeDelta({5, 5});  // ignored: a root canvas has the reference size
    EXPECT_TRUE(RectNear({-960, -540, 1920, 1080}, root.CanvasRect()));
    RectTransform& full = CreateUiObject(ctx, "Full", &CanvasTransform());
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
    EXPECT_TRUE(RectNear({-960, -540, 1920, 1080}, full.CanvasRect()));
    EXPECT_EQ(canvas, full.GetCanvas());
}

}  // namespace
