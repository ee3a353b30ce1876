/*
 * Handles just enough of the PNG format to size a picture and to write one, with no compression
 * library. Reading checks the fixed 24-byte start of the file, then walks the following chunk
 * headers for a scale, stopping at the image data. Writing goes the other way: rows become raw
 * scanlines, these are wrapped as a zlib stream, and each part is framed as a chunk with its
 * length and CRC. Both directions share the signature and the big-endian helpers, since PNG stores
 * its integers high byte first.
 */
#include "engine/render/Png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger than any texture a renderer takes; a header claiming more is damaged.
constexpr std::uint32_t kMaxSide = 1u << 15;

std::uint32_t ReadBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Table-driven CRC-32, one byte per step. The value is inverted on entry and on exit, so the
// default 0 starts from all ones, and an earlier result can be passed as `crc` to continue over
// more data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight shifts work one byte value through the reflected polynomial, low bit first.
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    // The length counts the body alone, while the CRC below covers the four type bytes as well.
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
    // Kept as an index because the inserts may reallocate `out` and leave a pointer dangling.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, body.size() + 4));
}

}  // namespace

std::optional<PixelSize> ReadPngSize(const std::string& path, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<PixelSize> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("file missing or unreadable");
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    std::array<std::uint8_t, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size())) return fail("file too short for a PNG");
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (head[i] != kSignature[i]) return fail("not a PNG file");
    }
    // IHDR's data is always 13 bytes long. Its length sits at offset 8, its type at 12, the width
    // at 16 and the height at 20, so the 24 bytes read are enough.
    if (ReadBigEndian(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' ||
        head[15] != 'R') {
        return fail("PNG header damaged");
    }
    const std::uint32_t w = ReadBigEndian(&head[16]);
    const std::uint32_t h = ReadBigEndian(&head[20]);
    // Checked while still unsigned; within this range the casts to int below cannot change the
    // value.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return fail("PNG size out of range");
    PixelSize size{static_cast<int>(w), static_cast<int>(h)};
    // The chunks up to the image data: a scale note, if any, is among them.
    in.seekg(33);  // past IHDR's data and CRC
    // The signature (8), length and type (8), data (13) and CRC (4) put the second chunk at 33.
    // The walk gives up after 16 chunks, and a file that ends early just leaves it: the size is
    // already known and Scale stays 1.
    for (int chunk = 0; chunk < 16 && in; ++chunk) {
        std::array<std::uint8_t, 8> c{};
        in.read(reinterpret_cast<char*>(c.data()), c.size());
        if (in.gcount() != static_cast<std::streamsize>(c.size())) break;
        const std::uint32_t length = ReadBigEndian(&c[0]);
        const std::string type(reinterpret_cast<const char*>(&c[4]), 4);
        if (type == "IDAT" || type == "IEND") break;
        // The length limit keeps a damaged header from causing a huge allocation; longer text
        // chunks are skipped like other types.
        if (type == "tEXt" && length < 256) {
            std::string text(length, '\0');
            in.read(text.data(), length);
            constexpr std::string_view kKey{"Nestfall scale\0", 15};
            // The key's 15 bytes include the zero that ends a PNG keyword, so a longer keyword
            // with the same beginning does not match. At least one character must follow it.
            if (text.size() > kKey.size() && std::string_view(text).starts_with(kKey)) {
                char* end = nullptr;
                const float scale = std::strtof(text.c_str() + kKey.size(), &end);
                // An `end` that has not moved means no number was found. Text "0.5" gives Scale
                // 0.5; zero, negative, non-finite or above 16 is ignored and the earlier value
                // stays.
                if (end != text.c_str() + kKey.size() && std::isfinite(scale) && scale > 0.0f &&
                    scale <= 16.0f) {
                    size.Scale = scale;
                }
            }
            in.seekg(4, std::ios::cur);  // CRC
        } else {
            in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
        }
    }
    return size;
}

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    // The sign tests come first, so the casts to unsigned see positive values only. The exact size
    // match keeps the row copies below inside `rgba`.
    if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > kMaxSide ||
        static_cast<std::uint32_t>(height) > kMaxSide ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    // Scanlines with filter byte 0, wrapped in zlib "stored" blocks of at most 65535 bytes.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto* line = rgba.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), line, line + row);
    }
    // The two-byte zlib header: deflate with a 32K window, and check bits that make 0x7801 a
    // multiple of 31.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // raw is never empty: every row has at least its filter byte.
    for (std::size_t at = 0;;) {
        // A stored block's length field has 16 bits, hence the limit. A 200 x 100 picture has 801
        // * 100 = 80100 raw bytes, which go out as blocks of 65535 and 14565.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // Bit 0 marks the final block and the two type bits stay 0 for "stored"; the length then
        // starts on the next byte.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated inverted, low byte first like the length itself: 65535 is written
        // as ff ff 00 00.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (last) break;
    }
    // Adler-32 over the unwrapped scanlines, not the block headers. Reducing at every step keeps
    // both sums below 65521, so each fits its 16-bit half.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBigEndian(z, (b << 16) | a);

    std::vector<std::uint8_t> ihdr;
    PutBigEndian(ihdr, static_cast<std::uint32_t>(width));
    PutBigEndian(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
    PutChunk(file, "IHDR", ihdr);
    PutChunk(file, "IDAT", z);
    PutChunk(file, "IEND", {});

    std::string reason;
    if (!WriteWholeFile(path, file, reason)) {
        Log::Error("PNG {0} not written: {1}", path, reason);
        return false;
    }
    return true;
}

}  // namespace Engine
