// What the SDL back end leaves out of a frame because it cannot show: parts hidden
// under a later opaque picture, transparent margins, the clear middle and corners
// of rings and discs, and pictures of a scene that has gone; and small pictures
// of one texture sent as one call. The picture must
// stay what it was; the figures say what was spared.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backends/sdl/SdlRig.h"
#include "engine/base/Log.h"
#include "engine/base/PictureOpacity.h"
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
    // A scene of the white picture, with the dot over it built hidden (shown later
    // in the scene); `dot` is set when it is built.
    void RegisterWhiteWithHiddenDot(int index, GameObject*& dot) {
        ctx().RegisterScene(index, "White", [&dot](Context& c) {
            c.CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 1.2f});
            c.CreateGameObject("white")->AddComponent<SpriteRenderer>(
                LoadSprite(c, "white.png", {.PixelsPerUnit = 50}));
            dot = c.CreateGameObject("dot");
            dot->AddComponent<SpriteRenderer>(LoadSprite(c, "dot.png", {.PixelsPerUnit = 50}))
                ->SetSortingOrder(1);
            dot->SetActive(false);
        });
    }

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
    EXPECT_NEAR(Stats().Overdraw(), 1.0, 1e-6);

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

// A picture (or, without one, a fill) over the whole screen, drawn by the screen
// overlay.
class OverlayCover : public Renderable {
public:
    OverlayCover() : Renderable(RenderSpace::ScreenOverlay) {}
    void DrawOverlay(Vector2 screen, DrawPass& pass) const override {
        DrawCommand c;
        c.Kind = Texture.empty() ? DrawKind::Rect : DrawKind::Quad;
        c.Color = Tint;
        c.Texture = Texture;
        c.Center = {screen.x * 0.5f, screen.y * 0.5f};
        c.Size = screen;
        pass.Add(c);
    }
    std::string Texture;
    Color Tint{1, 1, 1, 1};
};

TEST_F(SdlDrawCost, APictureAtItsOwnSizeIsDrawnOnlyAroundTheOpaqueOnesOverIt) {
    // 320 x 240 at its own size: blue rising to the right, so a part taken from the
    // wrong place shows.
    std::vector<std::uint8_t> px(320 * 240 * 4, 255);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>((y * 320 + x) * 4)];
            p[0] = static_cast<std::uint8_t>(y);
            p[1] = 0;
            p[2] = static_cast<std::uint8_t>(x * 255 / 319);
        }
    }
    WritePng(rig.Path("back.png"), 320, 240, px);
    Add("back.png", 100.0f);
    Add("white.png", 50.0f, {-0.8f, 0.3f, 0.0f}, 1);  // 64 x 48, opaque
    Add("white.png", 40.0f, {0.9f, -0.5f, 0.0f}, 2);  // 80 x 60, opaque
    SpriteRenderer* glass = Add("white.png", 50.0f, {0.5f, 0.5f, 0.0f}, 3);
    glass->SetColor({1, 1, 1, 0.5f});  // see-through: the back shows under it
    auto shot = Shoot();
    EXPECT_NEAR(Stats().PixelsWritten, kScreen + 64.0 * 48.0, 1e-3)
        << "the back under the opaque ones is left out";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0},
                                                               {319, 239},
                                                               {47, 65},
                                                               {112, 65},
                                                               {80, 64},
                                                               {80, 114},
                                                               {209, 140},
                                                               {290, 199},
                                                               {160, 120}}) {
        const Rgb back{y, 0, x * 255 / 319};
        EXPECT_EQ(shot->At(x, y), back) << x << ", " << y;
    }
    EXPECT_EQ(shot->At(80, 90), kWhite);
    EXPECT_EQ(shot->At(250, 170), kWhite);
    EXPECT_TRUE(Near(shot->At(210, 70), {(70 + 255) / 2, 128, (210 * 255 / 319 + 255) / 2}))
        << shot->At(210, 70);

    // A screen overlay drawn over everything hides the camera's whole pass.
    GameObject* ui = ctx().CreateGameObject("Overlay");
    ui->AddComponent<OverlayCover>()->Texture = rig.Path("white.png");
    shot = Shoot();
    EXPECT_EQ(Stats().DrawCalls, 1);
    EXPECT_NEAR(Stats().Overdraw(), 1.0, 1e-6);
    EXPECT_EQ(shot->At(160, 120), kWhite);
}

