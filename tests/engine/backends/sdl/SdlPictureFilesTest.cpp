// The pictures the asset generator writes, read the way the SDL back end reads a
// texture (SDL_image, then converted to ARGB8888): every colour type it picks must
// come back pixel for pixel, the colour under clear pixels included, since linear
// filtering blends it into the edges.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Png.h"

namespace {

using Tovarin::Nestfall::AssetGen::EncodePng;
using Tovarin::Nestfall::AssetGen::Image;

// `colours` colours in a pattern; alpha 0, 128 and 255 unless `opaque`.
Image Pattern(int colours, bool grey, bool opaque) {
    Image img{37, 23, std::vector<std::uint8_t>(37 * 23 * 4)};
    for (int y = 0; y < img.Height; ++y) {
        for (int x = 0; x < img.Width; ++x) {
            const int k = (x / 2 + y * 5 + x * y / 7) % colours;
            const auto v = static_cast<std::uint8_t>(k * 255 / (colours - 1));
            std::uint8_t* p = &img.Rgba[static_cast<std::size_t>(y * img.Width + x) * 4];
            p[0] = v;
            p[1] = grey ? v : static_cast<std::uint8_t>(255 - v);
            p[2] = grey ? v : static_cast<std::uint8_t>(k * 53);
            p[3] = opaque ? 255 : static_cast<std::uint8_t>(k % 3 == 0 ? 0 : k % 3 == 1 ? 128 : 255);
        }
    }
    return img;
}

std::vector<std::uint8_t> ReadBack(const std::vector<std::uint8_t>& file, std::string& error) {
    SDL_RWops* io = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* loaded = IMG_Load_RW(io, 1);
    if (loaded == nullptr) {
        error = IMG_GetError();
        return {};
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t v = 0;
            std::memcpy(&v, row + x * 4, 4);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                     static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24)});
        }
    }
    SDL_FreeSurface(argb);
    return rgba;
}

TEST(SdlPictureFiles, EveryColourTypeTheGeneratorWritesLoadsPixelForPixel) {
    struct Case {
        const char* Name;
        Image Picture;
    };
    const Case cases[] = {
        {"palette of two, one clear", Pattern(2, false, false)},
        {"palette of three with alpha", Pattern(3, false, false)},
        // One clear entry and the rest opaque: SDL_image reads this as a colour key.
        {"palette, one clear entry",
         [] {
             Image img = Pattern(5, false, true);
             for (std::size_t i = 0; i < img.Rgba.size(); i += 4)
                 img.Rgba[i + 3] = img.Rgba[i] == 0 ? 0 : 255;
             return img;
         }()},
        {"palette of sixteen with alpha", Pattern(16, false, false)},
        {"palette of 200, opaque", Pattern(200, false, true)},
        {"grey", Pattern(256, true, true)},
        {"grey with alpha", Pattern(256, true, false)},
        {"colour, opaque",
         [] {
             Image img = Pattern(256, false, true);
             img.Rgba[0] = 7;  // a 257th colour: no palette
             return img;
         }()},
        {"colour with alpha",
         [] {
             Image img = Pattern(256, false, false);
             img.Rgba[0] = 7;
             return img;
         }()},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::vector<std::uint8_t> back = ReadBack(EncodePng(c.Picture), error);
        ASSERT_FALSE(back.empty()) << c.Name << ": " << error;
        EXPECT_EQ(back, c.Picture.Rgba) << c.Name;
    }
}

}  // namespace
