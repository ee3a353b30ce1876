#pragma once
// PNG encoding of 8-bit RGBA pictures: per-row adaptive filters, zlib-compressed
// image data, CRC-checked chunks.
#include <cstdint>
#include <span>
#include <vector>

#include "Image.h"

namespace Tovarin::Nestfall::AssetGen {

/// The whole file. `effort` is passed to the compressor (0 = stored blocks).
/// An empty or inconsistent image gives an empty result.
std::vector<std::uint8_t> EncodePng(const Image& image, int effort = 6);

/// CRC-32 as PNG and zip use it (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t running = 0);

}  // namespace Tovarin::Nestfall::AssetGen
