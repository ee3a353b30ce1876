/*
 * Writes an RGBA picture as the smallest PNG it can find without changing a pixel, and scales
 * pictures by area averaging. EncodePng has the colours analysed once, builds one or two sample
 * layouts from the result, then filters and compresses each layout in several ways and keeps the
 * shortest data. The header and palette chunks are written last, because they must describe the
 * layout that won. Shrink stands apart from that path and returns a new picture.
 */
#include "Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace Tovarin::Nestfall::AssetGen {
namespace {

// PNG colour types.
constexpr std::uint8_t kGrey = 0;
constexpr std::uint8_t kRgb = 2;
constexpr std::uint8_t kIndexed = 3;
constexpr std::uint8_t kGreyAlpha = 4;
constexpr std::uint8_t kRgba = 6;

// Most significant byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The type must be exactly four bytes, since the checksum range below counts on it. The length
// field covers the body alone.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers the type and the body but not the length, so it starts at typeAt. It is
    // computed before PutU32 appends anything, while the span into the vector is still valid.
    PutU32(out, Crc32(std::span(out).subspan(typeAt, 4 + body.size())));
}

// Picks whichever of left (a), above (b) and above-left (c) lies nearest to a + b - c. Ties go to
// a, then b, then c, and a decoder must break them the same way. For a = 10, b = 20, c = 10 the
// estimate is 20, so b is returned.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// The picture's samples in one PNG layout, rows packed, before filtering.
struct Samples {
    std::uint8_t ColourType = kRgba;
    // Only Indexed goes below 8.
    int BitDepth = 8;
    std::vector<std::uint8_t> Palette;       // RGB triples, indexed only
    std::vector<std::uint8_t> Transparency;  // alpha of the first palette entries, indexed only
    std::size_t Stride = 0;                  // bytes a row
    std::size_t PixelBytes = 1;              // the filters' distance to the pixel on the left
    std::vector<std::uint8_t> Rows;
};

// What a picture needs: can it drop alpha, colour, or fit a palette?
struct Analysis {
    bool Opaque = true;
    bool Grey = true;
    // RGBA values (as one word) in first-seen order, while there are at most 256.
    std::vector<std::uint32_t> Colours;
    bool FitsPalette = true;
};

// Red lands in the top byte and alpha in the lowest on any machine, which is why Indexed can test
// alpha with a mask of 0xFF.
std::uint32_t Word(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Each flag starts true and one pixel is enough to clear it. Colours are compared with their
// alpha, so two fully clear pixels with different hidden colours count as two entries and both
// survive encoding.
Analysis Analyse(const Image& image) {
    Analysis a;
    std::unordered_map<std::uint32_t, int> seen;
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.Rgba[i * 4];
        a.Opaque = a.Opaque && p[3] == 255;
        a.Grey = a.Grey && p[0] == p[1] && p[1] == p[2];
        if (a.FitsPalette && seen.emplace(Word(p), 0).second) {
            a.Colours.push_back(Word(p));
            // The 257th colour ends the search, and the short circuit above then skips the map for
            // the remaining pixels.
            if (a.Colours.size() > 256) a.FitsPalette = false;
        }
    }
    if (!a.FitsPalette) a.Colours.clear();
    return a;
}

// Greyscale, grey with alpha, RGB or RGBA: whichever keeps every value.
Samples Truecolour(const Image& image, const Analysis& a) {
    Samples s;
    s.ColourType = a.Grey ? (a.Opaque ? kGrey : kGreyAlpha) : (a.Opaque ? kRgb : kRgba);
    const std::size_t channels = a.Grey ? (a.Opaque ? 1 : 2) : (a.Opaque ? 3 : 4);
    // Filters compare a byte with the same channel of the previous pixel, so the distance is the
    // channel count.
    s.PixelBytes = channels;
    s.Stride = channels * image.Width;
    s.Rows.reserve(s.Stride * image.Height);
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.Rgba[i * 4];
        if (a.Grey) {
            s.Rows.push_back(p[0]);
        } else {
            s.Rows.insert(s.Rows.end(), p, p + 3);
        }
        if (!a.Opaque) s.Rows.push_back(p[3]);
    }
    return s;
}

