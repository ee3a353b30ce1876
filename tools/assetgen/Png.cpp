#include "Png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Deflate.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kBytesPerPixel = 4;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, Crc32(std::span(out).subspan(typeAt, 4 + body.size())));
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Filters one row all five ways and keeps the one with the smallest sum of
// absolute (signed) bytes, the usual cheap estimate of what compresses best.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t stride,
               std::array<std::vector<std::uint8_t>, 5>& tries, std::vector<std::uint8_t>& out) {
    std::array<std::uint64_t, 5> cost{};
    for (int f = 0; f < 5; ++f) {
        auto& t = tries[f];
        t.resize(stride);
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
            const int b = above ? above[i] : 0;
            const int c = (above && i >= kBytesPerPixel) ? above[i - kBytesPerPixel] : 0;
            int predicted = 0;
            switch (f) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = Paeth(a, b, c); break;
                default: break;
            }
            const auto v = static_cast<std::uint8_t>(row[i] - predicted);
            t[i] = v;
            cost[f] += v < 128 ? v : 256 - v;
        }
    }
    int best = 0;
    for (int f = 1; f < 5; ++f)
        if (cost[f] < cost[best]) best = f;
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), tries[best].begin(), tries[best].end());
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t running) {
    std::uint32_t c = running ^ 0xFFFFFFFFu;
    for (const std::uint8_t byte : data)
        c = CrcTable()[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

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
            for (int v = static_cast<int>(y0); v < std::min(image.Height, static_cast<int>(std::ceil(y1)));
                 ++v) {
                const double wy = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
                for (int u = static_cast<int>(x0); u < std::min(image.Width, static_cast<int>(std::ceil(x1)));
                     ++u) {
                    const double w = wy * (std::min<double>(u + 1, x1) - std::max<double>(u, x0));
                    const std::uint8_t* p = &image.Rgba[(static_cast<std::size_t>(v) * image.Width + u) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) {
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
                const double value = sum[3] > 1e-9 ? sum[c] / sum[3] : (area > 0.0 ? plain[c] / area : 0.0);
                q[c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            q[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodePng(const Image& image, int effort, float scale) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * kBytesPerPixel)
        return {};
    const std::size_t stride = static_cast<std::size_t>(image.Width) * kBytesPerPixel;
    std::vector<std::uint8_t> filtered;
    filtered.reserve((stride + 1) * image.Height);
    std::array<std::vector<std::uint8_t>, 5> scratch;
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.Rgba.data() + stride * y;
        FilterRow(row, y > 0 ? row - stride : nullptr, stride, scratch, filtered);
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.Width));
    PutU32(header, static_cast<std::uint32_t>(image.Height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive, no interlace
    PutChunk(out, "IHDR", header);
    if (scale != 1.0f) {
        char text[64];
        const int n =
            std::snprintf(text, sizeof text, "Nestfall scale%c%.6g", '\0', static_cast<double>(scale));
        PutChunk(out, "tEXt",
                 std::span(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(n)));
    }
    PutChunk(out, "IDAT", ZlibCompress(filtered, effort));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
