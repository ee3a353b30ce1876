/*
 * Checks a scroll view together with the grid that sizes its content: cell placement, limits on
 * the scroll position, change reports, dragging, and clicks on entries in and out of view. The
 * grid sets the content's height, and the height beyond the view's 300 sets how far it can scroll.
 * Content y runs from 0 at the top to 150 at the bottom, while the normalized position runs the
 * other way, from 1 to 0. A position written straight to the content may lie outside the limits
 * until a frame runs or Clamp is called.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace Engine;
using UiTest::RectNear;

// A gallery-like grid: a 400 x 300 view at the canvas centre (y from -150 to 150),
// content pinned to its top, twelve 100 x 100 entries in 3 columns with 10 of
// spacing and padding: 4 rows, 450 tall, so 150 of it is hidden.
struct ScrollRectTest : UiTest::UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<Button*> entries;
    // The buttons' listeners keep references to these counters, so the storage must not move while
    // entries are added; a fixed array guarantees that.
    std::array<int, 12> clicks{};

    ScrollRectTest() {
        RectTransform& view = Box("ScrollView", {0, 0}, {400, 300});
        view.GetGameObject().AddComponent<Image>();
        view.GetGameObject().AddComponent<RectMask>();
        scroll = view.GetGameObject().AddComponent<ScrollRect>();
        content = &CreateUiObject(ctx, "Content", view);
        // Anchors and pivot on the top edge make anchored y the scroll distance: 0 lines up both
        // tops, a larger y lifts the content, and extra height grows downwards. The width follows
        // the view's 400.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        scroll->SetContent(content);
        for (int i = 0; i < 12; ++i) {
            // MakeButton's own size and the (0, 0) position are placeholders here; the grid
            // replaces both when it lays out the cells.
            entries.push_back(&MakeButton("Entry" + std::to_string(i), {0, 0},
                                          clicks[static_cast<std::size_t>(i)], &content->GetTransform()));
        }
        grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
        grid->CellSize = {100, 100};
        grid->Spacing = {10, 10};
        grid->Padding = {10, 10, 10, 10};
        grid->Columns = 3;
        grid->FitHeight = true;
        grid->ForceRebuild();
        h.Frames(1);
    }
    RectTransform& EntryRect(int i) {
        return RectTransform::Of(entries[static_cast<std::size_t>(i)]->GetGameObject());
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    // The gallery's scroll-to: measure in the scroll view's space and move the
    // content so the entry's top sits one entry height below the view's top.
    void ScrollTo(int i) {
        Canvas::ForceUpdateCanvases(ctx);
        const Transform& view = scroll->GetTransform();
        // Both points are taken in the view's space, so the current scroll cancels out of their
        // difference and the result doesn't depend on where the content was before.
        const Vector3 pc = view.InverseTransformPoint(content->GetTransform().Position());
        const Vector3 pe = view.InverseTransformPoint(EntryRect(i).GetTransform().Position());
        const float hgt = EntryRect(i).SizeDelta().y;
        // The entry's position is its centre. For entry 4 that is 10 + 110 + 50 = 170 below the
        // content's top, and less the height of 100 this gives 70. The value isn't limited here;
        // the next frame clamps it.
        content->SetAnchoredPosition({content->AnchoredPosition().x, pc.y - pe.y - hgt});
    }
};

TEST_F(ScrollRectTest, GridLaysOutCellsFromTheTopLeftAndFitsItsHeight) {
    EXPECT_EQ(4, grid->RowCount());
    // Four rows of 100, three gaps of 10 and padding of 10 at both ends make 450.
    EXPECT_NEAR(450.0f, content->Size().y, 1e-3f);
    EXPECT_TRUE(RectNear({-190, 40, 100, 100}, EntryRect(0).CanvasRect()));
    EXPECT_TRUE(RectNear({-80, -70, 100, 100}, EntryRect(4).CanvasRect())) << "row 1, column 1";
    // The left edge is -200 + 10 + 2 * 110 = 30. The top is 150 - 10 - 3 * 110 = -190, and the
    // cell reaches 100 below that.
    EXPECT_TRUE(RectNear({30, -290, 100, 100}, EntryRect(11).CanvasRect())) << "row 3, column 2";

    entries[1]->GetGameObject().SetActive(false);
    h.Frames(1);
    EXPECT_TRUE(RectNear({-80, 40, 100, 100}, EntryRect(2).CanvasRect()))
        << "an inactive entry leaves the grid; the rest close up after the frame";
}

TEST_F(ScrollRectTest, PositionsSetByCodeAreClampedAfterTheUpdates) {
    struct Case {
        float set, clamped, normalized;
    };
    // The normalized value is 1 - y / 150, so 75 gives 0.5. Out-of-range positions are pulled to
    // the nearer end.
    const Case cases[] = {{0, 0, 1}, {75, 75, 0.5f}, {150, 150, 0}, {1000, 150, 0}, {-50, 0, 1}};
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, c.set});
        h.Frames(1);
        EXPECT_NEAR(c.clamped, ContentY(), 1e-3f) << "set " << c.set;
        EXPECT_NEAR(c.normalized, scroll->VerticalNormalizedPosition(), 1e-4f) << "set " << c.set;
    }
    content->SetAnchoredPosition({30, 500});
    scroll->Clamp();
    EXPECT_EQ((Vector2{30, 150}), content->AnchoredPosition())
        << "Clamp works at once; the fixed axis is left alone";
}

TEST_F(ScrollRectTest, NormalizedPositionSetsAndReports) {
    std::vector<Vector2> reported;
    scroll->OnValueChanged.AddListener([&reported](Vector2 p) { reported.push_back(p); });
    scroll->SetVerticalNormalizedPosition(0.25f);
    // (1 - 0.25) * 150 = 112.5, readable without running a frame.
    EXPECT_NEAR(112.5f, ContentY(), 1e-3f);
    scroll->SetVerticalNormalizedPosition(3.0f);
    EXPECT_NEAR(0.0f, ContentY(), 1e-3f) << "clamped to the top";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(150.0f, ContentY(), 1e-3f);
    // The three sets above fall before one frame and give a single report with the final position.
    // The second frame shows that nothing is reported while the content rests.
    h.Frames(2);
    ASSERT_EQ(1u, reported.size()) << "one report for the frame in which it moved";
    EXPECT_NEAR(0.0f, reported[0].y, 1e-4f);
}

TEST_F(ScrollRectTest, ScrollingToAnEntryBringsItIntoView) {
    const Rect view = scroll->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
    struct Case {
        int entry;
        float contentY;
    };
    // Entries 10 and 7 ask for 390 - 100 = 290 and 280 - 100 = 180, both cut to 150. Entry 0 asks
    // for 60 - 100 = -40 and ends at 0.
    const Case cases[] = {{4, 70}, {10, 150}, {0, 0}, {3, 70}, {7, 150}};
    for (const Case& c : cases) {
        ScrollTo(c.entry);
        h.Frames(1);
        SCOPED_TRACE(testing::Message() << "entry " << c.entry);
        EXPECT_NEAR(c.contentY, ContentY(), 1e-3f);
        const Rect e = EntryRect(c.entry).CanvasRect();
        EXPECT_GE(e.y, view.y - 1e-3f);
        EXPECT_LE(e.y + e.height, view.y + view.height + 1e-3f);
    }
}

TEST_F(ScrollRectTest, DraggingScrollsWithinTheLimitsAndClicksNothing) {
    MouseDown({-30, -20});  // on entry 4
    MouseMove({-30, -15});
    EXPECT_EQ(0.0f, ContentY()) << "under the drag threshold nothing moves";
    MouseMove({-30, 0});  // past the threshold: the drag starts here
    MouseMove({-30, 100});
    // Distance counts from the point where the drag began, y = 0, and not from the press at -20;
    // otherwise this would be 120.
    EXPECT_NEAR(100.0f, ContentY(), 1e-3f);
    EXPECT_EQ(SelectionState::Selected, entries[4]->CurrentState())
        << "the press let go of the entry once the drag began";
    MouseMove({-30, 400});
    EXPECT_NEAR(150.0f, ContentY(), 1e-3f) << "held at the bottom limit";
    MouseUp({-30, 400});
    EXPECT_EQ(0, clicks[4]);
    EXPECT_FALSE(scroll->IsDragging());

    FingerDown(1, {0, 0});
    FingerMove(1, {0, -20});
    FingerMove(1, {0, -80});
    FingerUp(1);
    // The content starts at 150. The move to -20 begins the drag, and the 60 from there to -80
    // bring it down to 90.
    EXPECT_NEAR(90.0f, ContentY(), 1e-3f) << "a finger drags the same way";
}

TEST_F(ScrollRectTest, EntriesScrolledOutOfViewCannotBeClicked) {
    content->SetAnchoredPosition({0, 150});
    h.Frames(1);
    const Rect top = EntryRect(0).CanvasRect();
    // At full scroll entry 0 starts at 40 + 150 = 190, above the view's upper edge. The assertion
    // stops the test if the layout changes, because the click below would then prove nothing.
    ASSERT_GT(top.y, 150.0f) << "entry 0 is above the view";
    Click({top.x + 50, top.y + 50});
    EXPECT_EQ(0, clicks[0]);
    const Rect bottom = EntryRect(10).CanvasRect();
    Click({bottom.x + 50, bottom.y + 50});
    // Entry 10 now lies from -140 to -40, inside the view. Its click shows that the miss above
    // comes from clipping and not from dead input.
    EXPECT_EQ(1, clicks[10]);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysPinnedToTheTop) {
    for (int i = 3; i < 12; ++i)
        entries[static_cast<std::size_t>(i)]->GetGameObject().SetActive(false);
    h.Frames(1);
    // One row is left: 10 + 100 + 10 = 120, less than the view's 300. There is nothing to scroll,
    // so a position on either side of 0 returns to 0.
    EXPECT_NEAR(120.0f, content->Size().y, 1e-3f);
    for (float y : {-100.0f, 40.0f}) {
        content->SetAnchoredPosition({0, y});
        h.Frames(1);
        EXPECT_NEAR(0.0f, ContentY(), 1e-3f) << "set " << y;
    }
}

}  // namespace
