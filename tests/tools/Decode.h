/*
 * Turns encoded PNG bytes back into plain RGBA in three layers. DecodePng walks the chunks, joins
 * the compressed parts and passes them to Unzlib, which checks the wrapper and checksum around
 * Inflate. Inflate pulls bits from a BitReader and turns them into symbols through the tables that
 * Build makes and DecodeSymbol walks. A failure at a lower layer comes back as an empty optional
 * and is passed up, so a caller sees either a whole result or none.
 */
#pragma once
// Test-side readers for what the generator writes: a small inflate (RFC 1951) written
// from the format description, a PNG reader on top of it and a WAV header reader, so
// the writers are checked against an independent decoder.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Png.h"

namespace TestDecode {

// Reads bits from the low end of each byte upwards, as DEFLATE packs them. Running out of data
// does not throw: it clears ok_, which is not set again, so a caller may read several fields and
// test Ok() once afterwards.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> d) : data_(d) {}
    bool Ok() const { return ok_; }
    // The first bit read becomes the lowest bit of the result: with 0b110 next in the byte,
    // Bits(2) gives 2 and leaves the 1 above it. Zero bits gives 0 without moving, which the
    // tables of extra bits rely on. Past the end it returns 0, a value that also occurs in good
    // data, so only Ok() tells the two apart.
    int Bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (pos_ >= data_.size()) {
                ok_ = false;
                return 0;
            }
            v |= ((data_[pos_] >> bit_) & 1) << i;
            if (++bit_ == 8) bit_ = 0, ++pos_;
        }
        return v;
    }
    // Drops the rest of a partly read byte; on a byte boundary it moves nothing, so calling it
    // twice is harmless.
    void Align() {
        if (bit_ != 0) bit_ = 0, ++pos_;
    }
    std::size_t BytePos() const { return pos_; }
    // Moves by whole bytes and leaves the bit offset alone, so call Align first.
    void Skip(std::size_t n) { pos_ += n; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    int bit_ = 0;
    bool ok_ = true;
};

// A canonical Huffman code without stored code words: Count holds how many codes have each length,
// and Symbol lists the symbols by code length, then by value. Those two are enough to rebuild the
// codes while decoding.
struct Huffman {
    std::array<int, 16> Count{};
    std::vector<int> Symbol;
};

// Lengths must lie in 0 to 15, where 0 means the symbol is unused. For lengths {2, 1, 2} the
// counts are one of length 1 and two of length 2, the offsets are 0 and 1, and Symbol becomes {1,
// 0, 2}.
inline Huffman Build(const std::vector<int>& lengths) {
    Huffman h;
    for (int len : lengths)
        ++h.Count[len];
    // Unused symbols have no code, so their count must go before the offsets are summed; otherwise
    // offs[1] would start past the front of Symbol.
    h.Count[0] = 0;
    std::array<int, 16> offs{};
    for (int len = 1; len < 16; ++len)
        offs[len] = offs[len - 1] + h.Count[len - 1];
    h.Symbol.assign(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0) h.Symbol[offs[lengths[s]]++] = static_cast<int>(s);
    return h;
}

// Adds one bit at a time, keeping the first code of the current length and its index in Symbol.
// With the table for {2, 1, 2}, bits 1, 1 go like this: at length 1, code 1 is past the single
// code 0, so index becomes 1 and first 2; at length 2, code 3 is within the two codes from 2,
// giving Symbol[1 + 1], symbol 2. Returns -1 when 15 bits match nothing.
inline int DecodeSymbol(BitReader& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
        code |= in.Bits(1);
        const int count = h.Count[len];
        if (code - count < first) return h.Symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -1;
}

