/*
 * Checks that colour reduction respects the palette size without visibly harming a picture.
 * Synthetic pictures with far more than 256 colours go through ReduceColours directly, or through
 * ReduceForPalette, which decides by path and flag whether to reduce. Results are judged by
 * counting distinct RGBA values and comparing pixels with the input. The tests first assert that
 * the input really is above or below the limit, since otherwise the later checks would prove
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "Generator.h"
#include "Quantize.h"
#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Smooth colour gradients over thousands of colours: clear on the left, fading in
// through partial alpha, opaque on the right.
Image Gradient(int w, int h) {
    // Needs w of at least 4 and h of at least 2, or the divisions below hit zero.
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.Rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.05 + y * 0.03));
            // The middle band stays strictly between clear and opaque: at w = 240 it runs from 1
            // at x = 60 to 249 at x = 119. The tests depend on these three distinct kinds of
            // pixel.
            p[3] = x < w / 4   ? 0
                   : x < w / 2 ? static_cast<std::uint8_t>(1 + (x - w / 4) * 253 / (w / 4))
                               : 255;
        }
    }
    return img;
}

std::set<std::uint32_t> Colours(const Image& img) {
    std::set<std::uint32_t> out;
    // Alpha is part of the key, so clear pixels with different hidden colours count as different.
    // Red is widened first because shifting it by 24 as a signed int could overflow.
    for (std::size_t i = 0; i < img.Rgba.size(); i += 4)
        out.insert((std::uint32_t{img.Rgba[i]} << 24) | (img.Rgba[i + 1] << 16) | (img.Rgba[i + 2] << 8) |
                   img.Rgba[i + 3]);
    return out;
}

TEST(ReduceColours, KeepsClearAndOpaquePixelsAndStaysCloseToTheColours) {
    const Image in = Gradient(240, 160);
    ASSERT_GT(Colours(in).size(), 256u);
    const Image out = ReduceColours(in, 256);
    ASSERT_EQ(out.Rgba.size(), in.Rgba.size());
    EXPECT_LE(Colours(out).size(), 256u);
    EXPECT_EQ(ReduceColours(in, 256).Rgba, out.Rgba) << "the same picture gives the same result";
    double error = 0;
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < in.Rgba.size(); i += 4) {
        const std::uint8_t a = in.Rgba[i + 3], b = out.Rgba[i + 3];
        ASSERT_EQ(a == 0, b == 0) << "pixel " << i / 4 << " changed from or to clear";
        ASSERT_EQ(a == 255, b == 255) << "pixel " << i / 4 << " changed from or to opaque";
        // Only opaque pixels enter the error, so colour differences that transparency hides do not
        // distort it.
        if (a != 255) continue;
        ++opaque;
        for (int c = 0; c < 3; ++c)
            error += std::pow(in.Rgba[i + c] - out.Rgba[i + c], 2);
    }
    // The mean squared error is taken per channel, hence the 3. The 27 dB limit below equals a
    // mean square of about 130, or roughly 11 levels of typical error.
    const double psnr = 10 * std::log10(255.0 * 255.0 / (error / (3.0 * static_cast<double>(opaque))));
    // A gradient through the whole colour cube is the hard case; the game's
    // pictures come out at 37 dB and above.
    EXPECT_GT(psnr, 27.0) << "peak signal to noise of the opaque part, dB";
}

TEST(ReduceColours, LeavesAPictureThatFitsAsItIsAndHonoursSmallPalettes) {
    Image few = Gradient(64, 64);
    // Masking alpha too leaves at most 4 * 4 * 4 * 4 = 256 colours, which just fits the palette.
    for (std::size_t i = 0; i < few.Rgba.size(); ++i)
        few.Rgba[i] = static_cast<std::uint8_t>(few.Rgba[i] & 0xC0);  // 4 levels a channel
    ASSERT_LE(Colours(few).size(), 256u);
    EXPECT_EQ(ReduceColours(few, 256).Rgba, few.Rgba);
    EXPECT_LE(Colours(ReduceColours(Gradient(64, 64), 8)).size(), 8u);
    // Fewer entries than kinds of pixel: each kind keeps one.
    const Image two = ReduceColours(Gradient(64, 64), 2);
    EXPECT_EQ(Colours(two).size(), 3u);
}

// Flat areas with a little grain: thousands of colours that a palette packs far smaller.
Image Grainy(int w, int h) {
    Image img = Gradient(w, h);
    Rng rng(3);
    for (std::size_t i = 0; i < img.Rgba.size(); i += 4) {
        const std::size_t x = i / 4 % static_cast<std::size_t>(w);
        // The largest sum at w = 200 is 160 + 60 + 2 = 222; a wider picture could pass 255 and
        // wrap.
        for (int c = 0; c < 3; ++c)
            img.Rgba[i + c] = static_cast<std::uint8_t>((x / 40) * 40 + c * 30 + rng.Next() % 3);
    }
    return img;
}

TEST(ReduceColours, OnlyTheGamesPicturesAndOnlyWhenAsked) {
    const Image in = Grainy(200, 120);
    ASSERT_GT(Colours(in).size(), 256u);
    for (const auto& [path, palette, reduced] : {std::tuple{"sprites/a.png", true, true},
                                                 {"sprites/a.png", false, false},
                                                 {"icons/a.png", true, false}}) {
        // ReduceForPalette changes its argument in place, so each case starts from a fresh copy of
        // the input.
        AssetContent content = Picture{in, std::nullopt};
        ReduceForPalette(path, content, palette);
        EXPECT_EQ(Colours(std::get<Picture>(content).Pixels).size() <= 256, reduced)
            << path << " " << palette;
    }
}

}  // namespace
}  // namespace Tovarin::Nestfall::AssetGen
