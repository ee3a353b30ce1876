#pragma once
// The little of PNG the engine needs without a decoder: the pixel size from the
// header (so sprites lay out without a renderer), and an uncompressed writer for
// pictures made at run time (demo art, test fixtures).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

/// The longest side a picture may have to become a texture: every renderer the game
/// runs on holds it, and decoded it takes at most 256 MB. A larger one is refused
/// before it is decoded.
inline constexpr int kMaxTextureSide = 8192;

struct PixelSize {
    int width = 0;
    int height = 0;
    /// Texture pixels per design pixel: below 1 for a picture stored smaller than
    /// it is meant to be drawn (a "Nestfall scale" text chunk says so).
    float Scale = 1.0f;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// Width and height from the IHDR chunk, and the scale from a text chunk before
/// the image data. nullopt when the file cannot be read or is
/// not a PNG; `error` (optional) then says why.
std::optional<PixelSize> ReadPngSize(const std::string& path, std::string* error = nullptr);

/// Writes 8-bit RGBA pixels, rows top to bottom, as a PNG (stored, not compressed).
/// The file is written beside its target and renamed, so readers never see half a
/// file. False when the size is bad or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace Engine