/// Raw DEFLATE data to bytes; nullopt on any malformed input.
inline std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> data,
                                                        std::size_t* used = nullptr) {
    // Base and extra-bit tables are read in pairs by the same index. Length symbol 266 is index 9:
    // base 13 with one extra bit, so 13 or 14.
    static constexpr int kLenBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // Code-length lengths arrive in this order, not by symbol, so that the ones rarely needed come
    // last and can be left out; those stay 0 in cl.
    static constexpr int kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    BitReader in(data);
    std::vector<std::uint8_t> out;
    bool last = false;
    // One pass a block. If the data ends between blocks, the zero bits look like a stored block,
    // and its bounds check then ends the loop.
    while (!last) {
        last = in.Bits(1) != 0;
        const int type = in.Bits(2);
        if (type == 0) {
            // A stored block's length starts on a byte boundary, so the rest of the header byte is
            // dropped before the position is taken.
            in.Align();
            const std::size_t p = in.BytePos();
            if (p + 4 > data.size()) return std::nullopt;
            const int len = data[p] | (data[p + 1] << 8);
            const int nlen = data[p + 2] | (data[p + 3] << 8);
            // The second word must be the first with its 16 bits flipped: length 5 goes with
            // 0xFFFA.
            if ((len ^ 0xFFFF) != nlen || p + 4 + len > data.size()) return std::nullopt;
            out.insert(out.end(), data.begin() + p + 4, data.begin() + p + 4 + len);
            in.Skip(4 + len);
            continue;
        }
        Huffman lit, dist;
        if (type == 1) {
            std::vector<int> l(288);
            for (int i = 0; i < 288; ++i)
                l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
            lit = Build(l);
            // Thirty symbols of 5 bits leave two bit patterns without a symbol; DecodeSymbol
            // answers those with -1.
            dist = Build(std::vector<int>(30, 5));
        } else if (type == 2) {
            const int hlit = in.Bits(5) + 257, hdist = in.Bits(5) + 1, hclen = in.Bits(4) + 4;
            std::vector<int> cl(19, 0);
            for (int i = 0; i < hclen; ++i)
                cl[kOrder[i]] = in.Bits(3);
            const Huffman clh = Build(cl);
            std::vector<int> lengths;
            // Literal and distance lengths form one run, because a repeat may start in the first
            // table and end in the second. They are split only after the full count is in.
            while (static_cast<int>(lengths.size()) < hlit + hdist) {
                const int sym = DecodeSymbol(in, clh);
                if (sym < 0) return std::nullopt;
                if (sym < 16) {
                    lengths.push_back(sym);
                } else {
                    int rep = 0, val = 0;
                    // Symbol 16 repeats the length before it, so it cannot come first; 17 and 18
                    // write runs of zeros, 3 to 10 and 11 to 138 long.
                    if (sym == 16) {
                        if (lengths.empty()) return std::nullopt;
                        val = lengths.back();
                        rep = 3 + in.Bits(2);
                    } else if (sym == 17) {
                        rep = 3 + in.Bits(3);
                    } else {
                        rep = 11 + in.Bits(7);
                    }
                    lengths.insert(lengths.end(), rep, val);
                }
            }
            // A repeat may run past the announced total, which makes the table malformed.
            if (static_cast<int>(lengths.size()) != hlit + hdist) return std::nullopt;
            lit = Build(std::vector<int>(lengths.begin(), lengths.begin() + hlit));
            dist = Build(std::vector<int>(lengths.begin() + hlit, lengths.end()));
        } else {
            return std::nullopt;
        }
        for (;;) {
            const int sym = DecodeSymbol(in, lit);
            if (sym < 0 || !in.Ok()) return std::nullopt;
            if (sym < 256) {
                out.push_back(static_cast<std::uint8_t>(sym));
            } else if (sym == 256) {
                break;
            } else {
                const int li = sym - 257;
                // The fixed code has 288 symbols, but lengths are defined only up to 285; 286 and
                // 287 would index past the tables.
                if (li >= 29) return std::nullopt;
                const int len = kLenBase[li] + in.Bits(kLenExtra[li]);
                const int ds = DecodeSymbol(in, dist);
                if (ds < 0 || ds >= 30) return std::nullopt;
                const std::size_t d = static_cast<std::size_t>(kDistBase[ds] + in.Bits(kDistExtra[ds]));
                // A distance may reach back to the first byte written but not before it.
                if (d > out.size()) return std::nullopt;
                // Copying byte by byte lets the source overlap the output: with distance 1 and
                // length 4, a last byte of 7 is written four more times, each copy reading the one
                // before.
                for (int k = 0; k < len; ++k)
                    out.push_back(out[out.size() - d]);
            }
        }
    }
    in.Align();
    // Counts the last, partly used byte as consumed, so a caller can tell whether bytes follow the
    // stream.
    if (used) *used = in.BytePos();
    return in.Ok() ? std::optional(out) : std::nullopt;
}

/// A zlib stream: header check, inflate, Adler-32 check.
inline std::optional<std::vector<std::uint8_t>> Unzlib(std::span<const std::uint8_t> z) {
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) return std::nullopt;
    std::size_t used = 0;
    // Two header bytes stand before the data and four checksum bytes after it. Inflate must use
    // exactly what lies between, so padding or a stream that ends early is refused.
    auto out = Inflate(z.subspan(2, z.size() - 6), &used);
    if (!out || used != z.size() - 6) return std::nullopt;
    // The sums start at 1 and 0: a single byte 97 makes both 98, so the stored value is
    // 0x00620062. Reducing at each step keeps them within 32 bits.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : *out)
        a = (a + byte) % 65521, b = (b + a) % 65521;
    const std::uint32_t want = (static_cast<std::uint32_t>(z[z.size() - 4]) << 24) | (z[z.size() - 3] << 16) |
                               (z[z.size() - 2] << 8) | z[z.size() - 1];
    if (((b << 16) | a) != want) return std::nullopt;
    return out;
}

struct DecodedPng {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
};

inline std::uint32_t Be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

