/*
 * Checks what an Image draws and what it catches from the pointer: partial fills, clipping by a
 * mask, and the switches that let a raycast pass through. The tests lay images out in canvas
 * units, build the commands, and compare pixel rectangles and the part of the texture used. The
 * canvas centre is pixel (960, 540) at scale 1, and y grows downward on screen, so expected
 * positions are offsets from that point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;
using UiTest::RectNear;

struct ImageTest : UiTest::UiFixture {
    // Its fields are set by hand to cover a whole 128 by 64 texture, which makes a quarter 32
    // columns or 16 rows.
    Sprite sprite;
    ImageTest() {
        sprite.Path = "ui/gauge.png";
        sprite.FilePath = "ui/gauge.png";
        sprite.TextureWidth = 128;
        sprite.TextureHeight = 64;
        sprite.Source = {0, 0, 128, 64};
    }
    std::vector<DrawCommand> Commands() {
        std::vector<DrawCommand> out;
        canvas->BuildCommands(out);
        return out;
    }
    // Pixel area the commands cover (they never overlap).
    static float Area(const std::vector<DrawCommand>& cmds) {
        float a = 0.0f;
        for (const auto& c : cmds)
            a += c.Size.x * c.Size.y;
        return a;
    }
};

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
    Image& image = ImageBox("Gauge", {0, 0}, {100, 100});
    const float cases[][2] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {7.0f, 1.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_EQ(c[1], image.FillAmount()) << "set " << c[0];
    }
}

TEST_F(ImageTest, HorizontalAndVerticalFillsCutTheQuadAndItsTexture) {
    Image& image = ImageBox("Gauge", {0, 0}, {400, 100});
    image.SetSprite(&sprite);
    image.Fill = ImageFill::Horizontal;
    image.SetFillAmount(0.25f);
    auto cmds = Commands();
    ASSERT_EQ(1u, cmds.size());
    EXPECT_EQ(DrawKind::Quad, cmds[0].Kind);
    EXPECT_EQ("ui/gauge.png", cmds[0].Texture);
    // The box runs from 760 to 1160, so its left 100 pixels centre on 810. The texture is cut to
    // the same share, 32 of 128 columns.
    EXPECT_NEAR(960 - 150, cmds[0].Center.x, 1e-3f) << "the left quarter";
    EXPECT_NEAR(100, cmds[0].Size.x, 1e-3f);
    EXPECT_TRUE(RectNear({0, 0, 32, 64}, cmds[0].Source));

    image.FillOrigin = ImageFillOrigin::Right;
    cmds = Commands();
    EXPECT_NEAR(960 + 150, cmds[0].Center.x, 1e-3f) << "the right quarter";
    EXPECT_TRUE(RectNear({96, 0, 32, 64}, cmds[0].Source));

    image.Fill = ImageFill::Vertical;
    image.FillOrigin = ImageFillOrigin::Bottom;
    cmds = Commands();
    // A quarter of the height is 25 pixels, whose centre lies 50 - 12.5 = 37.5 below the middle.
    EXPECT_NEAR(540 + 37.5f, cmds[0].Center.y, 1e-3f) << "the bottom quarter (y down on screen)";
    EXPECT_TRUE(RectNear({0, 48, 128, 16}, cmds[0].Source)) << "the texture's bottom rows";

    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Commands().empty()) << "an empty fill draws nothing";
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRectangle) {
    Image& image = ImageBox("Gauge", {0, 0}, {200, 200});
    image.Fill = ImageFill::Radial360;
    image.FillOrigin = ImageFillOrigin::Bottom;

    image.SetFillAmount(0.25f);
    auto cmds = Commands();
    ASSERT_EQ(1u, cmds.size()) << "a quarter turn is exactly one quarter";
    EXPECT_NEAR(960 - 50, cmds[0].Center.x, 1e-3f) << "clockwise from the bottom: lower left";
    EXPECT_NEAR(540 + 50, cmds[0].Center.y, 1e-3f);

    image.FillClockwise = false;
    cmds = Commands();
    EXPECT_NEAR(960 + 50, cmds[0].Center.x, 1e-3f) << "counter-clockwise: lower right";

    // The sweep is by angle, so a partly swept quarter covers tan(phi) / 2 of it
    // up to 45 degrees and 1 - 1 / (2 tan(phi)) beyond.
    auto expectedShare = [](float fill) {
        const float sweep = fill * 360.0f;
        const int full = static_cast<int>(sweep / 90.0f);
        const float t = std::tan((sweep - 90.0f * full) * kDegToRad);
        const float phi = sweep - 90.0f * full;
        // Up to 45 degrees the swept part of a quarter is a triangle; beyond that it is the
        // quarter less a triangle. Both formulas give 0.5 at 45, so the share has no jump there.
        const float partial = phi <= 0.0f ? 0.0f : (phi <= 45.0f ? t / 2 : 1 - 1 / (2 * t));
        return (static_cast<float>(full) + partial) / 4.0f;
    };
    for (float fill : {0.1f, 0.5f, 0.6f, 0.9f, 1.0f}) {
        image.SetFillAmount(fill);
        cmds = Commands();
        EXPECT_NEAR(expectedShare(fill), Area(cmds) / (200.0f * 200.0f), 1e-3f) << "fill " << fill;
        // The right total area would not show a piece lying outside the image, so the sides are
        // checked too: x 860 to 1060.
        for (const auto& c : cmds) {
            EXPECT_GE(c.Center.x - c.Size.x / 2, 860 - 1e-3f);
            EXPECT_LE(c.Center.x + c.Size.x / 2, 1060 + 1e-3f);
        }
    }
}

TEST_F(ImageTest, MaskClipsDrawingAndHits) {
    RectTransform& viewport = Box("Viewport", {0, 0}, {200, 200});
    viewport.GetGameObject().AddComponent<RectMask>();
    // Spans x 50 to 250 while the mask ends at 100. The visible 50 of 200 units are a quarter,
    // hence 32 of the 128 texture columns.
    Image& half = ImageBox("Half", {150, 0}, {200, 100}, &viewport.GetTransform());
    half.SetSprite(&sprite);
    ImageBox("Outside", {0, 300}, {100, 100}, &viewport.GetTransform());
    auto* label =
        Box("Label", {0, -120}, {200, 100}, &viewport.GetTransform()).GetGameObject().AddComponent<Text>();
    label->SetText("half in view");

    // Outside spans y 250 to 350, clear of the mask. The label spans -170 to -70, so its part from
    // -100 up is in view.
    const auto cmds = Commands();
    ASSERT_EQ(2u, cmds.size()) << "the image outside the mask is dropped";
    EXPECT_NEAR(960 + 75, cmds[0].Center.x, 1e-3f) << "cut at the mask's right edge, x = 100";
    EXPECT_NEAR(50, cmds[0].Size.x, 1e-3f);
    EXPECT_TRUE(RectNear({0, 0, 32, 64}, cmds[0].Source)) << "the texture is cut to match";
    EXPECT_EQ(DrawKind::Text, cmds[1].Kind) << "a label partly in view is drawn";

    h.Frames(1);
    EXPECT_EQ(&half.GetGameObject(), events->Raycast(Screen({90, 0})));
    // x 200 is still on Half's own rectangle, so the miss comes from the mask.
    EXPECT_EQ(nullptr, events->Raycast(Screen({200, 0}))) << "outside the mask hits nothing";
    EXPECT_EQ(nullptr, events->Raycast(Screen({0, 300})));
}

TEST_F(ImageTest, RaycastTargetsAndBlockingGroupsDecideWhatIsHit) {
    Image& below = ImageBox("Below", {0, 0}, {300, 300});
    Image& above = ImageBox("Above", {0, 0}, {100, 100});
    h.Frames(1);
    EXPECT_EQ(&above.GetGameObject(), events->Raycast(Screen({0, 0})));
    // RaycastTarget and BlocksRaycasts are each put back before the next switch is tried, so a hit
    // on Below has a single cause.
    above.RaycastTarget = false;
    EXPECT_EQ(&below.GetGameObject(), events->Raycast(Screen({0, 0})));
    above.RaycastTarget = true;
    auto* group = above.GetGameObject().AddComponent<CanvasGroup>();
    group->BlocksRaycasts = false;
    EXPECT_EQ(&below.GetGameObject(), events->Raycast(Screen({0, 0})));
    group->BlocksRaycasts = true;
    group->SetAlpha(0.0f);
    EXPECT_EQ(&above.GetGameObject(), events->Raycast(Screen({0, 0})))
        << "an invisible graphic still catches the pointer";
    above.GetGameObject().SetActive(false);
    EXPECT_EQ(&below.GetGameObject(), events->Raycast(Screen({0, 0})));
}

}  // namespace
