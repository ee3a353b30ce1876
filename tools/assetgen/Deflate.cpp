/*
 * Compresses a byte range into a zlib stream: a two-byte header, deflate blocks and an Adler-32
 * checksum of the uncompressed input. Compressor walks the input once, finds earlier copies
 * through hash chains and collects literals and matches as symbols. When enough have gathered,
 * WriteBlock builds Huffman tables for them and writes either a coded block or the raw bytes,
 * whichever it reckons smaller. Matches may reach back into earlier blocks, so the chains live for
 * the whole run, while the symbol list is emptied after each block. One BitWriter serves all
 * blocks, because a block may end in the middle of a byte.
 */
#include "Deflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Must stay a power of two: positions are turned into `prev_` slots by masking with kWindow - 1.
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 16;
// Hash reads exactly this many bytes, so Insert and FindMatch both give up on positions closer
// than this to the end.
constexpr int kHashBytes = 4;
constexpr int kNiceMatch = 128;  // long enough: stop searching the chain
constexpr int kLazyBelow = 16;   // only shorter matches wait for a better one
constexpr int kInsertAllBelow = 64;
constexpr int kBlockSymbols = 1 << 15;  // symbols per block before a new table pays off

// The base is the smallest length of each code, and the extra bits hold the rest. Length 20 falls
// under base 19 at index 12: symbol 269, with the value 1 in 2 extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Works like the length table: distance 100 falls under base 97 at index 13, with the value 3 in 5
// extra bits.
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The code lengths are sent in this order so that seldom used ones come last and can be cut off as
// trailing zeros.
constexpr std::array<int, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Fills bytes from the lowest bit up. `value` must have no bits above `count`, or they would
    // spill into the next field. Put(1, 1) and then Put(2, 2) leave binary 101 waiting. Fewer than
    // 8 bits remain after each call, so the 64-bit store has ample room.
    void Put(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    /// Huffman codes go most significant bit first.
    void PutCode(std::uint32_t code, int length) {
        // Put sends the lowest bit first, so the code is turned round: 110 of length 3 goes in as
        // 011.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    void AlignToByte() {
        if (fill_ > 0) Put(0, 8 - fill_);
    }

private:
    // A reference, so the vector must outlive the writer.
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

struct Symbol {
    std::uint16_t LitLen;  // 0..255 literal, 257..285 length code
    std::uint16_t Dist;    // distance, 0 for a literal
    std::uint16_t Length;  // match length for a length code
};

// Code lookups by table: the symbol loop calls these for every match.
struct CodeTables {
    std::array<std::uint8_t, kMaxMatch + 1> Length{};
    std::array<std::uint8_t, kWindow + 1> Dist{};
    CodeTables() {
        // Lengths only grow here, so `code` never has to step back. The bound of 28 stops the
        // look-ahead at the last entry. Length 257 still gets code 27, while 258 has code 28 to
        // itself with no extra bits.
        for (int len = kMinMatch, code = 0; len <= kMaxMatch; ++len) {
            while (code < 28 && kLengthBase[code + 1] <= len)
                ++code;
            Length[len] = static_cast<std::uint8_t>(code);
        }
        for (int d = 1, code = 0; d <= kWindow; ++d) {
            while (code < 29 && kDistBase[code + 1] <= d)
                ++code;
            Dist[d] = static_cast<std::uint8_t>(code);
        }
    }
};
const CodeTables& Tables() {
    static const CodeTables tables;
    return tables;
}
int LengthCode(int length) { return Tables().Length[length]; }
int DistCode(int dist) { return Tables().Dist[dist]; }

// Huffman code lengths no longer than `limit`. Frequencies are flattened and the
// tree rebuilt until it fits, which always ends: equal weights give a balanced tree.
std::vector<int> CodeLengths(std::vector<std::uint32_t> freq, int limit) {
    const int n = static_cast<int>(freq.size());
    std::vector<int> lengths(n, 0);
    for (;;) {
        std::vector<int> used;
        for (int i = 0; i < n; ++i)
            if (freq[i] > 0) used.push_back(i);
        std::fill(lengths.begin(), lengths.end(), 0);
        // A lone symbol would be the root with depth 0 and could not be written, so it gets one
        // bit.
        if (used.size() == 1) {
            lengths[used[0]] = 1;
            return lengths;
        }
        if (used.empty()) return lengths;
        struct Node {
            std::uint64_t Weight;
            int Order;  // tie break keeps the build deterministic
            int Index;
        };
        // priority_queue puts the greatest element on top, so the comparison is reversed to bring
        // out the lightest node, and on a tie the one made first.
        const auto later = [](const Node& a, const Node& b) {
            return a.Weight != b.Weight ? a.Weight > b.Weight : a.Order > b.Order;
        };
        std::priority_queue<Node, std::vector<Node>, decltype(later)> heap(later);
        // Leaves take the first indices and joined nodes the following ones, which makes at most
        // 2n - 1 entries. The root keeps -1, which ends the walk below.
        std::vector<int> parent(used.size() * 2, -1);
        int next = 0;
        for (int sym : used)
            heap.push({freq[sym], next, next}), ++next;
        while (heap.size() > 1) {
            const Node a = heap.top();
            heap.pop();
            const Node b = heap.top();
            heap.pop();
            parent[a.Index] = next;
            parent[b.Index] = next;
            heap.push({a.Weight + b.Weight, next, next});
            ++next;
        }
        int longest = 0;
        for (std::size_t i = 0; i < used.size(); ++i) {
            int depth = 0;
            // Depth is the number of steps to the root. Weights 1, 1, 2, 4 join as 1+1, 2+2 and
            // 4+4 and give lengths 3, 3, 2, 1.
            for (int p = parent[i]; p >= 0; p = parent[p])
                ++depth;
            lengths[used[i]] = depth;
            longest = std::max(longest, depth);
        }
        if (longest <= limit) return lengths;
        // Halving narrows the gaps, and the low bit keeps used symbols above zero: 9 becomes 5, 1
        // stays 1. At worst all reach 1, and 286 equal weights need only 9 bits, 19 need 5, within
        // the limits of 15 and 7 used here.
        for (auto& f : freq)
            if (f > 0) f = (f >> 1) | 1u;
    }
}

// Derives codes from lengths alone, as a decoder will: shorter codes first, and symbol order
// within a length. Lengths 2, 1, 3, 3 give the codes 10, 0, 110, 111. Lengths must stay below 16,
// the size of both arrays.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
    std::array<int, 16> count{};
    for (int len : lengths)
        ++count[len];
    // Unused symbols have length 0 and must not push up the first real code.
    count[0] = 0;
    std::array<std::uint32_t, 16> next{};
    std::uint32_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i] > 0) codes[i] = next[lengths[i]]++;
    return codes;
}