// The game's intro covers the screen with an opaque fill while it starts: nothing
// under it is drawn, until it fades.
TEST_F(SdlDrawCost, AnOpaqueFillOverTheScreenHidesWhatIsUnderIt) {
    Add("framed.png", 50.0f);
    auto* cover = ctx().CreateGameObject("Cover")->AddComponent<OverlayCover>();
    cover->Tint = {0.0f, 0.0f, 1.0f, 1.0f};
    auto shot = Shoot();
    EXPECT_EQ(Stats().DrawCalls, 1) << "the fill alone";
    EXPECT_NEAR(Stats().Overdraw(), 1.0, 1e-6);
    EXPECT_EQ(shot->At(160, 120), (Rgb{0, 0, 255}));
    EXPECT_EQ(shot->At(0, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(shot->At(319, 239), (Rgb{0, 0, 255}));

    cover->Tint.a = 0.5f;
    shot = Shoot();
    EXPECT_EQ(Stats().DrawCalls, 3) << "see-through: the clear, the picture and the fill";
    EXPECT_TRUE(Near(shot->At(160, 120), {128, 0, 128})) << shot->At(160, 120);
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

// A scene built in the background has its pictures loaded while the one before
// still shows, and kept when it takes over, even one it does not draw at once.
TEST_F(SdlDrawCost, TheNextScenesPicturesAreLoadedBehindTheSceneOnShow) {
    ctx().RegisterScene(0, "Red", [](Context& c) {
        c.CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 1.2f});
        c.CreateGameObject("framed")->AddComponent<SpriteRenderer>(
            LoadSprite(c, "framed.png", {.PixelsPerUnit = 50}));
    });
    GameObject* dot = nullptr;
    RegisterWhiteWithHiddenDot(1, dot);
    const std::size_t canvas = 320 * 240 * 4;
    ctx().LoadScene(0);
    ctx().RunFrames(2);
    ASSERT_EQ(Stats().TextureBytes, canvas + 50 * 50 * 4);
    auto next = ctx().LoadSceneAsync(1);
    next->SetAllowSceneActivation(false);
    const std::size_t both = canvas + 50 * 50 * 4 + 32 * 24 * 4 + 8 * 8 * 4;
    for (int i = 0; i < 300 && Stats().TextureBytes < both; ++i) {
        ctx().RunFrame();
        EXPECT_EQ(ctx().ActiveSceneBuildIndex(), 0);
    }
    EXPECT_EQ(Stats().TextureBytes, both) << "the next scene's pictures wait beside the shown one's";
    next->SetAllowSceneActivation(true);
    ctx().RunFrames(2);
    ASSERT_EQ(ctx().ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(Stats().TextureBytes, canvas + 32 * 24 * 4 + 8 * 8 * 4)
        << "the old scene's went, the dot stayed";
    auto shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kWhite);
    // Not drawn in the scene's first two seconds, it goes until it is drawn.
    ctx().RunFrames(130);
    EXPECT_EQ(Stats().TextureBytes, canvas + 32 * 24 * 4);
    ASSERT_NE(dot, nullptr);
    dot->SetActive(true);
    shot = Shoot();
    EXPECT_EQ(Stats().TextureBytes, canvas + 32 * 24 * 4 + 8 * 8 * 4);
    EXPECT_EQ(shot->At(160, 120), kRed) << "the dot, drawn over the white";
}

// The back end says when a waiting scene's pictures are all in; a scene let in
// then reads none from disk in its first frame, one switched to at once does.
TEST_F(SdlDrawCost, AWaitingSceneIsLoadedAheadOnceItsPicturesAreIn) {
    ctx().RegisterScene(0, "Red", [](Context& c) {
        c.CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 1.2f});
        c.CreateGameObject("framed")->AddComponent<SpriteRenderer>(
            LoadSprite(c, "framed.png", {.PixelsPerUnit = 50}));
    });
    ctx().RegisterScene(1, "White", [](Context& c) {
        c.CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 1.2f});
        c.CreateGameObject("white")->AddComponent<SpriteRenderer>(
            LoadSprite(c, "white.png", {.PixelsPerUnit = 50}));
        c.CreateGameObject("dot")
            ->AddComponent<SpriteRenderer>(LoadSprite(c, "dot.png", {.PixelsPerUnit = 50}))
            ->SetSortingOrder(1);
    });
    ctx().LoadScene(0);
    ctx().RunFrames(2);
    EXPECT_EQ(Stats().PicturesLoaded, 0) << "the scene's own, read in its first frame";

    ctx().LoadScene(1);  // at once: read while drawing its first frame, this one
    ctx().RunFrame();
    EXPECT_EQ(Stats().PicturesLoaded, 2);

    ctx().LoadScene(0);
    ctx().RunFrames(2);
    EXPECT_FALSE(rig.platform->LoadedAhead(1)) << "nothing waits to take over";
    auto next = ctx().LoadSceneAsync(1);
    next->SetAllowSceneActivation(false);
    ctx().RunFrame();
    int frames = 0;
    while (frames < 300 && !rig.platform->LoadedAhead(1)) {
        ctx().RunFrame();
        ++frames;
    }
    ASSERT_TRUE(rig.platform->LoadedAhead(1));
    EXPECT_EQ(Stats().TextureBytes, 320u * 240 * 4 + 50 * 50 * 4 + 32 * 24 * 4 + 8 * 8 * 4);
    EXPECT_FALSE(rig.platform->LoadedAhead(0)) << "it answers for the waiting scene only";
    next->SetAllowSceneActivation(true);
    ctx().RunFrame();
    ASSERT_EQ(ctx().ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(Stats().PicturesLoaded, 0) << "its first frame, this one, read no picture";
    auto shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kRed) << "the dot, drawn over the white";
}

