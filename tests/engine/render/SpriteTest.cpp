/*
 * Follows a picture from file to sprite: PNG files are written and their sizes read back, sprites
 * are loaded, cut to the texture and cached by their settings, and a tween fades a renderer. Good
 * pictures come from WriteSolidPng, bad ones from WriteBytes with hand-made bytes. Tests of
 * refusals also check the reason, from the error string of ReadPngSize or from a LogCapture, which
 * has to exist before the load it watches.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/Png.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace {

using namespace Engine;
using RenderTest::WriteSolidPng;

// Binary mode keeps the line-end bytes in the PNG signature as they are. The temporary stream
// closes at the end of the statement, so the file is complete when the caller reads it, and an
// older file of that name is replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Png, WrittenFileReportsItsSize) {
    RenderTest::TempFolder dir("nf-png");
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {3, 7}, {200, 150}, {300, 300}};
    for (auto [w, h] : sizes) {
        const std::string path = dir.Path() + "/t.png";
        // The same file name is used for each size, so a size remembered from an earlier round
        // would show up as a mismatch.
        WriteSolidPng(dir.Path(), "t.png", w, h, 10, 20, 30);
        auto size = ReadPngSize(path);
        ASSERT_TRUE(size.has_value()) << w << "x" << h;
        EXPECT_EQ(size->width, w);
        EXPECT_EQ(size->height, h);
    }
}

TEST(Png, BadFilesGiveNoSizeAndSayWhy) {
    RenderTest::TempFolder dir("nf-png");
    const std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given because the bytes begin with zeros; without it the string would end at
    // the first one and be empty.
    const std::string ihdr13 = std::string("\0\0\0\x0dIHDR", 8);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // The cases get further through the header one after another. "truncated" has 16 bytes and
    // stops before the width, "wrong chunk" is long enough but names IDAT instead of IHDR, and the
    // last two have widths of 0 and 0x7f000000 with a height of 1.
    const std::vector<Case> cases = {
        {"empty", "", "too short"},
        {"text", "hello, this is not a picture at all", "not a PNG"},
        {"truncated", png + ihdr13, "too short"},
        {"wrong chunk", png + std::string("\0\0\0\x0dIDAT\0\0\0\x01\0\0\0\x01", 16), "damaged"},
        {"zero width", png + ihdr13 + std::string("\0\0\0\0\0\0\0\x01", 8), "out of range"},
        {"huge", png + ihdr13 + std::string("\x7f\0\0\0\0\0\0\x01", 8), "out of range"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Path() + "/bad.png";
        WriteBytes(path, c.bytes);
        std::string error;
        EXPECT_FALSE(ReadPngSize(path, &error).has_value()) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ReadPngSize(dir.Path() + "/none.png", &error).has_value());
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(Png, RefusesPixelsThatDoNotMatchTheSize) {
    RenderTest::TempFolder dir("nf-png");
    // 63 bytes, one short of the 64 that 4 x 4 RGBA pixels take.
    std::vector<std::uint8_t> pixels(4 * 4 * 4 - 1);
    EXPECT_FALSE(WritePng(dir.Path() + "/a.png", 4, 4, pixels));
    // An empty buffer does match a width of 0, so here the size itself has to be refused.
    EXPECT_FALSE(WritePng(dir.Path() + "/a.png", 0, 4, {}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/a.png"));
}

TEST(SpriteLoad, WholeTextureWithDefaults) {
    RenderTest::Scene s;
    WriteSolidPng(s.folder.Path(), "sprites/egg.png", 128, 64, 255, 255, 255);
    const Sprite* egg = LoadSprite(*s.context, "sprites/egg.png");
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->TextureWidth, 128);
    EXPECT_EQ(egg->TextureHeight, 64);
    EXPECT_EQ(egg->Source, (Rect{0, 0, 128, 64}));
    EXPECT_EQ(egg->Pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(egg->PixelsPerUnit, 100.0f);
    EXPECT_EQ(egg->WorldSize(), (Vector2{1.28f, 0.64f}));
    EXPECT_EQ(egg->Path, "sprites/egg.png");
    EXPECT_EQ(std::filesystem::path(egg->FilePath),
              std::filesystem::path(s.folder.Path()) / "sprites/egg.png");
}

TEST(SpriteLoad, CachedPerSettingsAndPerContext) {
    RenderTest::Scene s;
    WriteSolidPng(s.folder.Path(), "sheet.png", 256, 128, 1, 2, 3);
    const Sprite* whole = LoadSprite(*s.context, "sheet.png");
    EXPECT_EQ(LoadSprite(*s.context, "sheet.png"), whole);
    // 128 pixels at 64 per unit make the 2 x 2 world units checked below.
    const SpriteDef frameDef{.Source = {128, 0, 128, 128}, .Pivot = {0.5f, 0.0f}, .PixelsPerUnit = 64};
    const Sprite* frame = LoadSprite(*s.context, "sheet.png", frameDef);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame, whole);
    // An equal definition finds the cached sprite again, so the settings are part of the cache
    // key.
    EXPECT_EQ(LoadSprite(*s.context, "sheet.png", frameDef), frame);
    EXPECT_EQ(frame->Source, (Rect{128, 0, 128, 128}));
    EXPECT_EQ(frame->WorldSize(), (Vector2{2.0f, 2.0f}));

    // Another context has a cache of its own.
    HeadlessPlatform other;
    Context second(other);
    second.GetResources().SetAssetRoot(s.folder.Path());
    const Sprite* again = LoadSprite(second, "sheet.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, whole);
}

TEST(SpriteLoad, SourceOutsideTheTextureIsCut) {
    RenderTest::Scene s;
    WriteSolidPng(s.folder.Path(), "small.png", 64, 32, 1, 2, 3);
    LogCapture log;
    // The rectangle would reach x = 80 and y = 48 in a 64 x 32 texture, so 16 x 16 pixels of it
    // remain.
    const Sprite* sp = LoadSprite(*s.context, "small.png", {.Source = {48, 16, 32, 32}});
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->Source, (Rect{48, 16, 16, 16}));
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "small.png"));

    // World size is pixels divided by this value, so zero is replaced by the default of 100 and
    // reported.
    const Sprite* zeroPpu = LoadSprite(*s.context, "small.png", {.PixelsPerUnit = 0.0f});
    ASSERT_NE(zeroPpu, nullptr);
    EXPECT_FLOAT_EQ(zeroPpu->PixelsPerUnit, 100.0f);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "pixels per unit"));
}

TEST(SpriteLoad, MissingDamagedOrOutsideFilesGiveNullAndAnError) {
    RenderTest::Scene s;
    WriteBytes(s.folder.Path() + "/broken.png", "not a png");
    // In turn: no such file, not a PNG, a path climbing out of the asset folder, and an absolute
    // path. A new capture each round keeps the count of one error separate for each path.
    for (const char* path : {"missing.png", "broken.png", "../outside.png", "/etc/hostname"}) {
        LogCapture log;
        EXPECT_EQ(LoadSprite(*s.context, path), nullptr) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
    }
    // A picture too large for a texture is refused from its header, before decoding.
    const std::string side("\0\0\x3e\x80", 4);  // 16000
    // The file ends with the 13 bytes of header data and holds no pixels, so a message that gives
    // the size can only come from reading the header.
    WriteBytes(s.folder.Path() + "/huge.png",
               "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDR", 8) + side + side + std::string(5, '\0'));
    {
        LogCapture log;
        EXPECT_EQ(LoadSprite(*s.context, "huge.png"), nullptr);
        EXPECT_TRUE(
            log.HasContaining(LogLevel::Error, "huge.png not loaded: the picture is 16000 x 16000 pixels"));
        // The capture is still the same one, so the count covers both attempts: the second fails
        // too but adds no message.
        EXPECT_EQ(LoadSprite(*s.context, "huge.png"), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once";
    }
    // A file that appears later loads: failures are not cached.
    WriteSolidPng(s.folder.Path(), "missing.png", 8, 8, 1, 2, 3);
    EXPECT_NE(LoadSprite(*s.context, "missing.png"), nullptr);
}

TEST(SpriteRendererAlpha, TweenFadesIt) {
    RenderTest::Scene s;
    auto* sr = s.context->CreateGameObject("Egg")->AddComponent<SpriteRenderer>();
    sr->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // The 40 frames have to cover the whole half second, because the alpha is expected to have
    // arrived at 0. Red, green and blue must stay untouched.
    Tweens(*s.context).Fade(*sr, 0.0f, 0.5f);
    s.context->RunFrames(40);
    EXPECT_FLOAT_EQ(sr->Alpha(), 0.0f);
    EXPECT_EQ(sr->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

}  // namespace