/// Non-interlaced PNGs of every colour type at the bit depths the generator writes
/// (8, and 1/2/4 for palettes), expanded to 8-bit RGBA; checks every chunk CRC.
inline std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> f, int* colourType = nullptr,
                                           int* bitDepth = nullptr) {
    static constexpr std::uint8_t kSig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || std::memcmp(f.data(), kSig, 8) != 0) return std::nullopt;
    DecodedPng png;
    std::vector<std::uint8_t> idat, palette, alpha;
    int type = -1, depth = 0;
    bool ended = false;
    // Each chunk takes 12 bytes besides its body: length, name and CRC. Stopping at IEND means
    // bytes after it are not looked at.
    for (std::size_t p = 8; p + 12 <= f.size() && !ended;) {
        const std::uint32_t len = Be32(&f[p]);
        if (p + 12 + len > f.size()) return std::nullopt;
        const std::string chunk(reinterpret_cast<const char*>(&f[p + 4]), 4);
        // The CRC covers the name and the body but not the length, hence 4 + len bytes from p + 4.
        // Chunks with names not handled below are still checked here, then skipped.
        if (Tovarin::Nestfall::AssetGen::Crc32(f.subspan(p + 4, 4 + len)) != Be32(&f[p + 8 + len]))
            return std::nullopt;
        const std::uint8_t* body = &f[p + 8];
        if (chunk == "IHDR") {
            png.Width = static_cast<int>(Be32(body));
            png.Height = static_cast<int>(Be32(body + 4));
            depth = body[8];
            type = body[9];
            if (body[12] != 0) return std::nullopt;
        } else if (chunk == "PLTE") {
            palette.assign(body, body + len);
        } else if (chunk == "tRNS") {
            alpha.assign(body, body + len);
        } else if (chunk == "IDAT") {
            // The compressed stream may be cut anywhere between IDAT chunks, so the pieces are
            // joined before decoding.
            idat.insert(idat.end(), body, body + len);
        } else if (chunk == "IEND") {
            ended = true;
        }
        p += 12 + len;
    }
    if (!ended) return std::nullopt;
    int channels = 0;
    switch (type) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 3: channels = 1; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return std::nullopt;
    }
    if (!(depth == 8 || (type == 3 && (depth == 1 || depth == 2 || depth == 4)))) return std::nullopt;
    if (type == 3 && (palette.empty() || palette.size() % 3 != 0 || alpha.size() > palette.size() / 3))
        return std::nullopt;
    if (colourType) *colourType = type;
    if (bitDepth) *bitDepth = depth;
    auto raw = Unzlib(idat);
    // Rows are padded to whole bytes: 33 pixels of 1 bit take 5 bytes. The filters look back by
    // whole bytes, so bpp is at least 1 even when a pixel is smaller.
    const std::size_t stride = (static_cast<std::size_t>(png.Width) * channels * depth + 7) / 8;
    const std::size_t bpp = std::max<std::size_t>(1, static_cast<std::size_t>(channels * depth / 8));
    // Each row carries one filter byte ahead of its pixels, hence stride + 1.
    if (!raw || raw->size() != (stride + 1) * png.Height) return std::nullopt;
    std::vector<std::uint8_t> rows(stride * png.Height);
    for (int y = 0; y < png.Height; ++y) {
        const std::uint8_t filter = (*raw)[y * (stride + 1)];
        const std::uint8_t* src = raw->data() + y * (stride + 1) + 1;
        std::uint8_t* row = rows.data() + y * stride;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Left, above and above-left come from rows already rebuilt, not from the filtered
            // input, so rows must be done top to bottom and left to right. Neighbours outside the
            // picture count as 0.
            const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0,
                      c = (up && i >= bpp) ? up[i - bpp] : 0;
            int pred = 0;
            switch (filter) {
                case 0: break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: {
                    const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b),
                              pc = std::abs(pp - c);
                    // Ties go to left, then above. With a = 10, b = 20 and c = 15 the estimate is
                    // 15, the distances are 5, 5 and 0, and c is taken.
                    pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default: return std::nullopt;
            }
            // The sum wraps modulo 256, which undoes the writer's subtraction.
            row[i] = static_cast<std::uint8_t>(src[i] + pred);
        }
    }
    png.Rgba.reserve(static_cast<std::size_t>(png.Width) * png.Height * 4);
    for (int y = 0; y < png.Height; ++y) {
        const std::uint8_t* row = rows.data() + y * stride;
        for (int x = 0; x < png.Width; ++x) {
            const std::uint8_t* s = row + static_cast<std::size_t>(x) * channels;
            switch (type) {
                case 0: png.Rgba.insert(png.Rgba.end(), {s[0], s[0], s[0], 255}); break;
                case 2: png.Rgba.insert(png.Rgba.end(), {s[0], s[1], s[2], 255}); break;
                case 4: png.Rgba.insert(png.Rgba.end(), {s[0], s[0], s[0], s[1]}); break;
                case 6: png.Rgba.insert(png.Rgba.end(), s, s + 4); break;
                default: {
                    const int perByte = 8 / depth;
                    // The leftmost pixel sits in the highest bits. At 2 bits, x = 1 shifts by 4
                    // and masks with 3.
                    const std::size_t i =
                        (row[x / perByte] >> (8 - depth * (x % perByte + 1))) & ((1 << depth) - 1);
                    if (i * 3 + 2 >= palette.size()) return std::nullopt;
                    // tRNS may be shorter than the palette; entries past its end are opaque.
                    png.Rgba.insert(png.Rgba.end(), {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2],
                                                     i < alpha.size() ? alpha[i] : std::uint8_t{255}});
                }
            }
        }
    }
    return png;
}

}  // namespace TestDecode
