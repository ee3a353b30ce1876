#pragma once
// A finished picture: 8-bit straight-alpha RGBA, rows top to bottom.
#include <cstdint>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes
};

}  // namespace Tovarin::Nestfall::AssetGen
