// The SDL back end's drawing, on the dummy video driver with the software
// renderer: scenes are drawn, saved as screenshots and read back pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/SdlRig.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;
using SdlTest::Near;
using SdlTest::Picture;
using SdlTest::Rgb;

// Exact values, compared without tolerance. Solid colours drawn opaque must come back unchanged
// through the renderer and the PNG.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kClear{51, 102, 153};  // the camera's clear colour below

// 320 x 240 pixels seeing 2.4 units of height: 100 pixels per unit, origin at (160, 120).
class SdlRender : public ::testing::Test {
protected:
    // The images are written before anything loads them. The rig has already made its temporary
    // folder the asset root, so tests name them by file name alone.
    SdlRender() {
        RenderTest::WriteSolidPng(rig.folder.Path(), "red.png", 50, 50, 255, 0, 0);
        RenderTest::WriteSolidPng(rig.folder.Path(), "white.png", 50, 50, 255, 255, 255);
        // Left half red, right half green.
        std::vector<std::uint8_t> px(40 * 20 * 4);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Rows are packed with four bytes a pixel: x 25, y 3 starts at (3 * 40 + 25) * 4 =
                // 580. The blue byte is never set and keeps the vector's zero.
                std::uint8_t* p = &px[static_cast<std::size_t>((y * 40 + x) * 4)];
                p[0] = x < 20 ? 255 : 0;
                p[1] = x < 20 ? 0 : 255;
                p[3] = 255;
            }
        }
        WritePng(rig.Path("split.png"), 40, 20, px);
        // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, which is kClear. Change one and the other
        // must follow.
        camera = ctx().CreateGameObject("Camera")->AddComponent<Camera>(
            CameraDef{.OrthographicSize = 1.2f, .ClearColor = {0.2f, 0.4f, 0.6f, 1.0f}});
    }
    Context& ctx() { return *rig.context; }
    // A 50-pixel image at the default 50 pixels per unit is one unit, so 100 screen pixels. Moving
    // it by one unit in x moves it by 100 pixels.
    SpriteRenderer* Add(const char* png, float ppu = 50.0f, Vector3 at = {}) {
        const Sprite* sprite = LoadSprite(ctx(), png, {.PixelsPerUnit = ppu});
        // A helper that returns a value cannot use ASSERT, so a failed load is recorded here and
        // the code goes on.
        EXPECT_NE(sprite, nullptr) << png;
        GameObject* obj = ctx().CreateGameObject(png);
        obj->GetTransform().SetPosition(at);
        return obj->AddComponent<SpriteRenderer>(sprite);
    }
    // Draws one frame and reads the screenshot back.
    std::unique_ptr<Picture> Shoot() {
        // Changes made to the scene show only after a frame has run, so each check of new settings
        // needs its own call. The file is overwritten each time, but an earlier Picture keeps its
        // pixels in memory.
        ctx().RunFrame();
        const std::string path = rig.Path("shot.png");
        EXPECT_TRUE(rig.platform->SaveScreenshot(path));
        auto picture = std::make_unique<Picture>(path);
        EXPECT_TRUE(picture->Loaded()) << IMG_GetError();
        return picture;
    }

    SdlTest::Rig rig;
    // Set by the constructor and not owned here. It belongs to the scene in the rig's context.
    Camera* camera = nullptr;
};

TEST_F(SdlRender, ScreenshotShowsTheSpriteOverTheClearColour) {
    Add("red.png");
    auto shot = Shoot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_EQ(shot->Width(), 320);
    EXPECT_EQ(shot->Height(), 240);
    EXPECT_EQ(shot->At(160, 120), kRed);
    // One unit wide: 100 pixels, from x 110 to 210.
    EXPECT_EQ(shot->At(112, 120), kRed);
    // The sprite covers y 70 to 170 as well, so this point is just inside the lower right corner.
    // The samples keep a few pixels away from the edges, where rounding could decide the colour.
    EXPECT_EQ(shot->At(207, 168), kRed);
    EXPECT_EQ(shot->At(106, 120), kClear);
    EXPECT_EQ(shot->At(214, 120), kClear);
    EXPECT_EQ(shot->At(2, 2), kClear);
    // Saving the screenshot must not count as a frame of its own.
    EXPECT_EQ(rig.platform->FramesRendered(), 1);
}