// Code-length symbols with their repeat arguments (16, 17, 18 run-length forms).
struct LengthToken {
    int Symbol;
    int Extra;
};

std::vector<LengthToken> RunLengthEncode(const std::vector<int>& lengths) {
    std::vector<LengthToken> out;
    const int n = static_cast<int>(lengths.size());
    for (int i = 0; i < n;) {
        const int value = lengths[i];
        int run = 1;
        while (i + run < n && lengths[i + run] == value)
            ++run;
        if (value == 0) {
            int left = run;
            // Symbol 18 covers 11 to 138 zeros and 17 covers 3 to 10. A run of 140 becomes one 18
            // with extra 127, then two plain zeros.
            while (left >= 11) {
                const int take = std::min(left, 138);
                out.push_back({18, take - 11});
                left -= take;
            }
            if (left >= 3) {
                out.push_back({17, left - 3});
                left = 0;
            }
            while (left-- > 0)
                out.push_back({0, 0});
        } else {
            // Symbol 16 repeats the length before it, so the value itself has to go first. Nine 8s
            // become an 8, a 16 with extra 3 for six more, and two plain 8s.
            out.push_back({value, 0});
            int left = run - 1;
            while (left >= 3) {
                const int take = std::min(left, 6);
                out.push_back({16, take - 3});
                left -= take;
            }
            while (left-- > 0)
                out.push_back({value, 0});
        }
        i += run;
    }
    return out;
}

constexpr int ExtraBitsOfLengthToken(int symbol) {
    return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0;
}

class Compressor {
public:
    Compressor(std::span<const std::uint8_t> data, int effort, std::vector<std::uint8_t>& out)
        : data_(data), effort_(effort), bits_(out) {}