// What the shown scene asks for and does not draw yet (a hidden panel, the frames of
// an animation just made) is decoded behind its frames and kept: its first draw
// reads nothing. One drawn at once is read then, and shows.
TEST_F(SdlDrawCost, PicturesAskedForAndNotDrawnYetLoadBehindTheFrames) {
    GameObject* dot = nullptr;
    RegisterWhiteWithHiddenDot(0, dot);
    ctx().LoadScene(0);
    ctx().RunFrame();
    EXPECT_EQ(Stats().PicturesLoaded, 1) << "the white, drawn at once";
    const std::size_t canvas = 320u * 240 * 4;
    const std::size_t shown = canvas + 32 * 24 * 4;
    EXPECT_EQ(Stats().TextureBytes, shown) << "the dot not in yet";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Stats().TextureBytes == shown && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ctx().RunFrame();
    }
    ASSERT_EQ(Stats().TextureBytes, shown + 8 * 8 * 4) << "the dot, decoded on the loader's threads";
    EXPECT_EQ(Stats().PicturesLoaded, 0);

    ASSERT_NE(dot, nullptr);
    dot->SetActive(true);
    ctx().RunFrame();
    EXPECT_EQ(Stats().PicturesLoaded, 0) << "its first draw read nothing";
    auto shot = Shoot();
    EXPECT_EQ(shot->At(160, 120), kRed) << "the dot, drawn over the white";
}

TEST_F(SdlDrawCost, AScenesFirstFrameReadsItsPicturesTogetherAndDrawsEachOne) {
    // A picture whose header reads but whose pixels do not: it fails only when drawn.
    {
        std::ifstream whole(rig.Path("white.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(rig.Path("broken.png"), std::ios::binary) << bytes.substr(0, 33) << "not a picture";
    }
    ctx().RegisterScene(0, "Four", [](Context& c) {
        c.CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 1.2f});
        const std::pair<const char*, float> pictures[] = {
            {"framed.png", -1.0f}, {"white.png", 0.0f}, {"dot.png", 1.1f}, {"broken.png", 0.5f}};
        for (const auto& [png, x] : pictures) {
            GameObject* obj = c.CreateGameObject(png);
            obj->GetTransform().SetPosition({x, 0.0f, 0.0f});
            obj->AddComponent<SpriteRenderer>(LoadSprite(c, png, {.PixelsPerUnit = 50}));
        }
    });
    LogCapture log;
    ctx().LoadScene(0);
    ctx().RunFrame();
    EXPECT_EQ(Stats().PicturesLoaded, 4) << "every picture of the first frame is read in it";
    auto shot = Shoot();
    EXPECT_EQ(Stats().PicturesLoaded, 0) << "and kept";
    EXPECT_EQ(shot->At(60, 120), kRed) << "framed";
    EXPECT_EQ(shot->At(160, 120), kWhite);
    EXPECT_EQ(shot->At(270, 120), kRed) << "dot";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the broken picture, once";
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "broken.png"));
}