TEST_F(SdlRender, FlipsTurnsAlphaAndOrderReachThePixels) {
    // split.png is 40 x 20 at 20 pixels per unit: 2 x 1 units, 200 x 100 pixels.
    SpriteRenderer* split = Add("split.png", 20.0f);
    // Centred on (160, 120), the sprite covers x 60 to 260 with the colours meeting at x 160. The
    // samples at 120 and 200 lie well inside each half.
    auto shot = Shoot();
    EXPECT_EQ(shot->At(120, 120), kRed) << "left half";
    EXPECT_EQ(shot->At(200, 120), kGreen) << "right half";

    split->SetFlipX(true);
    shot = Shoot();
    EXPECT_EQ(shot->At(120, 120), kGreen) << "flipped";
    EXPECT_EQ(shot->At(200, 120), kRed) << "flipped";

    // A quarter turn counter-clockwise puts the left half at the bottom.
    split->SetFlipX(false);
    // The flip is undone first so that only the turn is tested. The sprite now covers x 110 to 210
    // and y 20 to 220, which leaves x 104 bare. Picture rows count downwards, so y 160 is below
    // the centre.
    split->GetTransform().SetRotation(90.0f);
    shot = Shoot();
    EXPECT_EQ(shot->At(160, 160), kRed) << "turned, below the centre";
    EXPECT_EQ(shot->At(160, 80), kGreen) << "turned, above the centre";
    EXPECT_EQ(shot->At(104, 120), kClear) << "turned, no longer wide";

    // Half-transparent white over the clear colour.
    split->GetGameObject().SetActive(false);
    // The split sprite is switched off first, or the white would blend with it and not with the
    // clear colour.
    SpriteRenderer* white = Add("white.png");
    white->SetColor({1, 1, 1, 0.5f});
    shot = Shoot();
    // Halfway from the clear colour to 255: (51 + 255) / 2 = 153, (102 + 255) / 2 = 178.5 and (153
    // + 255) / 2 = 204. Near allows for the rounding of the alpha and of the result.
    EXPECT_TRUE(Near(shot->At(160, 120), {153, 178, 204})) << shot->At(160, 120);

    // A higher sorting order draws on top, whatever the creation order.
    white->SetColor({0, 1, 0, 1});
    // The colour multiplies the texture, so the white image turns green. Red is created later and
    // is tried below it with -1, then above it with 1.
    SpriteRenderer* red = Add("red.png");
    red->SetSortingOrder(-1);
    shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kGreen);
    red->SetSortingOrder(1);
    shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kRed);
}

TEST_F(SdlRender, CameraViewportAndRequestedResolution) {
    // The left half of 320 pixels ends at x 160, so x 80 is inside the viewport and x 240 outside.
    // Pixels outside are expected black, not the camera's clear colour.
    camera->SetViewport({0, 0, 0.5f, 1});
    auto shot = Shoot();
    EXPECT_EQ(shot->At(80, 120), kClear);
    EXPECT_EQ(shot->At(240, 120), (Rgb{0, 0, 0})) << "no camera draws here";

    rig.platform->RequestResolution(640, 360, false);
    // The new size is reported at once, before a frame is drawn with it.
    EXPECT_EQ(rig.platform->ScreenSize(), (Vector2{640, 360}));
    shot = Shoot();
    EXPECT_EQ(shot->Width(), 640);
    EXPECT_EQ(shot->Height(), 360);
    // The viewport is a share of the screen, so it follows the new size: its edge is now at x 320,
    // between the two samples.
    EXPECT_EQ(shot->At(160, 180), kClear);
    EXPECT_EQ(shot->At(480, 180), (Rgb{0, 0, 0}));

    // A one-pixel screen still draws, and nothing breaks.
    rig.platform->RequestResolution(1, 1, true);
    EXPECT_TRUE(rig.platform->FullScreen());
    shot = Shoot();
    EXPECT_EQ(shot->Width(), 1);
    // Half of a one-pixel width is less than a pixel, yet the camera must still fill the only one
    // there is.
    EXPECT_EQ(shot->At(0, 0), kClear);
}

