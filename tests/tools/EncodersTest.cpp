#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Deflate.h"
#include "Png.h"
#include "Rng.h"
#include "Wav.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Context.h"
#include "tools/Decode.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Checksums, MatchTheirPublishedCheckValues) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("")), 0u);
    EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(Adler32(Bytes("")), 1u);
    // Long input: the running sums must be reduced before they overflow.
    const std::vector<std::uint8_t> ones(1 << 20, 0xFF);
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t v : ones)
        a = (a + v) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(Adler32(ones), (b << 16) | a);
}

struct DeflateCase {
    const char* Name;
    std::vector<std::uint8_t> Data;
};

std::vector<DeflateCase> DeflateCases() {
    Rng rng(5);
    std::vector<std::uint8_t> noise(70000), text, mixed, rgba;
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(rng.Next());
    const std::string words = "the quick brown egg rolls into the warm nest and the nest holds the egg ";
    while (text.size() < 200000)
        text.insert(text.end(), words.begin(), words.end());
    // Long enough for several blocks, with runs, repeats far apart and noise.
    for (int i = 0; i < 400000; ++i) {
        const int phase = (i / 5000) % 4;
        mixed.push_back(phase == 0   ? 0
                        : phase == 1 ? static_cast<std::uint8_t>(i % 251)
                        : phase == 2 ? static_cast<std::uint8_t>(rng.Next())
                                     : text[i % text.size()]);
    }
    for (int i = 0; i < 64 * 64; ++i)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i % 64 * 4), static_cast<std::uint8_t>(i / 64 * 4), 128, 255});
    return {{"empty", {}},
            {"one byte", {42}},
            {"short", Bytes("abcabcabcabc")},
            {"zeros", std::vector<std::uint8_t>(300000, 0)},
            {"noise", noise},
            {"text", text},
            {"mixed blocks", mixed},
            {"pixels", rgba}};
}

TEST(Deflate, EveryEffortRoundTripsThroughAnIndependentInflater) {
    for (const DeflateCase& c : DeflateCases()) {
        for (const int effort : {0, 1, 6, 9}) {
            const std::vector<std::uint8_t> z = ZlibCompress(c.Data, effort);
            const auto back = TestDecode::Unzlib(z);
            ASSERT_TRUE(back.has_value()) << c.Name << " at effort " << effort << " does not decode";
            EXPECT_EQ(*back, c.Data) << c.Name << " at effort " << effort;
        }
    }
}

TEST(Deflate, CompressesRepetitiveDataAndNeverBlowsUpNoise) {
    for (const DeflateCase& c : DeflateCases()) {
        const std::size_t size = ZlibCompress(c.Data, 6).size();
        // Stored blocks bound the worst case: a few header bytes per block plus the wrapper.
        EXPECT_LE(size, c.Data.size() + 5 * (c.Data.size() / 16384 + 1) + 6) << c.Name;
        if (std::string(c.Name) == "zeros" || std::string(c.Name) == "text") {
            EXPECT_LT(size * 50, c.Data.size()) << c.Name << " compressed to " << size;
        }
    }
}

Image TestImage(int w, int h) {
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    Rng rng(9);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.Rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Gradients, a flat patch and noise, so every row filter gets chosen somewhere.
            const bool flat = x < w / 3;
            p[0] = flat ? 200 : static_cast<std::uint8_t>(x * 3);
            p[1] = flat ? 100 : static_cast<std::uint8_t>(y * 5 + x);
            p[2] = x > 2 * w / 3 ? static_cast<std::uint8_t>(rng.Next())
                                 : static_cast<std::uint8_t>((x * y) & 0xFF);
            p[3] = static_cast<std::uint8_t>(y < h / 2 ? 255 : x * 2);
        }
    }
    return img;
}

TEST(PngWriter, DecodesBackToTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 7}, {97, 61}, {256, 40}}) {
        const Image img = TestImage(w, h);
        for (const int effort : {0, 6}) {
            const auto png = TestDecode::DecodePng(EncodePng(img, effort));
            ASSERT_TRUE(png.has_value()) << w << "x" << h << " effort " << effort;
            EXPECT_EQ(png->Width, w);
            EXPECT_EQ(png->Height, h);
            EXPECT_EQ(png->Rgba, img.Rgba) << w << "x" << h << " effort " << effort;
        }
    }
}

// A picture made smaller than its design size: the file says by how much, the
// engine reads it, and a sprite of it is as large in the world as the design.
TEST(PngWriter, AShrunkPictureKeepsItsDesignSizeInTheGame) {
    Image design{64, 48, std::vector<std::uint8_t>(64 * 48 * 4)};
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &design.Rgba[(y * 64 + x) * 4];
            const bool inside = x >= 8 && x < 56;  // opaque red, clear at the sides
            p[0] = 200, p[1] = 10, p[2] = 10, p[3] = inside ? 255 : 0;
        }
    }
    const Image small = Shrink(design, 32, 24);
    ASSERT_EQ(small.Width, 32);
    ASSERT_EQ(small.Height, 24);
    const std::uint8_t* middle = &small.Rgba[(12 * 32 + 16) * 4];
    EXPECT_EQ(middle[0], 200);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(small.Rgba[(12 * 32 + 1) * 4 + 3], 0);  // the clear sides stay clear
    const auto png = EncodePng(small, 6, 0.5f);
    ASSERT_EQ(TestDecode::DecodePng(png)->Rgba, small.Rgba);  // other readers skip the note

    const auto dir = std::filesystem::temp_directory_path() / ("nf_scale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    std::ofstream(dir / "sprites" / "p.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto size = Engine::ReadPngSize((dir / "sprites" / "p.png").string());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 32);
    EXPECT_FLOAT_EQ(size->Scale, 0.5f);
    Engine::HeadlessPlatform platform;
    Engine::Context context(platform);
    context.GetResources().SetAssetRoot(dir.string());
    const Engine::Sprite* whole = Engine::LoadSprite(context, "sprites/p.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->WorldSize().x, 0.64f);  // 64 design pixels at 100 a unit
    EXPECT_FLOAT_EQ(whole->WorldSize().y, 0.48f);
    // A part asked in design pixels is that part of the smaller texture.
    const Engine::Sprite* part = Engine::LoadSprite(context, "sprites/p.png", {.Source = {8, 0, 48, 48}});
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->Source.x, 4.0f);
    EXPECT_FLOAT_EQ(part->Source.width, 24.0f);
    EXPECT_FLOAT_EQ(part->WorldSize().x, 0.48f);
    std::filesystem::remove_all(dir);
}

TEST(PngWriter, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    EXPECT_TRUE(EncodePng(Image{2, 2, std::vector<std::uint8_t>(15)}).empty());
    EXPECT_TRUE(EncodePng(Image{0, 4, {}}).empty());
    EXPECT_TRUE(EncodePng(Image{-1, 1, std::vector<std::uint8_t>(4)}).empty());
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

TEST(WavWriter, WritesA16BitMonoPcmHeaderAndClampedSamples) {
    const std::vector<float> samples = {
        0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()};
    const std::vector<std::uint8_t> wav = EncodeWav(samples, 22050);
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(Le(wav, 24, 4), 22050u);  // rate
    EXPECT_EQ(Le(wav, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(Le(wav, 40, 4), samples.size() * 2);
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767, 0};
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(Le(wav, 44 + i * 2, 2)), expected[i]) << "sample " << i;
}

}  // namespace
}  // namespace Tovarin::Nestfall::AssetGen