TEST_F(SdlDrawCost, AnOpaquePictureDrawnFadedStillBlends) {
    // The same wholly opaque picture twice, scaled up: whole (copied rather than
    // blended on the software renderer), then at half alpha over the clear colour;
    // drawn as they come, then from the copies kept of them.
    Add("dot.png", 5.0f, {-0.8f, 0.0f, 0.0f});  // 160 x 160 pixels, the left half
    Add("dot.png", 5.0f, {0.8f, 0.0f, 0.0f}, 1)->SetAlpha(0.5f);
    for (int frame = 1; frame <= 3; ++frame) {
        auto shot = Shoot();
        EXPECT_EQ(shot->At(80, 120), kRed) << frame;
        EXPECT_TRUE(Near(shot->At(240, 120), Rgb{153, 51, 76}, 3))
            << "half red over the clear colour, " << frame;
        // Nothing around them: a copy has no dark margin.
        for (const int x : {80, 240})
            EXPECT_EQ(shot->At(x, 36), kClear) << x << ", " << frame;
    }
    EXPECT_GT(Stats().CopyBytes, 0u);
}

// Screen pixels where two shots differ by more than a rounding's worth.
int Differing(const Picture& a, const Picture& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x)
            n += Near(a.At(x, y), b.At(x, y), 16) ? 0 : 1;
    }
    return n;
}

TEST_F(SdlDrawCost, ATurnedPictureIsCopiedWhileItStaysAndDrawnAfreshWhenItTurns) {
    // 40 x 30 texels, each its own colour, drawn at 160 x 120 and turned.
    std::vector<std::uint8_t> px(40 * 30 * 4, 255);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>((y * 40 + x) * 4)];
            p[1] = static_cast<std::uint8_t>(x * 6);
            p[2] = static_cast<std::uint8_t>(y * 8);
        }
    }
    WritePng(rig.Path("gradient.png"), 40, 30, px);
    SpriteRenderer* sprite = Add("gradient.png", 25.0f);
    sprite->GetTransform().SetRotation(30.0f);
    auto afresh = Shoot();  // first seen: drawn as it comes
    EXPECT_EQ(Stats().CopyBytes, 0u);
    Shoot();  // the same again: copied once, drawn from the copy
    EXPECT_GT(Stats().CopyBytes, 0u) << "the copy is held";
    auto copied = Shoot();
    EXPECT_LT(Differing(*afresh, *copied), 50) << "the copy looks as the picture drawn afresh";

    sprite->GetTransform().SetRotation(75.0f);
    auto turned = Shoot();
    EXPECT_GT(Differing(*copied, *turned), 2000) << "a turn shows at once, not the old copy";
    Shoot();
    EXPECT_LT(Differing(*turned, *Shoot()), 50);

    sprite->SetVisible(false);
    Shoot();
    EXPECT_EQ(Stats().CopyBytes, 0u) << "a copy goes once its picture is not drawn";
}

// A thin soft-edged ring and a disc fading to nothing, the shapes of the merge effect.
void WriteRoundPictures(const SdlTest::Rig& rig) {
    auto write = [&](const char* name, int side, auto alphaAt) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(side * side * 4), 0);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(side) / 2,
                                           static_cast<float>(y) + 0.5f - static_cast<float>(side) / 2);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * side + x) * 4)];
                p[0] = 255;
                p[1] = static_cast<std::uint8_t>(
                    255 - x * 255 / side);  // a gradient shows a part drawn from the wrong place
                p[2] = static_cast<std::uint8_t>(y * 255 / side);
                p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alphaAt(d), 0.0f, 1.0f) * 255.0f));
            }
        }
        EXPECT_TRUE(WritePng(rig.Path(name), side, side, px));
    };
    write("ring.png", 192, [](float d) { return 4.0f - std::abs(d - 84.0f); });
    write("disc.png", 96, [](float d) { return (1.0f - d / 46.0f) * (1.0f - d / 46.0f); });
}