// Draws a text and a rectangle in the overlay pass.
class Label : public Renderable {
public:
    Label() : Renderable(RenderSpace::ScreenOverlay) {}
    // Positions here are in screen pixels from the top left. The rectangle is given by its centre
    // and size, so it covers 10 to 30 both ways: the test finds green at (20, 20) and black at
    // (35, 20).
    void DrawOverlay(Vector2 screen, DrawPass& pass) const override {
        DrawCommand rect;
        rect.Kind = DrawKind::Rect;
        rect.Color = {0, 1, 0, 1};
        rect.Center = {20, 20};
        rect.Size = {20, 20};
        pass.Add(rect);
        DrawCommand text;
        text.Kind = DrawKind::Text;
        text.Text = message;
        text.PixelSize = 48;
        text.Color = {1, 1, 0, 1};
        // The box is the whole screen, so the alignment puts the text in the middle, where the
        // test counts its pixels.
        text.Box = {0, 0, screen.x, screen.y};
        text.Align = TextAlign::MiddleCenter;
        pass.Add(text);
    }
    std::string message = "Nestfall";
};

TEST_F(SdlRender, OverlayTextAndRectangles) {
    // With the camera off nothing clears to its colour. The background is black and the overlay
    // has to draw without a camera.
    camera->GetGameObject().SetActive(false);
    ctx().CreateGameObject("Label")->AddComponent<Label>();
    auto shot = Shoot();
    EXPECT_EQ(shot->At(20, 20), kGreen);
    EXPECT_EQ(shot->At(35, 20), (Rgb{0, 0, 0}));
    // Yellow glyph pixels around the centre, none near the corners.
    int yellow = 0;
    for (int y = 90; y < 150; ++y) {
        for (int x = 40; x < 280; ++x) {
            const Rgb c = shot->At(x, y);
            // Glyph edges may blend into the black, so only clearly yellow pixels count. The band
            // holds 240 * 60 = 14400 pixels, and more than 300 must pass, which leaves room for
            // differences in the font's shapes.
            yellow += c.r > 200 && c.g > 200 && c.b < 50 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 300) << "the text was drawn in its colour";
    EXPECT_EQ(shot->At(300, 230), (Rgb{0, 0, 0}));
}

TEST_F(SdlRender, MissingTextureLogsOnceAndDrawsTheRest) {
    SpriteRenderer* sr = Add("red.png");
    // One unit to the right puts its centre at x 260 and its left edge at x 210, clear of the red
    // sprite's centre at 160.
    Add("white.png", 50.0f, {1, 0})->SetColor({0, 0, 1, 1});
    std::filesystem::remove(rig.Path("red.png"));  // gone before the back end reads it
    LogCapture log;
    // Several frames try to draw the missing texture, but the error must be logged once and not
    // once a frame.
    for (int i = 0; i < 3; ++i)
        ctx().RunFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "red.png"));
    auto shot = Shoot();
    // The sprite without a texture leaves the background as it was, while its neighbour is still
    // drawn.
    EXPECT_EQ(shot->At(160, 120), kClear);
    EXPECT_EQ(shot->At(260, 120), (Rgb{0, 0, 255}));
    (void)sr;
}

TEST_F(SdlRender, ScreenshotFailuresAreReported) {
    LogCapture log;
    // There is no picture to save before the first frame, so this must fail with a log entry.
    EXPECT_FALSE(rig.platform->SaveScreenshot(rig.Path("early.png"))) << "nothing drawn yet";
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "no frame"));
    ctx().RunFrame();
    EXPECT_FALSE(rig.platform->SaveScreenshot(rig.Path("no/such/folder/shot.png")));
    // The count includes the earlier failure: one error for each failed save.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(SdlPlatformAudio, HeadlessPlatformOwnsASoundDevice) {
    // The third argument opens audio, which the rig leaves closed by default.
    SdlTest::Rig rig(64, 64, true);
    AudioDevice& device = rig.platform->Audio();
    std::string error;
    // A failed load gives a negative number and fills in the error text.
    EXPECT_LT(device.LoadClip(rig.Path("none.wav"), &error), 0);
    EXPECT_FALSE(error.empty());
}

}  // namespace
