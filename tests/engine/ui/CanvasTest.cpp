/*
 * Checks how a canvas laid out in 1920 by 1080 units reaches the screen: scaling and bars, pointer
 * mapping, draw order, group alpha and text. Where scaling matters the tests set the screen size
 * and a camera viewport, then read draw commands in pixels or send points through Raycast. Canvas
 * units start at the centre with y up, pixels at the top left with y down, so expected positions
 * add the offset of the centre and flip y.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;
using UiTest::RectNear;

struct CanvasTest : UiTest::UiFixture {
    // Builds the commands from the canvas as it stands now, so a changed property shows without
    // running a frame.
    std::vector<DrawCommand> Commands() {
        std::vector<DrawCommand> out;
        canvas->BuildCommands(out);
        return out;
    }
    // viewport is in fractions of the screen. Each call makes a further camera object and binds
    // the canvas to it.
    void BindCamera(Rect viewport) {
        CameraDef def;
        def.Viewport = viewport;
        canvas->SetCamera(ctx.CreateGameObject("Main Camera")->AddComponent<Camera>(def));
    }
};

struct ScaleCase {
    const char* name;
    Vector2 screen;
    std::optional<Rect> cameraViewport;  // fractions, y from the bottom
    Rect expectedViewport;               // pixels, top-left
    // The smaller of width / 1920 and height / 1080. For 1024 by 768 these are 0.533 and 0.711, so
    // 0.533 is taken; the canvas is then 576 pixels high, and the remaining 192 split into 96
    // above and 96 below.
    float expectedScale;
    Rect expectedCanvasPixels;
};

TEST_F(CanvasTest, ReferenceCanvasScalesUniformlyIntoTheViewport) {
    const ScaleCase cases[] = {
        {"16:9 screen", {1920, 1080}, std::nullopt, {0, 0, 1920, 1080}, 1.0f, {0, 0, 1920, 1080}},
        {"smaller 16:9 screen", {1280, 720}, std::nullopt, {0, 0, 1280, 720}, 2.0f / 3.0f, {0, 0, 1280, 720}},
        {"wide screen, letterboxed camera",
         {2400, 1080},
         Rect{0.1f, 0, 0.8f, 1},
         {240, 0, 1920, 1080},
         1.0f,
         {240, 0, 1920, 1080}},
        {"4:3 screen, letterboxed camera",
         {1024, 768},
         Rect{0, 0.125f, 1, 0.75f},
         {0, 96, 1024, 576},
         1024.0f / 1920.0f,
         {0, 96, 1024, 576}},
        {"wide screen, no camera: bars left and right",
         {2400, 1080},
         std::nullopt,
         {0, 0, 2400, 1080},
         1.0f,
         {240, 0, 1920, 1080}},
        {"4:3 screen, no camera: bars above and below",
         {1024, 768},
         std::nullopt,
         {0, 0, 1024, 768},
         1024.0f / 1920.0f,
         {0, 96, 1024, 576}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.platform.SetScreenSize(c.screen);
        // Unbinds the camera of the case before; otherwise a case without a viewport would still
        // be measured inside the old one.
        canvas->SetCamera(nullptr);
        if (c.cameraViewport) BindCamera(*c.cameraViewport);
        EXPECT_TRUE(RectNear(c.expectedViewport, canvas->ViewportPixels()));
        EXPECT_NEAR(c.expectedScale, canvas->ScaleFactor(), 1e-5f);
        EXPECT_TRUE(RectNear(c.expectedCanvasPixels, canvas->PixelRect()));
    }
}

TEST_F(CanvasTest, PointerMapsThroughScaleAndOffsetAndBarsHitNothing) {
    h.platform.SetScreenSize({2400, 1080});
    BindCamera({0.1f, 0, 0.8f, 1});
    Image& backdrop = ImageBox("Backdrop", {0, 0}, {1920, 1080});
    h.Frames(1);

    struct Case {
        Vector2 screen;
        bool inside;
        Vector2 canvasPoint;
    };
    // The viewport spans x 240 to 2160, with its centre at (1200, 540). Screen (1300, 440) is 100
    // to the right and 100 above that, giving (100, 100), while x 100 and x 2300 lie in the bars.
    // Points exactly on the viewport's corners count as inside.
    const Case cases[] = {
        {{1200, 540}, true, {0, 0}},     {{240, 0}, true, {-960, 540}}, {{2160, 1080}, true, {960, -540}},
        {{1300, 440}, true, {100, 100}}, {{100, 500}, false, {}},       {{2300, 500}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
        Vector2 p;
        EXPECT_EQ(c.inside, canvas->ScreenToCanvas(c.screen, p));
        // p is compared for inside points alone; mapping it back must return the starting pixel.
        if (c.inside) {
            EXPECT_NEAR(c.canvasPoint.x, p.x, 1e-3f);
            EXPECT_NEAR(c.canvasPoint.y, p.y, 1e-3f);
            const Vector2 back = canvas->CanvasToScreen(p);
            EXPECT_NEAR(c.screen.x, back.x, 1e-3f);
            EXPECT_NEAR(c.screen.y, back.y, 1e-3f);
        }
        EXPECT_EQ(c.inside ? &backdrop.GetGameObject() : nullptr, events->Raycast(c.screen));
    }
}

TEST_F(CanvasTest, CommandsLandInTheLetterboxedViewport) {
    h.platform.SetScreenSize({2400, 1080});
    BindCamera({0.1f, 0, 0.8f, 1});
    // The scale is 1 here, so the centre lands at x = 240 + 960 - 860 = 340 and y = 540 - 440 =
    // 100.
    Image& box = ImageBox("Box", {-860, 440}, {200, 100});  // upper-left corner of the canvas
    box.SetColor({1, 0, 0, 1});

    DrawList list;
    BuildDrawList(ctx, h.platform.ScreenSize(), list);
    const DrawPass& overlay = list.Passes().back();
    ASSERT_EQ(1u, overlay.Commands.size());
    const DrawCommand& cmd = overlay.Commands[0];
    EXPECT_EQ(DrawKind::Rect, cmd.Kind) << "no sprite: a solid rectangle";
    EXPECT_NEAR(240 + 100, cmd.Center.x, 1e-3f);
    EXPECT_NEAR(100, cmd.Center.y, 1e-3f);
    EXPECT_NEAR(200, cmd.Size.x, 1e-3f);
    EXPECT_EQ((Color{1, 0, 0, 1}), cmd.Color);

    h.platform.SetScreenSize({1280, 720});
    canvas->SetCamera(nullptr);
    // Without the camera the scale is 2/3 and the left edge is 0, so the centre is at (960 - 860)
    // * 2/3 = 66.7 pixels.
    const auto small = Commands();
    ASSERT_EQ(1u, small.size());
    EXPECT_NEAR(100 * 2.0f / 3.0f, small[0].Center.x, 1e-3f);
    EXPECT_NEAR(200 * 2.0f / 3.0f, small[0].Size.x, 1e-3f);
}

TEST_F(CanvasTest, HierarchyOrderWithinACanvasAndSortingOrderBetweenCanvases) {
    // The widths 100, 50, 20 and, further down, 400 differ so that a command can be recognised by
    // its size.
    Image& back = ImageBox("Back", {0, 0}, {100, 100});
    ImageBox("Child", {0, 0}, {50, 50}, &back.GetTransform()).SetColor({0, 1, 0, 1});
    ImageBox("Front", {0, 0}, {20, 20}).SetColor({0, 0, 1, 1});
    const auto cmds = Commands();
    ASSERT_EQ(3u, cmds.size());
    EXPECT_NEAR(100, cmds[0].Size.x, 1e-3f);
    EXPECT_NEAR(50, cmds[1].Size.x, 1e-3f) << "children draw over their parent";
    EXPECT_NEAR(20, cmds[2].Size.x, 1e-3f) << "later siblings draw over earlier ones";

    // A second canvas made later but sorted below draws first and is hit last.
    GameObject* underObject = ctx.CreateGameObject("Under");
    auto* under = underObject->AddComponent<Canvas>(CanvasDef{.SortingOrder = -1});
    Image& underImage = ImageBox("UnderImage", {0, 0}, {400, 400}, &underObject->GetTransform());
    DrawList list;
    BuildDrawList(ctx, h.platform.ScreenSize(), list);
    const auto& overlay = list.Passes().back().Commands;
    ASSERT_EQ(4u, overlay.size());
    EXPECT_NEAR(400, overlay[0].Size.x, 1e-3f);
    EXPECT_NEAR(20, overlay[3].Size.x, 1e-3f);

    EXPECT_EQ("Front", events->Raycast(Screen({0, 0}))->Name()) << "topmost of the upper canvas";
    // Back reaches 50 units from the centre and UnderImage 200, so (150, 150) lies on the latter
    // alone.
    EXPECT_EQ(&underImage.GetGameObject(), events->Raycast(Screen({150, 150})))
        << "only the lower canvas covers this point";
    under->SetSortingOrder(5);
    EXPECT_EQ(&underImage.GetGameObject(), events->Raycast(Screen({0, 0})))
        << "sorted on top, it wins at the centre";
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTreeAndFades) {
    RectTransform& panel = Box("Panel", {0, 0}, {400, 400});
    auto* outer = panel.GetGameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = Box("Inner", {0, 0}, {200, 200}, &panel.GetTransform());
    auto* innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    Image& image = ImageBox("Image", {0, 0}, {100, 100}, &inner.GetTransform());
    image.SetColor({1, 1, 1, 0.8f});
    outer->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    auto cmds = Commands();
    ASSERT_EQ(1u, cmds.size());
    // 0.8 * 0.5 * 0.5: the image's own alpha times both groups. AlphaAt leaves the image's own
    // alpha out, hence 0.25.
    EXPECT_NEAR(0.2f, cmds[0].Color.a, 1e-5f);
    EXPECT_NEAR(0.25f, CanvasGroup::AlphaAt(image.GetGameObject()), 1e-6f);

    innerGroup->SetAlpha(2.0f);
    EXPECT_EQ(1.0f, innerGroup->Alpha()) << "clamped to 0..1";
    innerGroup->SetEnabled(false);
    EXPECT_NEAR(0.4f, Commands()[0].Color.a, 1e-5f) << "a disabled group does nothing";

    outer->SetAlpha(0.0f);
    EXPECT_TRUE(Commands().empty()) << "nothing to draw at alpha 0";
    Tweens(ctx).Fade(*outer, 1.0f, 0.3f);
    Tweens(ctx).Fade(image, 0.2f, 0.3f);
    // 0.3 s is 18 frames: ten stop part way, and the twenty after them run past the end.
    h.Frames(10);
    EXPECT_GT(outer->Alpha(), 0.0f);
    EXPECT_LT(outer->Alpha(), 1.0f);
    h.Frames(20);
    EXPECT_EQ(1.0f, outer->Alpha());
    // The image's fade works on its own alpha; the group's alpha is not part of this value.
    EXPECT_NEAR(0.2f, image.Alpha(), 1e-6f);
}

TEST_F(CanvasTest, TextScalesItsFontAndBox) {
    h.platform.SetScreenSize({1280, 720});
    RectTransform& r = Box("Label", {0, 0}, {400, 100});
    auto* text = r.GetGameObject().AddComponent<Text>();
    text->SetText("1,234,567");
    text->FontSize = 60.0f;
    text->Font = "fonts/ui.ttf";
    text->Alignment = TextAlign::MiddleCenter;
    const auto cmds = Commands();
    ASSERT_EQ(1u, cmds.size());
    const DrawCommand& cmd = cmds[0];
    EXPECT_EQ(DrawKind::Text, cmd.Kind);
    EXPECT_EQ("1,234,567", cmd.Text);
    EXPECT_EQ("fonts/ui.ttf", cmd.Font);
    // 1280 / 1920 = 2/3, so size 60 becomes 40, and the 400 by 100 box becomes 266.7 by 66.7
    // around (640, 360).
    EXPECT_NEAR(40.0f, cmd.PixelSize, 1e-3f);
    EXPECT_TRUE(RectNear({640 - 400.0f / 3, 360 - 100.0f / 3, 800.0f / 3, 200.0f / 3}, cmd.Box));
    EXPECT_EQ(TextAlign::MiddleCenter, cmd.Align);
    text->SetText("");
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