// The same rings and discs, at places and sizes that fall between pixels, flipped,
// tinted, clipped by the screen's edge, drawn with and without the covers.
struct RoundScene {
    explicit RoundScene(bool covers) : rig(320, 240, false, covers) {
        WriteRoundPictures(rig);
        Context& c = *rig.context;
        c.CreateGameObject("Camera")->AddComponent<Camera>(
            CameraDef{.OrthographicSize = 1.2f, .ClearColor = {0.1f, 0.15f, 0.3f, 1.0f}});
        const struct {
            const char* png;
            Vector3 at;
            float scale;
            bool flipX;
            float alpha;
        } pictures[] = {
            {"ring.png", {-0.93f, 0.37f, 0}, 0.69f, false, 1.0f},
            {"ring.png", {0.41f, -0.22f, 0}, 1.31f, true, 0.8f},
            {"ring.png", {1.47f, 1.03f, 0}, 0.36f, false, 1.0f},
            {"disc.png", {-0.2f, -0.6f, 0}, 1.93f, false, 0.55f},
            {"disc.png", {1.0f, 0.1f, 0}, 3.3f, true, 0.3f},
            {"ring.png", {-1.55f, -1.1f, 0}, 0.95f, false, 1.0f},
        };
        int order = 0;
        for (const auto& p : pictures) {
            GameObject* obj = c.CreateGameObject(p.png);
            obj->GetTransform().SetPosition(p.at);
            obj->GetTransform().SetLocalScale({p.scale, p.scale, 1.0f});
            auto* r = obj->AddComponent<SpriteRenderer>(LoadSprite(c, p.png, {.PixelsPerUnit = 100}));
            r->SetSortingOrder(order++);
            r->SetFlipX(p.flipX);
            r->SetColor({1, 1, 1, p.alpha});
        }
        c.RunFrame();
        EXPECT_TRUE(rig.platform->SaveScreenshot(rig.Path("shot.png")));
        shot = std::make_unique<Picture>(rig.Path("shot.png"));
        stats = rig.platform->LastDrawStats();
    }
    SdlTest::Rig rig;
    std::unique_ptr<Picture> shot;
    DrawStats stats;
};

// Parts are drawn only where the renderer joins them without seams: a hardware
// renderer (run this with NF_SDL_TEST_WINDOW=1 under a display), not SDL's
// software one, which puts each part on whole pixels.
TEST(SdlDrawCovers, RingsAndDiscsDrawnByTheirPartsLookAsDrawnWhole) {
    const RoundScene parts(true);
    const RoundScene whole(false);
    ASSERT_TRUE(parts.shot->Loaded() && whole.shot->Loaded());
    int differing = 0;
    int shown = 0;  // pixels the pictures changed: they were drawn
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            shown += !Near(whole.shot->At(x, y), whole.shot->At(0, 239), 2);
            if (Near(parts.shot->At(x, y), whole.shot->At(x, y), 1)) continue;
            if (++differing <= 5) {
                ADD_FAILURE() << "at " << x << ", " << y << ": " << parts.shot->At(x, y)
                              << " drawn by parts, " << whole.shot->At(x, y) << " whole";
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shown, 20000);
    const double spared = 1.0 - (parts.stats.PixelsWritten - kScreen) / (whole.stats.PixelsWritten - kScreen);
    if (parts.rig.platform->SoftwareRenderer()) {
        EXPECT_EQ(spared, 0.0);
    } else {
        // A ring's clear middle and a disc's corners are left out.
        EXPECT_GT(spared, 0.25);
    }
}

// A screen-wide background a fraction of a pixel narrower than the screen (as a
// 16:9 picture in a letterbox of odd size is), drawn around a panel over it: its
// parts must reach its edges without the whole picture being lost.
TEST(SdlDrawCovers, ABackgroundScaledAFractionUnderTheScreenWidthStillShowsAroundAPanel) {
    SdlTest::Rig rig(320, 240);
    Context& c = *rig.context;
    RenderTest::WriteSolidPng(rig.folder.Path(), "back.png", 640, 480, 255, 255, 255);
    RenderTest::WriteSolidPng(rig.folder.Path(), "panel.png", 32, 32, 255, 0, 0);
    c.CreateGameObject("Camera")->AddComponent<Camera>(
        CameraDef{.OrthographicSize = 1.2f, .ClearColor = {0.2f, 0.4f, 0.6f, 1.0f}});
    GameObject* back = c.CreateGameObject("Back");
    back->AddComponent<SpriteRenderer>(LoadSprite(c, "back.png", {.PixelsPerUnit = 200}));
    GameObject* panel = c.CreateGameObject("Panel");
    panel->GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});  // 128 x 128 pixels in the middle
    panel->AddComponent<SpriteRenderer>(LoadSprite(c, "panel.png", {.PixelsPerUnit = 100}))
        ->SetSortingOrder(1);
    // Widths from 319.05 to 319.95 pixels: several of them end a part past the
    // texture's edge by a rounding error.
    for (int i = 1; i < 20; ++i) {
        const float width = 319.0f + 0.05f * static_cast<float>(i);
        back->GetTransform().SetLocalScale({width / 320.0f, 1.0f, 1.0f});
        c.RunFrame();
        ASSERT_TRUE(rig.platform->SaveScreenshot(rig.Path("shot.png")));
        const Picture shot(rig.Path("shot.png"));
        ASSERT_TRUE(shot.Loaded());
        EXPECT_EQ(shot.At(160, 120), kRed) << width;
        EXPECT_EQ(shot.At(20, 20), kWhite) << "the background, " << width << " pixels wide";
        EXPECT_EQ(shot.At(300, 220), kWhite) << "the background, " << width << " pixels wide";
    }
}

}  // namespace

namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// The opacity written beside a picture is taken as it stands when it was made for
// that very file; a picture replaced since, or a damaged side file, is analysed.
TEST_F(SdlDrawCost, TheOpacitySideFileIsUsedOnlyForThePictureItWasMadeFor) {
    const std::vector<std::uint8_t> framed = FileBytes(rig.Path("framed.png"));
    ASSERT_FALSE(framed.empty());
    // A side file that says the whole 50 x 50 shows, so its use can be seen.
    PictureOpacity whole;
    whole.Width = whole.Height = 50;
    whole.Content = {0, 0, 50, 50};
    const std::string forFramed =
        OpacityFileText(whole, framed.size(), FileFingerprint(framed.data(), framed.size()));
    struct Case {
        const char* name;
        std::string side;  // empty: none
        double pictureShows;
    };
    std::string otherBytes = forFramed;
    otherBytes.replace(otherBytes.find("file "), 5, "file 1");  // another file size
    for (const Case& c : {Case{"none.png", "", 60.0 * 60.0}, Case{"made.png", forFramed, 100.0 * 100.0},
                          Case{"replaced.png", otherBytes, 60.0 * 60.0},
                          Case{"damaged.png", forFramed.substr(0, forFramed.size() / 2), 60.0 * 60.0},
                          Case{"junk.png", "content 0 0 50 50\n", 60.0 * 60.0}}) {
        std::ofstream(rig.Path(c.name), std::ios::binary)
            .write(reinterpret_cast<const char*>(framed.data()), static_cast<std::streamsize>(framed.size()));
        if (!c.side.empty()) WriteText(rig.Path(std::string(c.name) + ".opacity"), c.side);
        SpriteRenderer* r = Add(c.name, 50.0f);
        ctx().RunFrame();
        EXPECT_DOUBLE_EQ(Stats().PixelsWritten, kScreen + c.pictureShows) << c.name;
        r->SetEnabled(false);
    }
}

// What the asset generator writes for a picture is what loading it would find.
TEST(PictureOpacityFile, ReadsBackWhatWasWrittenAndRefusesOtherPictures) {
    std::vector<std::uint8_t> rgba(40 * 30 * 4, 0);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int dx = x - 20;
            const int dy = y - 15;
            const int d2 = dx * dx + dy * dy;
            rgba[static_cast<std::size_t>((y * 40 + x) * 4 + 3)] = d2 < 100 ? 255 : d2 < 196 ? 128 : 0;
        }
    }
    const PictureOpacity made = AnalyseOpacity(rgba.data() + 3, 40, 30, 4, 40 * 4);
    EXPECT_EQ(made.Content, (PixelRect{7, 2, 27, 27}));
    EXPECT_GT(made.Solid.w, 0) << "the middle is opaque";
    const std::string text = OpacityFileText(made, 1234, 0xfedcba9876543210ull);
    PictureOpacity read;
    ASSERT_TRUE(ReadOpacityFile(text, 1234, 0xfedcba9876543210ull, 40, 30, read));
    EXPECT_EQ(read, made);
    struct Refused {
        std::size_t size;
        std::uint64_t fingerprint;
        int w, h;
    };
    for (const Refused& r : {Refused{1235, 0xfedcba9876543210ull, 40, 30}, Refused{1234, 1, 40, 30},
                             Refused{1234, 0xfedcba9876543210ull, 41, 30}}) {
        EXPECT_FALSE(ReadOpacityFile(text, r.size, r.fingerprint, r.w, r.h, read));
    }
    std::string outside = text;
    outside.replace(outside.find("content 7"), 9, "content 70");
    EXPECT_FALSE(ReadOpacityFile(outside, 1234, 0xfedcba9876543210ull, 40, 30, read))
        << "a box off the picture";
    EXPECT_FALSE(ReadOpacityFile(text + "part 0 0 1 1\n", 1234, 0xfedcba9876543210ull, 40, 30, read));
}
