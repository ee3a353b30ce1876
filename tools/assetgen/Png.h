#pragma once
// PNG encoding of 8-bit RGBA pictures, lossless: the smallest of the colour types
// that keep every pixel (palette, grey, no alpha), per-row adaptive filters, zlib.
#include <cstdint>
#include <span>
#include <vector>

#include "Image.h"

namespace Tovarin::Nestfall::AssetGen {

/// The whole file. `effort` is zlib's level (0 = stored blocks, 9 = smallest).
/// An empty or inconsistent image gives an empty result.
/// `scale` other than 1 is written as a "Nestfall scale" text chunk: texture pixels
/// per design pixel.
std::vector<std::uint8_t> EncodePng(const Image& image, int effort = 9, float scale = 1.0f);

/// The picture resampled to `width` x `height` by area (each output pixel the
/// alpha-weighted mean of what it covers), for shrinking.
Image Shrink(const Image& image, int width, int height);

/// CRC-32 as PNG and zip use it.
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t running = 0);

}  // namespace Tovarin::Nestfall::AssetGen
