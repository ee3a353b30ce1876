#pragma once
// Where a picture shows and where it is wholly opaque, worked out from its alpha:
// what the drawing back end needs to skip clear margins, draw mostly clear pictures
// by their parts and hide what an opaque picture covers. The asset generator works
// it out when it makes a picture and writes it beside the file (<file>.opacity), so
// loading need not; the side file names the bytes of the picture it was made for,
// so a picture replaced by hand is analysed afresh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PictureOpacity {
    int Width = 0;
    int Height = 0;
    PixelRect Content;  // the bounding box of texels that are not wholly transparent
    PixelRect Solid;    // a rectangle of wholly opaque texels; empty when there is none
    // Rectangles holding every texel that shows, for a picture whose content box is
    // mostly clear (a ring, a disc); empty: the box is drawn whole.
    std::vector<PixelRect> Cover;
    bool operator==(const PictureOpacity&) const = default;
};

/// The picture's opacity from its alpha bytes: `alpha` points at the first texel's,
/// `step` bytes lie between texels of a row and `pitch` bytes between rows.
PictureOpacity AnalyseOpacity(const std::uint8_t* alpha, int width, int height, int step, int pitch);

/// A fingerprint of a file's bytes (not for security: it tells a replaced file).
std::uint64_t FileFingerprint(const std::uint8_t* bytes, std::size_t size);

/// The text of a side file for a picture file of these bytes.
std::string OpacityFileText(const PictureOpacity& opacity, std::size_t fileSize, std::uint64_t fingerprint);
/// Reads a side file; false when it is damaged or made for other bytes or another
/// size of picture.
bool ReadOpacityFile(std::string_view text, std::size_t fileSize, std::uint64_t fingerprint, int width,
                     int height, PictureOpacity& out);

inline constexpr std::string_view kOpacityFileSuffix = ".opacity";

}  // namespace Engine
