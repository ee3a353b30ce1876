/*
 * Encodes pictures and sounds in memory, decodes them again with separate readers and compares the
 * result with the input. PNGs go through TestDecode, Ogg streams through libvorbisfile, and WAV
 * headers are read at fixed byte offsets. The shrunk picture and the Ogg clips are also written to
 * a temporary directory, so the engine's own file readers are held to the same sizes and lengths.
 * The pictures and sounds are computed from fixed formulas and a fixed seed, so a failure can be
 * repeated.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Ogg.h"
#include "Png.h"
#include "Rng.h"
#include "Wav.h"
#include "engine/audio/ClipFile.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Context.h"
#include "tools/Decode.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// DecodePng uses this same Crc32 to check chunks, so it needs a reference from outside: 0xCBF43926
// is the well-known CRC-32 of the digits 1 to 9.
TEST(Checksums, MatchTheirPublishedCheckValues) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("")), 0u);
    EXPECT_EQ(Crc32(Bytes("56789"), Crc32(Bytes("1234"))), 0xCBF43926u) << "a running sum continues";
}

Image TestImage(int w, int h) {
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    // The fixed seed gives the same noise on each call. Numbers are drawn only for the right
    // third, so the noise also depends on the picture's size.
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
            // In the lower half alpha starts at 0 on the left while colour is still set, so
            // comparing whole pixels also demands that colour under clear pixels survives.
            p[3] = static_cast<std::uint8_t>(y < h / 2 ? 255 : x * 2);
        }
    }
    return img;
}

TEST(PngWriter, DecodesBackToTheSamePixels) {
    // From a single pixel, through odd sizes, to rows of 1024 bytes. Both effort values must give
    // the same pixels; only the file may differ.
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 7}, {97, 61}, {256, 40}}) {
        const Image img = TestImage(w, h);
        for (const int effort : {0, 9}) {
            const auto png = TestDecode::DecodePng(EncodePng(img, effort));
            ASSERT_TRUE(png.has_value()) << w << "x" << h << " effort " << effort;
            EXPECT_EQ(png->Width, w);
            EXPECT_EQ(png->Height, h);
            EXPECT_EQ(png->Rgba, img.Rgba) << w << "x" << h << " effort " << effort;
        }
    }
}

// `colours` distinct colours in stripes and blocks; `grey` and `opaque` say what
// the colours may be.
Image Patterned(int w, int h, int colours, bool grey, bool opaque) {
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Gives a colour number from 0 to colours - 1: x = 4, y = 1 makes 1 + 7 + 0 = 8, which
            // is colour 0 of 4.
            const int k = (x / 3 + y * 7 + (x * y) / 11) % colours;
            // Spreads the numbers over the full range: four colours give 0, 85, 170 and 255. Up to
            // 256 colours each number keeps its own value, so colours stay distinct. The max
            // avoids dividing by zero for a single colour.
            const auto v = static_cast<std::uint8_t>(k * 255 / std::max(colours - 1, 1));
            std::uint8_t* p = &img.Rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = v;
            p[1] = grey ? v : static_cast<std::uint8_t>(255 - v);
            p[2] = grey ? v : static_cast<std::uint8_t>(k * 37);
            // Alpha takes just three values, 0, 128 and 255; the 257-colour check further down
            // depends on that.
            p[3] = opaque ? 255 : static_cast<std::uint8_t>(k % 3 == 0 ? 0 : k % 3 == 1 ? 128 : 255);
        }
    }
    return img;
}

// Each picture gets the smallest layout that keeps every pixel, and reads back the same.
TEST(PngWriter, PicksTheColourTypeThatKeepsEveryPixel) {
    struct Case {
        const char* Name;
        Image Picture;
        int Type;         // PNG colour type
        int Depth;        // bits a sample
        int OrType = -1;  // a second type that may be as small
    };
    const Case cases[] = {
        {"two colours, one clear", Patterned(33, 9, 2, false, false), 3, 1},
        {"four colours", Patterned(50, 20, 4, false, true), 3, 2},
        {"sixteen colours with alpha", Patterned(17, 30, 16, false, false), 3, 4},
        {"256 colours", Patterned(300, 40, 256, false, false), 3, 8, 6},  // a palette if it is smaller
        {"smooth opaque colour",
         [] {
             Image img = TestImage(120, 90);
             // Starts at the alpha byte and steps by pixel, so only alpha changes. With the
             // picture opaque, dropping the alpha channel loses nothing.
             for (std::size_t i = 3; i < img.Rgba.size(); i += 4)
                 img.Rgba[i] = 255;
             return img;
         }(),
         2, 8},
        {"smooth grey",
         [] {
             Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
             // 7 and 251 share no factor, so the 4096 pixels run through 251 grey levels. That is
             // too many for 4 bits but few enough for a palette. Alpha keeps the 255 it was filled
             // with.
             for (int i = 0; i < 64 * 64; ++i)
                 img.Rgba[i * 4] = img.Rgba[i * 4 + 1] = img.Rgba[i * 4 + 2] =
                     static_cast<std::uint8_t>(i * 7 % 251);
             return img;
         }(),
         0, 8, 3},  // any grey picture also fits a palette
        {"grey with alpha",
         [] {
             Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
             for (int i = 0; i < 64 * 64; ++i) {
                 img.Rgba[i * 4] = img.Rgba[i * 4 + 1] = img.Rgba[i * 4 + 2] =
                     static_cast<std::uint8_t>(i % 253);
                 // 253 and 241 share no factor, so a grey and alpha pair would repeat only after
                 // 60973 pixels. The 4096 here are all different, which rules a palette out.
                 img.Rgba[i * 4 + 3] = static_cast<std::uint8_t>(i % 241);
             }
             return img;
         }(),
         4, 8},
        {"many colours with alpha", TestImage(97, 61), 6, 8},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> file = EncodePng(c.Picture);
        int type = -1, depth = -1;
        const auto png = TestDecode::DecodePng(file, &type, &depth);
        ASSERT_TRUE(png.has_value()) << c.Name;
        // OrType stays -1 where one layout alone is accepted; a decoded file reports a type of 0
        // or more, so -1 cannot match. Depth is compared only for the first type, as the second
        // may use another.
        EXPECT_TRUE(type == c.Type || type == c.OrType) << c.Name << ": colour type " << type;
        if (type == c.Type) {
            EXPECT_EQ(depth, c.Depth) << c.Name;
        }
        EXPECT_EQ(png->Rgba, c.Picture.Rgba) << c.Name;
    }
    // One colour more than a palette holds stays truecolour, with every value kept.
    Image many = Patterned(300, 40, 256, false, false);
    // Alpha 4 does not occur in Patterned, so this colour is new. The one it replaces is still
    // there in the next pixel, so the total does go up by one.
    many.Rgba[0] = 1, many.Rgba[1] = 2, many.Rgba[2] = 3, many.Rgba[3] = 4;
    int type = -1, depth = -1;
    const auto png = TestDecode::DecodePng(EncodePng(many), &type, &depth);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(type, 6);
    EXPECT_EQ(png->Rgba, many.Rgba);
}

// A picture made smaller than its design size: the file says by how much, the
// engine reads it, and a sprite of it is as large in the world as the design.
TEST(PngWriter, AShrunkPictureKeepsItsDesignSizeInTheGame) {
    Image design{64, 48, std::vector<std::uint8_t>(64 * 48 * 4)};
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &design.Rgba[(y * 64 + x) * 4];
            // The edges at 8 and 56 are even, so at half size they fall on whole pixels, 4 and 28.
            // The clear sides have the same red as the middle; only alpha tells them apart.
            const bool inside = x >= 8 && x < 56;  // opaque red, clear at the sides
            p[0] = 200, p[1] = 10, p[2] = 10, p[3] = inside ? 255 : 0;
        }
    }
    const Image small = Shrink(design, 32, 24);
    ASSERT_EQ(small.Width, 32);
    ASSERT_EQ(small.Height, 24);
    // The centre of the small picture, far from either edge, so neither colour nor alpha should
    // have changed.
    const std::uint8_t* middle = &small.Rgba[(12 * 32 + 16) * 4];
    EXPECT_EQ(middle[0], 200);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(small.Rgba[(12 * 32 + 1) * 4 + 3], 0);  // the clear sides stay clear
    // The last argument is the shrunk size over the design size, 32 / 64.
    const auto png = EncodePng(small, 6, 0.5f);
    ASSERT_EQ(TestDecode::DecodePng(png)->Rgba, small.Rgba);  // other readers skip the note

    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("nf_scale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the engine opens the file.
    std::ofstream(dir / "sprites" / "p.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto size = Engine::ReadPngSize((dir / "sprites" / "p.png").string());
    ASSERT_TRUE(size.has_value());
    // Width is reported in pixels of the file, not of the design; Scale is what leads back from 32
    // to 64.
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

// An empty result is how the writer refuses. The cases are one byte short of the 16 needed, a zero
// width, and a negative width whose byte count would fit a single pixel.
TEST(PngWriter, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    EXPECT_TRUE(EncodePng(Image{2, 2, std::vector<std::uint8_t>(15)}).empty());
    EXPECT_TRUE(EncodePng(Image{0, 4, {}}).empty());
    EXPECT_TRUE(EncodePng(Image{-1, 1, std::vector<std::uint8_t>(4)}).empty());
}

// Reads a little-endian number of up to four bytes: 0x22, 0x56 gives 0x5622, which is 22050. The
// caller must make sure that at + bytes stays inside the buffer.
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
    // A 44-byte header and two bytes a sample, 58 bytes here. This has to be an ASSERT, because
    // the reads below use fixed offsets and would leave a shorter buffer.
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and the size field, hence 8 less than the file.
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(Le(wav, 24, 4), 22050u);  // rate
    EXPECT_EQ(Le(wav, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(Le(wav, 40, 4), samples.size() * 2);
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 comes to 16383.5
    // and rounds up to 16384; 2 and -3 are clamped to full scale, and NaN becomes silence.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767, 0};
    // Le returns an unsigned value; the cast to 16 bits brings the sign back, so 0x8001 reads as
    // -32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(Le(wav, 44 + i * 2, 2)), expected[i]) << "sample " << i;
}

// The decoded stream through libvorbisfile, as SDL_mixer reads it on the desktop.
struct DecodedOgg {
    int Rate = 0, Channels = 0;
    std::vector<float> Samples;
};

// Feeds the bytes to libvorbisfile from memory. Returns nullopt if the stream does not open or if
// a read reports an error, so a damaged stream does not pass as a shorter sound.
std::optional<DecodedOgg> DecodeOgg(const std::vector<std::uint8_t>& file) {
    struct Reader {
        const std::vector<std::uint8_t>* Data;
        std::size_t At = 0;
    } reader{&file};
    // Only reading is supplied. The seek, tell and close callbacks stay null, so the library
    // treats the data as a stream read once from front to back.
    ov_callbacks io{};
    io.read_func = [](void* out, std::size_t size, std::size_t count, void* self) -> std::size_t {
        auto& r = *static_cast<Reader*>(self);
        // Asks for no more than is left; at the end n is 0, which the library takes as end of
        // file.
        const std::size_t n = std::min(size * count, r.Data->size() - r.At);
        std::memcpy(out, r.Data->data() + r.At, n);
        r.At += n;
        // Like fread, the result counts items, not bytes. The max guards against dividing by an
        // item size of 0.
        return n / std::max<std::size_t>(size, 1);
    };
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, io) != 0) return std::nullopt;
    DecodedOgg out;
    out.Rate = static_cast<int>(ov_info(&vf, -1)->rate);
    out.Channels = ov_info(&vf, -1)->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 1024, &section);
        // A negative count is an error or a gap in the data, 0 is the end, and a positive count is
        // samples per channel. The library must be cleared on each way out after a successful
        // open.
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        // The pcm buffers belong to the library and are reused by later reads, so the samples are
        // copied at once. Only the first channel is kept; the tests check Channels separately.
        out.Samples.insert(out.Samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

// A tune and a voice-like glide: back at full length, sample for sample, with the
// error far below the signal, and the game's own reader sees the same length.
TEST(OggWriter, DecodesBackToTheSameSoundAtFullLength) {
    // One and a half seconds, a short clip of 1000 samples, and a single sample, where an encoder
    // that works in blocks could easily return the wrong length.
    for (const auto& [rate, count] : {std::pair{44100, 66150}, {22050, 1000}, {44100, 1}}) {
        std::vector<float> samples(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            // The phase (220 + 200t)t makes the pitch rise as 220 + 400t, from 220 Hz to 820 Hz
            // over the long clip. The two parts add up to at most 0.7, so clamping plays no role
            // in the error measured below.
            samples[i] = static_cast<float>(0.5 * std::sin(2 * 3.14159265 * (220 + 200 * t) * t) +
                                            0.2 * std::sin(2 * 3.14159265 * 660 * t));
        }
        const std::vector<std::uint8_t> file = EncodeOgg(samples, rate);
        EXPECT_EQ(file, EncodeOgg(samples, rate)) << "the same input gives the same bytes";
        const auto back = DecodeOgg(file);
        ASSERT_TRUE(back.has_value()) << rate << " Hz, " << count << " samples";
        EXPECT_EQ(back->Rate, rate);
        EXPECT_EQ(back->Channels, 1);
        // Must stop the test on a mismatch, as the noise loop indexes both vectors together.
        ASSERT_EQ(back->Samples.size(), samples.size()) << rate << " Hz, " << count << " samples";
        // Only the long clip is held to quality and size; 1000 is not above the limit.
        if (count > 1000) {
            double signal = 0, noise = 0;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                signal += samples[i] * samples[i];
                noise += (samples[i] - back->Samples[i]) * (samples[i] - back->Samples[i]);
            }
            // 20 dB means the signal carries 100 times the energy of the error.
            EXPECT_GT(10 * std::log10(signal / noise), 20.0) << "signal to noise, dB";
            // 16-bit PCM would take two bytes a sample, so the file must stay under an eighth of
            // that: below 16538 bytes for 66150 samples.
            EXPECT_LT(file.size() * 8, samples.size() * 2) << "far smaller than 16-bit PCM";
        }

        const auto dir = std::filesystem::temp_directory_path() / ("nf_ogg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "s.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        Engine::ClipFileInfo info;
        std::string error;
        ASSERT_TRUE(Engine::ReadClipFileInfo((dir / "s.ogg").string(), info, &error)) << error;
        EXPECT_EQ(info.SampleRate, rate);
        // The tolerance is about four samples at 44100 Hz and two at 22050 Hz, so a length wrong
        // by a whole block would show.
        EXPECT_NEAR(info.LengthSeconds, static_cast<double>(count) / rate, 1e-4);
        std::filesystem::remove_all(dir);
    }
}

TEST(OggWriter, ClampsWildSamplesAndRefusesABadRate) {
    const std::vector<float> wild = {0.0f, 3.0f, -7.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
    const auto back = DecodeOgg(EncodeOgg(wild, 8000));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Samples.size(), wild.size());
    // The bound is 1.5 rather than 1 because a lossy codec can overshoot the clamped peaks a
    // little. Samples of 3 or -7 passed through unclamped, or a NaN spreading into its neighbours,
    // would still be caught.
    for (const float s : back->Samples)
        EXPECT_TRUE(std::isfinite(s) && std::abs(s) < 1.5f) << s;
    // A bad rate throws, unlike a bad picture, for which EncodePng returns an empty file.
    EXPECT_THROW(EncodeOgg(wild, 0), std::runtime_error);
}

}  // namespace
}  // namespace Tovarin::Nestfall::AssetGen