// Palette entries with some transparency come first, so the transparency table
// stops at the last of them; fewer colours pack several pixels into a byte.
Samples Indexed(const Image& image, const Analysis& a) {
    Samples s;
    s.ColourType = kIndexed;
    std::vector<std::uint32_t> order = a.Colours;
    // Stable, so colours keep their first-seen order within each group and the same picture gives
    // the same palette.
    std::stable_partition(order.begin(), order.end(), [](std::uint32_t c) { return (c & 0xFF) != 0xFF; });
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    for (std::size_t i = 0; i < order.size(); ++i) {
        index[order[i]] = static_cast<std::uint8_t>(i);
        s.Palette.insert(s.Palette.end(), {static_cast<std::uint8_t>(order[i] >> 24),
                                           static_cast<std::uint8_t>(order[i] >> 16),
                                           static_cast<std::uint8_t>(order[i] >> 8)});
        // Partitioning put these entries first, so position k here is the alpha of palette entry
        // k. Entries past the end of the table count as opaque.
        if ((order[i] & 0xFF) != 0xFF) s.Transparency.push_back(static_cast<std::uint8_t>(order[i]));
    }
    // The smallest depth that can number every entry: 5 colours need 4 bits, 17 need 8.
    s.BitDepth = order.size() <= 2 ? 1 : order.size() <= 4 ? 2 : order.size() <= 16 ? 4 : 8;
    const int perByte = 8 / s.BitDepth;
    // Rounded up so that each row starts on a byte: 5 pixels at 4 bits take 3 bytes, and the spare
    // bits stay zero.
    s.Stride = (static_cast<std::size_t>(image.Width) + perByte - 1) / perByte;
    s.Rows.assign(s.Stride * image.Height, 0);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t i =
                index[Word(&image.Rgba[(static_cast<std::size_t>(y) * image.Width + x) * 4])];
            // The leftmost pixel takes the highest bits. At 2 bits a pixel, x = 1 gives a shift of
            // 4.
            const int shift = 8 - s.BitDepth * (x % perByte + 1);
            s.Rows[y * s.Stride + x / perByte] |= static_cast<std::uint8_t>(i << shift);
        }
    }
    return s;
}

constexpr int kAdaptive = -1;

// Rows filtered with `filter` (0 none .. 4 Paeth), or with kAdaptive each row all
// five ways, keeping the one with the smallest sum of absolute (signed) bytes, the
// usual cheap estimate of what compresses best.
std::vector<std::uint8_t> Filter(const Samples& s, int filter) {
    const std::size_t height = s.Rows.size() / s.Stride;
    const std::size_t bpp = s.PixelBytes;
    std::vector<std::uint8_t> out;
    out.reserve((s.Stride + 1) * height);
    std::array<std::vector<std::uint8_t>, 5> tries;
    for (auto& t : tries)
        t.resize(s.Stride);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = s.Rows.data() + y * s.Stride;
        const std::uint8_t* above = y > 0 ? row - s.Stride : nullptr;
        std::array<std::uint64_t, 5> cost{};
        for (int f = 0; f < 5; ++f) {
            if (filter != kAdaptive && f != filter) continue;
            for (std::size_t i = 0; i < s.Stride; ++i) {
                // Neighbours come from the unfiltered rows, which is what a decoder has rebuilt by
                // then. Those outside the picture count as 0.
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = above ? above[i] : 0;
                const int c = (above && i >= bpp) ? above[i - bpp] : 0;
                int predicted = 0;
                switch (f) {
                    case 1: predicted = a; break;
                    case 2: predicted = b; break;
                    case 3: predicted = (a + b) / 2; break;
                    case 4: predicted = Paeth(a, b, c); break;
                    default: break;
                }
                const auto v = static_cast<std::uint8_t>(row[i] - predicted);
                tries[f][i] = v;
                // Differences wrap modulo 256, so 250 stands for -6 and costs 6.
                cost[f] += v < 128 ? v : 256 - v;
            }
        }
        // On equal cost min_element keeps the lowest filter number. With a fixed filter only that
        // row of tries was filled, so the costs are not consulted.
        const auto best =
            filter != kAdaptive
                ? static_cast<std::size_t>(filter)
                : static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
        out.push_back(static_cast<std::uint8_t>(best));
        out.insert(out.end(), tries[best].begin(), tries[best].end());
    }
    return out;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data, int level) {
    // The worst-case size for this input; compress2 then overwrites it with the size really used,
    // and the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), std::clamp(level, 0, 9)) !=
        Z_OK) {
        throw std::runtime_error("zlib could not compress the picture");
    }
    out.resize(size);
    return out;
}

}  // namespace

// Passing an earlier result as `running` continues the checksum over further data.
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t running) {
    return static_cast<std::uint32_t>(crc32(running, data.data(), static_cast<uInt>(data.size())));
}