    void Run() {
        // Tiny input and effort 0 or less skip the search. Empty input also ends here and still
        // yields one final block.
        if (effort_ <= 0 || data_.size() < 16) {
            WriteStored(0, data_.size(), true);
            bits_.AlignToByte();
            return;
        }
        // `head_` holds the newest position for each hash and `prev_` links a position to the one
        // before it with the same hash; -1 ends a chain.
        head_.assign(1u << kHashBits, -1);
        prev_.assign(kWindow, -1);
        // Chain length grows with effort; a match this long is taken without looking on.
        const int maxChain = 1 << std::min(effort_ / 2, 7);
        const std::size_t n = data_.size();
        std::size_t blockStart = 0;
        std::size_t pos = 0;
        while (pos < n) {
            int length = 0;
            int dist = 0;
            FindMatch(pos, maxChain, length, dist);
            bool emitted = false;
            // One step of lazy matching: a longer match at the next byte wins.
            if (length >= kMinMatch && length < kLazyBelow && pos + 1 < n) {
                // Indexed before looking at the next byte, so that the search there can find this
                // position at distance 1.
                Insert(pos);
                int nextLength = 0;
                int nextDist = 0;
                FindMatch(pos + 1, maxChain, nextLength, nextDist);
                if (nextLength > length) {
                    // The current byte goes out as a literal and the longer match is left for the
                    // shared branch below. With 5 here and 8 at the next byte, the output is one
                    // literal and a match of 8.
                    symbols_.push_back({data_[pos], 0, 0});
                    ++pos;
                    length = nextLength;
                    dist = nextDist;
                } else {
                    EmitMatch(length, dist);
                    // `pos` was already inserted above. Inserting it again would link it to
                    // itself, and FindMatch would then drop the rest of that chain.
                    InsertRun(pos + 1, length - 1);
                    pos += length;
                    emitted = true;
                }
            }
            if (!emitted && length >= kMinMatch) {
                EmitMatch(length, dist);
                InsertRun(pos, length);
                pos += length;
            } else if (!emitted) {
                symbols_.push_back({data_[pos], 0, 0});
                Insert(pos);
                ++pos;
            }
            // One pass can add a literal and a match, so a block may hold one symbol more than the
            // limit.
            if (symbols_.size() >= kBlockSymbols) {
                WriteBlock(blockStart, pos, false);
                blockStart = pos;
            }
        }
        // Always written, even with no symbols left, because this block carries the final flag.
        WriteBlock(blockStart, pos, true);
        bits_.AlignToByte();
    }

private:
    // Four bytes go into the hash: pixel data has few distinct three-byte runs, and
    // chains of false candidates cost more than the short matches they would find.
    std::uint32_t Hash(std::size_t pos) const {
        // Reads four bytes at once, so callers must check the remaining size first. Two different
        // runs may share a bucket; FindMatch compares the real bytes.
        std::uint32_t v;
        std::memcpy(&v, data_.data() + pos, 4);
        return (v * 2654435761u) >> (32 - kHashBits);
    }
    void Insert(std::size_t pos) {
        if (pos + kHashBytes > data_.size()) return;
        const std::uint32_t h = Hash(pos);
        // The slot is reused after 32768 positions, which forgets links that have left the window.
        prev_[pos & (kWindow - 1)] = head_[h];
        head_[h] = static_cast<std::int64_t>(pos);
    }
    // Inside long matches (flat areas) only the ends are indexed: the skipped
    // positions would only repeat what the chain already holds.
    void InsertRun(std::size_t from, int count) {
        if (count <= kInsertAllBelow) {
            for (int k = 0; k < count; ++k)
                Insert(from + k);
            return;
        }
        // Reached only above 64 bytes, so the first four and last four positions cannot overlap.
        for (int k = 0; k < 4; ++k)
            Insert(from + k);
        for (int k = count - 4; k < count; ++k)
            Insert(from + k);
    }
    void FindMatch(std::size_t pos, int maxChain, int& bestLength, int& bestDist) const {
        bestLength = 0;
        bestDist = 0;
        if (pos + kHashBytes > data_.size()) return;
        const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, data_.size() - pos));
        std::int64_t cand = head_[Hash(pos)];
        // The chain bound comes from the effort: effort 9 gives 1 << 4 = 16 candidates, and from
        // 14 up it stays at 128.
        for (int chain = 0; cand >= 0 && chain < maxChain; ++chain) {
            const std::int64_t dist = static_cast<std::int64_t>(pos) - cand;
            if (dist <= 0 || dist > kWindow - 1) break;
            const std::uint8_t* a = data_.data() + pos;
            const std::uint8_t* b = data_.data() + cand;
            // A candidate can only win if it also matches at index `bestLength`, so most are
            // rejected without a full comparison. The index stays inside the data because reaching
            // `limit` ends the loop.
            if (b[bestLength] == a[bestLength] && b[0] == a[0]) {
                int len = 0;
                // The copy may run into the bytes being matched: distance 1 with a long length
                // repeats a single byte.
                while (len < limit && a[len] == b[len])
                    ++len;
                if (len > bestLength) {
                    bestLength = len;
                    bestDist = static_cast<int>(dist);
                    if (len >= limit || len >= kNiceMatch) break;
                }
            }
            const std::int64_t older = prev_[cand & (kWindow - 1)];
            if (older >= cand) break;  // the slot was reused by a newer position
            cand = older;
        }
        // Bucket collisions can leave a match of one or two bytes, which has no length code.
        if (bestLength < kMinMatch) bestLength = 0;
    }
    void EmitMatch(int length, int dist) {
        symbols_.push_back({static_cast<std::uint16_t>(257 + LengthCode(length)),
                            static_cast<std::uint16_t>(dist), static_cast<std::uint16_t>(length)});
    }

    void WriteStored(std::size_t from, std::size_t to, bool last) {
        std::size_t pos = from;
        // The body runs once even for an empty range, so a block header always gets written.
        do {
            // The length field has 16 bits: 70000 bytes become chunks of 65535 and 4465, and only
            // the last may carry the final flag.
            const std::size_t len = std::min<std::size_t>(65535, to - pos);
            const bool final = last && pos + len == to;
            bits_.Put(final ? 1 : 0, 1);
            bits_.Put(0, 2);
            bits_.AlignToByte();
            bits_.Put(static_cast<std::uint32_t>(len), 16);
            // The format wants the length again with its bits inverted, as a check for the
            // decoder.
            bits_.Put(static_cast<std::uint32_t>(~len & 0xFFFF), 16);
            for (std::size_t i = 0; i < len; ++i)
                bits_.Put(data_[pos + i], 8);
            pos += len;
        } while (pos < to);
    }

    // `from` and `to` must span exactly the bytes the collected symbols stand for, since the raw
    // form copies that range instead.
    void WriteBlock(std::size_t from, std::size_t to, bool last) {
        std::vector<std::uint32_t> litFreq(286, 0);
        std::vector<std::uint32_t> distFreq(30, 0);
        for (const Symbol& s : symbols_) {
            ++litFreq[s.LitLen];
            if (s.Dist > 0) ++distFreq[DistCode(s.Dist)];
        }
        // The end-of-block symbol is not in the list but is written once, so it needs a code.
        litFreq[256] = 1;
        // Two used codes in each tree keep every decoder happy about complete codes.
        for (int i = 0;
             std::count_if(distFreq.begin(), distFreq.end(), [](std::uint32_t f) { return f > 0; }) < 2; ++i)
            if (distFreq[i] == 0) distFreq[i] = 1;
        if (std::count_if(litFreq.begin(), litFreq.end(), [](std::uint32_t f) { return f > 0; }) < 2)
            litFreq[0] = std::max<std::uint32_t>(litFreq[0], 1);

        const std::vector<int> litLen = CodeLengths(litFreq, 15);
        const std::vector<int> distLen = CodeLengths(distFreq, 15);
        int hlit = 286;
        // Trailing unused codes are not sent. The floor of 257 keeps symbol 256 in the table and
        // the header field from going negative.
        while (hlit > 257 && litLen[hlit - 1] == 0)
            --hlit;
        int hdist = 30;
        while (hdist > 1 && distLen[hdist - 1] == 0)
            --hdist;
        // Both tables are joined before run-length coding, so one run may cross from the first
        // into the second.
        std::vector<int> all(litLen.begin(), litLen.begin() + hlit);
        all.insert(all.end(), distLen.begin(), distLen.begin() + hdist);
        const std::vector<LengthToken> tokens = RunLengthEncode(all);
        std::vector<std::uint32_t> clFreq(19, 0);
        for (const LengthToken& t : tokens)
            ++clFreq[t.Symbol];
        // These lengths are sent in 3 bits each, hence the limit of 7.
        const std::vector<int> clLen = CodeLengths(clFreq, 7);
        int hclen = 19;
        while (hclen > 4 && clLen[kCodeLengthOrder[hclen - 1]] == 0)
            --hclen;

        // Counts the exact size before anything is written: header, token table, symbols and end
        // mark.
        std::uint64_t dynamicBits = 3 + 5 + 5 + 4 + 3ull * hclen;
        for (const LengthToken& t : tokens)
            dynamicBits += clLen[t.Symbol] + ExtraBitsOfLengthToken(t.Symbol);
        for (const Symbol& s : symbols_) {
            dynamicBits += litLen[s.LitLen];
            if (s.Dist > 0) {
                dynamicBits += kLengthExtra[s.LitLen - 257];
                const int dc = DistCode(s.Dist);
                dynamicBits += distLen[dc] + kDistExtra[dc];
            }
        }
        dynamicBits += litLen[256];
        // An estimate: 8 bits per byte plus 40 per chunk for its header, padding and length
        // fields. 1000 bytes give 8040.
        const std::uint64_t storedBits = (to - from) * 8 + 40 * ((to - from) / 65535 + 1);
        if (storedBits < dynamicBits) {
            WriteStored(from, to, last);
            symbols_.clear();
            return;
        }

        const std::vector<std::uint32_t> litCode = CanonicalCodes(litLen);
        const std::vector<std::uint32_t> distCode = CanonicalCodes(distLen);
        const std::vector<std::uint32_t> clCode = CanonicalCodes(clLen);
        bits_.Put(last ? 1 : 0, 1);
        // Type 2 announces a block with its own Huffman tables; WriteStored sends 0 for raw bytes.
        bits_.Put(2, 2);
        bits_.Put(static_cast<std::uint32_t>(hlit - 257), 5);
        bits_.Put(static_cast<std::uint32_t>(hdist - 1), 5);
        bits_.Put(static_cast<std::uint32_t>(hclen - 4), 4);
        for (int i = 0; i < hclen; ++i)
            bits_.Put(static_cast<std::uint32_t>(clLen[kCodeLengthOrder[i]]), 3);
        for (const LengthToken& t : tokens) {
            bits_.PutCode(clCode[t.Symbol], clLen[t.Symbol]);
            if (const int extra = ExtraBitsOfLengthToken(t.Symbol); extra > 0)
                bits_.Put(static_cast<std::uint32_t>(t.Extra), extra);
        }
        for (const Symbol& s : symbols_) {
            // The order is fixed by the format: length code, its extra bits, distance code, its
            // extra bits. A literal stops after its code.
            bits_.PutCode(litCode[s.LitLen], litLen[s.LitLen]);
            if (s.Dist == 0) continue;
            const int lc = s.LitLen - 257;
            if (kLengthExtra[lc] > 0)
                bits_.Put(static_cast<std::uint32_t>(s.Length - kLengthBase[lc]), kLengthExtra[lc]);
            const int dc = DistCode(s.Dist);
            bits_.PutCode(distCode[dc], distLen[dc]);
            if (kDistExtra[dc] > 0)
                bits_.Put(static_cast<std::uint32_t>(s.Dist - kDistBase[dc]), kDistExtra[dc]);
        }
        bits_.PutCode(litCode[256], litLen[256]);
        symbols_.clear();
    }

    // Only a view, so the input must stay alive until Run returns.
    std::span<const std::uint8_t> data_;
    int effort_;
    BitWriter bits_;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> prev_;
    std::vector<Symbol> symbols_;
};

}  // namespace

// Pass an earlier result as `running` to continue over the next piece. Starting from 1, the single
// byte 97 makes both sums 98, so the result is 0x00620062.
std::uint32_t Adler32(std::span<const std::uint8_t> data, std::uint32_t running) {
    std::uint32_t a = running & 0xFFFF;
    std::uint32_t b = running >> 16;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the longest run that cannot overflow 32 bits before the modulo.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// The header bytes do not change with `effort`. The checksum goes out highest byte first, unlike
// the low-first fields inside the deflate data.
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data, int effort) {
    std::vector<std::uint8_t> out;
    out.reserve(data.size() / 3 + 64);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0x9C);  // default level flag; 0x789C is a multiple of 31
    Compressor(data, effort, out).Run();
    const std::uint32_t adler = Adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
