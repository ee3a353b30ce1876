// What the SDL back end leaves out of a frame because it cannot show: parts hidden
// under a later opaque picture, transparent margins, and pictures of a scene that
// has gone; and small pictures of one texture sent as one call. The picture must
// stay what it was; the figures say what was spared.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/SdlRig.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;
using SdlTest::Near;
using SdlTest::Picture;
using SdlTest::Rgb;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kClear{51, 102, 153};
constexpr double kScreen = 320.0 * 240.0;

// 320 x 240 pixels, 100 pixels per unit.
class SdlDrawCost : public ::testing::Test {
protected:
    SdlDrawCost() {
        RenderTest::WriteSolidPng(rig.folder.Path(), "white.png", 32, 24, 255, 255, 255);
        RenderTest::WriteSolidPng(rig.folder.Path(), "dot.png", 8, 8, 255, 0, 0);
        // 50 x 50, red in the middle 30 x 30, clear margins of 10 all round.
        std::vector<std::uint8_t> px(50 * 50 * 4, 0);
        for (int y = 10; y < 40; ++y) {
            for (int x = 10; x < 40; ++x) {
                std::uint8_t* p = &px[static_cast<std::size_t>((y * 50 + x) * 4)];
                p[0] = 255;
                p[3] = 255;
            }
        }
        WritePng(rig.Path("framed.png"), 50, 50, px);
        ctx().CreateGameObject("Camera")->AddComponent<Camera>(
            CameraDef{.OrthographicSize = 1.2f, .ClearColor = {0.2f, 0.4f, 0.6f, 1.0f}});
    }
    Context& ctx() { return *rig.context; }
    SpriteRenderer* Add(const char* png, float ppu, Vector3 at = {}, int order = 0) {
        GameObject* obj = ctx().CreateGameObject(png);
        obj->GetTransform().SetPosition(at);
        auto* r = obj->AddComponent<SpriteRenderer>(LoadSprite(ctx(), png, {.PixelsPerUnit = ppu}));
        r->SetSortingOrder(order);
        return r;
    }
    std::unique_ptr<Picture> Shoot() {
        ctx().RunFrame();
        EXPECT_TRUE(rig.platform->SaveScreenshot(rig.Path("shot.png")));
        return std::make_unique<Picture>(rig.Path("shot.png"));
    }
    DrawStats Stats() const { return rig.platform->LastDrawStats(); }

    SdlTest::Rig rig;
};

TEST_F(SdlDrawCost, HiddenAndTransparentPartsAreNotDrawnAndThePictureStays) {
    // 100 x 100 pixels on screen, of which the middle 60 x 60 show.
    Add("framed.png", 50.0f);
    auto shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kRed);
    EXPECT_EQ(shot->At(131, 120), kRed);
    EXPECT_EQ(shot->At(127, 120), kClear);  // in the clear margin
    EXPECT_EQ(Stats().DrawCalls, 2);        // the clear and the picture
    EXPECT_DOUBLE_EQ(Stats().PixelsWritten, kScreen + 60.0 * 60.0);

    // An opaque picture over the whole screen hides the clear and the red below.
    SpriteRenderer* cover = Add("white.png", 10.0f, {}, 1);
    shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kWhite);
    EXPECT_EQ(shot->At(2, 2), kWhite);
    EXPECT_EQ(Stats().DrawCalls, 1);
    EXPECT_DOUBLE_EQ(Stats().Overdraw(), 1.0);

    // See-through, it hides nothing.
    cover->SetColor({1, 1, 1, 0.5f});
    shot = Shoot();
    EXPECT_TRUE(Near(shot->At(160, 120), {255, 128, 128})) << shot->At(160, 120);
    EXPECT_TRUE(Near(shot->At(2, 2), {153, 178, 204})) << shot->At(2, 2);
    EXPECT_EQ(Stats().DrawCalls, 3);

    // Beneath a smaller opaque picture only what it covers wholly is spared.
    cover->SetColor({1, 1, 1, 1});
    cover->GetTransform().SetLocalScale({0.15f, 0.15f, 1.0f});  // 48 x 36 pixels
    shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kWhite);
    EXPECT_EQ(shot->At(133, 120), kRed) << "the red sticks out all round";
    EXPECT_EQ(Stats().DrawCalls, 3);
    cover->GetTransform().SetLocalScale({0.25f, 0.25f, 1.0f});  // 80 x 60: the red is under it
    shot = Shoot();
    EXPECT_EQ(shot->At(133, 120), kWhite);
    EXPECT_EQ(shot->At(110, 120), kClear);
    EXPECT_EQ(Stats().DrawCalls, 2);
}

TEST_F(SdlDrawCost, SmallPicturesOfOneTextureGoOutAsOneCall) {
    for (int i = 0; i < 20; ++i)
        Add("dot.png", 100.0f, {-1.4f + 0.14f * static_cast<float>(i), 0.5f, 0.0f});  // 8 x 8 pixels each
    Add("framed.png", 50.0f, {0.0f, -0.5f, 0.0f});
    auto shot = Shoot();
    EXPECT_EQ(Stats().DrawCalls, 3);  // the clear, the dots, the framed picture
    for (int i = 0; i < 20; ++i) {
        const int x = 160 + static_cast<int>(std::lround((-1.4f + 0.14f * static_cast<float>(i)) * 100.0f));
        EXPECT_EQ(shot->At(x, 70), kRed) << "dot " << i;
        EXPECT_EQ(shot->At(x + 7, 70), kClear) << "right of dot " << i;
    }
    EXPECT_EQ(shot->At(160, 170), kRed);
}

TEST_F(SdlDrawCost, APictureOfTheSceneBeforeIsFreedWhenTheNextSceneIsDrawn) {
    // Each scene brings its camera and one picture.
    auto scene = [](const char* png) {
        return [png](Context& c) {
            c.CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 1.2f});
            c.CreateGameObject(png)->AddComponent<SpriteRenderer>(LoadSprite(c, png, {.PixelsPerUnit = 50}));
        };
    };
    ctx().RegisterScene(0, "Red", scene("framed.png"));
    ctx().RegisterScene(1, "White", scene("white.png"));
    const std::size_t canvas = 320 * 240 * 4;
    ctx().LoadScene(0);
    ctx().RunFrames(2);
    EXPECT_EQ(Stats().TextureBytes, canvas + 50 * 50 * 4);
    ctx().LoadScene(1);
    ctx().RunFrames(2);
    EXPECT_EQ(Stats().TextureBytes, canvas + 32 * 24 * 4);
    ctx().LoadScene(0);  // back again: loaded afresh
    auto shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kRed);
    EXPECT_EQ(Stats().TextureBytes, canvas + 50 * 50 * 4);
}

}  // namespace