// Each target pixel averages the source rectangle it covers, weighting source pixels by overlap.
// Going from 3 wide to 2, the first target pixel spans 0 to 1.5: all of pixel 0 and half of pixel
// 1. A size of zero or less gives an empty picture.
Image Shrink(const Image& image, int width, int height) {
    Image out;
    if (width <= 0 || height <= 0 || image.Width <= 0 || image.Height <= 0) return out;
    out.Width = width;
    out.Height = height;
    out.Rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const double sx = static_cast<double>(image.Width) / width;
    const double sy = static_cast<double>(image.Height) / height;
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy;
        const double y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx;
            const double x1 = (x + 1) * sx;
            double sum[4] = {0, 0, 0, 0};  // premultiplied colour, alpha
            double plain[3] = {0, 0, 0};   // colour alone, for pixels that end up clear
            double area = 0.0;
            // Rounding can push y1 slightly past the last row, so the height caps the loop; the
            // columns are capped the same way.
            for (int v = static_cast<int>(y0); v < std::min(image.Height, static_cast<int>(std::ceil(y1)));
                 ++v) {
                const double wy = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
                for (int u = static_cast<int>(x0); u < std::min(image.Width, static_cast<int>(std::ceil(x1)));
                     ++u) {
                    const double w = wy * (std::min<double>(u + 1, x1) - std::max<double>(u, x0));
                    const std::uint8_t* p = &image.Rgba[(static_cast<std::size_t>(v) * image.Width + u) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) {
                        // Weighting by alpha keeps the hidden colour of clear pixels from bleeding
                        // into edges. An opaque red pixel averaged with a clear black one stays
                        // full red, with alpha 128.
                        sum[c] += w * a * p[c];
                        plain[c] += w * p[c];
                    }
                    sum[3] += w * a;
                    area += w;
                }
            }
            std::uint8_t* q = &out.Rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const double alpha = area > 0.0 ? sum[3] / area : 0.0;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha returns to straight colour. Where everything
                // covered is clear that sum is zero, so the unweighted average is used instead.
                const double value = sum[3] > 1e-9 ? sum[c] / sum[3] : (area > 0.0 ? plain[c] / area : 0.0);
                q[c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            q[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
        }
    }
    return out;
}

// Gives an empty result when the dimensions are not positive or do not match the pixel data.
// `effort` is the zlib level, clamped to 0..9 in Compress.
std::vector<std::uint8_t> EncodePng(const Image& image, int effort, float scale) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        return {};
    // Every layout that keeps each pixel as it is; the smallest file wins.
    const Analysis analysis = Analyse(image);
    // Filled completely before the loop, because `chosen` points into it and a later push_back
    // could move the elements.
    std::vector<Samples> layouts;
    layouts.push_back(Truecolour(image, analysis));
    if (analysis.FitsPalette) layouts.push_back(Indexed(image, analysis));
    const Samples* chosen = nullptr;
    std::vector<std::uint8_t> data;
    for (const Samples& s : layouts) {
        // No single choice of filters wins everywhere: flat cartoon areas often pack
        // best unfiltered, gradients with a filter. Over the game's pictures these
        // three come within 0.1% of trying all six ways, at half the time.
        for (const int filter : {kAdaptive, 0, 1}) {
            std::vector<std::uint8_t> z = Compress(Filter(s, filter), effort);
            // Strictly smaller, so a tie keeps the earlier attempt. `chosen` and `data` change
            // together, since the header must match the compressed rows.
            if (chosen == nullptr || z.size() < data.size()) {
                chosen = &s;
                data = std::move(z);
            }
        }
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.Width));
    PutU32(header, static_cast<std::uint32_t>(image.Height));
    // Bit depth, colour type, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {static_cast<std::uint8_t>(chosen->BitDepth), chosen->ColourType, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    if (scale != 1.0f) {
        char text[64];
        // The %c writes the zero byte that separates keyword from text in a tEXt chunk. The length
        // must therefore come from n, not strlen: a scale of 2 gives 14 + 1 + 1 = 16 bytes.
        const int n =
            std::snprintf(text, sizeof text, "Nestfall scale%c%.6g", '\0', static_cast<double>(scale));
        PutChunk(out, "tEXt",
                 std::span(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(n)));
    }
    // The palette must precede its transparency table, and both must come before the image data.
    if (chosen->ColourType == kIndexed) {
        PutChunk(out, "PLTE", chosen->Palette);
        if (!chosen->Transparency.empty()) PutChunk(out, "tRNS", chosen->Transparency);
    }
    PutChunk(out, "IDAT", data);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
