/*
 * Rewrites a picture so that it needs only a small set of RGBA values. Pixels are first counted by
 * exact colour in three groups, those with alpha 0, 255 or in between, and the colour budget is
 * shared out among the groups. MedianCut then builds a palette for each group, and a last pass
 * maps each pixel to the nearest entry of its own group, handing the rounding error on to later
 * neighbours. Counts, budgets and palettes are all indexed by the same group number, so a pixel
 * never receives an entry made for another group.
 */
#include "Quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Pixels are reduced within their class, so no clear pixel turns visible and no
// opaque one lets the background through.
enum Class { kClear = 0, kPartial = 1, kOpaque = 2 };

// The result is also the index into the per-class arrays of ReduceColours, so the values have to
// stay 0 to 2.
int ClassOf(std::uint8_t alpha) { return alpha == 0 ? kClear : alpha == 255 ? kOpaque : kPartial; }

// Red lands in the top byte and alpha in the lowest: 255, 0, 16, 128 packs to 0xFF001080.
// ReduceColours unpacks its counts with the same shifts, so the two must change together.
std::uint32_t Pack(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Colour {
    Rgba Value;
    std::uint64_t Count;
};

// Up to `wanted` palette entries for one class's colours: the box with the most
// spread (range squared times pixels) is split at its weighted median along its
// widest channel, until there are enough boxes; each entry is its box's mean.
std::vector<Rgba> MedianCut(std::vector<Colour> colours, int wanted, int channels) {
    std::vector<Rgba> out;
    // With few enough colours each one keeps its exact value. A class the picture lacks also ends
    // here, with no colours and a budget of 0.
    if (static_cast<int>(colours.size()) <= wanted) {
        for (const Colour& c : colours)
            out.push_back(c.Value);
        return out;
    }
    // A half-open range of `colours`. The boxes cover the vector without overlapping, so sorting
    // inside one leaves the others intact.
    struct Box {
        std::size_t Begin, End;
        int Channel = 0;
        double Score = 0;
    };
    const auto measure = [&](Box& b) {
        std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
        std::uint64_t count = 0;
        for (std::size_t i = b.Begin; i < b.End; ++i) {
            for (int c = 0; c < channels; ++c) {
                lo[c] = std::min<int>(lo[c], colours[i].Value[c]);
                hi[c] = std::max<int>(hi[c], colours[i].Value[c]);
            }
            count += colours[i].Count;
        }
        int range = -1;
        for (int c = 0; c < channels; ++c) {
            if (hi[c] - lo[c] > range) range = hi[c] - lo[c], b.Channel = c;
        }
        // -1 marks a box that cannot be split. Two distinct colours of one class differ in some
        // measured channel, so a larger box scores above 0.
        b.Score =
            b.End - b.Begin > 1 ? static_cast<double>(range) * range * static_cast<double>(count) : -1.0;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    measure(boxes[0]);
    while (static_cast<int>(boxes.size()) < wanted) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.Score < b.Score; });
        if (widest->Score < 0) break;  // every box holds one colour
        Box b = *widest;
        const int ch = b.Channel;
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(b.Begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(b.End),
                  [ch](const Colour& x, const Colour& y) { return x.Value[ch] < y.Value[ch]; });
        std::uint64_t total = 0, run = 0;
        for (std::size_t i = b.Begin; i < b.End; ++i)
            total += colours[i].Count;
        // The loop stops short of the last colour, so neither half is ever empty. With counts 1,
        // 1, 6 the running sum gets to 2 of 8, split ends at 2 and the heavy colour gets a box to
        // itself.
        std::size_t split = b.Begin + 1;
        for (std::size_t i = b.Begin; i + 1 < b.End; ++i) {
            run += colours[i].Count;
            split = i + 1;
            if (run * 2 >= total) break;
        }
        Box left{b.Begin, split}, right{split, b.End};
        measure(left);
        measure(right);
        *widest = left;
        // This may reallocate `boxes` and leave `widest` dangling, so the left half is stored
        // through it first.
        boxes.push_back(right);
    }
    for (const Box& b : boxes) {
        // Alpha is averaged even when it was not measured. Opaque boxes come out at exactly 255,
        // clear ones at 0 and partial ones within 1 to 254, so an entry keeps the class of its
        // colours.
        std::array<double, 4> sum{};
        double count = 0;
        for (std::size_t i = b.Begin; i < b.End; ++i) {
            for (int c = 0; c < 4; ++c)
                sum[c] += static_cast<double>(colours[i].Value[c]) * static_cast<double>(colours[i].Count);
            count += static_cast<double>(colours[i].Count);
        }
        Rgba mean{};
        for (int c = 0; c < 4; ++c)
            mean[c] = static_cast<std::uint8_t>(std::lround(sum[c] / count));
        out.push_back(mean);
    }
    return out;
}

}  // namespace

Image ReduceColours(const Image& image, int colours) {
    colours = std::clamp(colours, 2, 256);
    const std::size_t pixels = static_cast<std::size_t>(std::max(image.Width, 0)) * std::max(image.Height, 0);
    // The indexing below trusts the buffer to hold four bytes for each pixel, so an empty or
    // mismatched picture is handed back unchanged.
    if (pixels == 0 || image.Rgba.size() != pixels * 4) return image;

    std::array<std::unordered_map<std::uint32_t, std::uint64_t>, 3> counts;
    std::array<std::uint64_t, 3> inClass{};
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &image.Rgba[i * 4];
        ++counts[ClassOf(p[3])][Pack(p)];
        ++inClass[ClassOf(p[3])];
    }
    if (counts[0].size() + counts[1].size() + counts[2].size() <= static_cast<std::size_t>(colours))
        return image;

    // A few entries for clear pixels (only filtering at the edges sees their
    // colour), enough for smooth partial edges, the rest for what is opaque; at
    // least one for each class there is.
    const int classes = (inClass[kClear] > 0) + (inClass[kPartial] > 0) + (inClass[kOpaque] > 0);
    // A request for 2 rises to 3 when all three classes occur. Without this `most` could fall to 0
    // below, and std::clamp needs its upper bound to be no less than its lower.
    colours = std::max(colours, classes);
    const auto unique = [&](int c) { return static_cast<int>(counts[c].size()); };
    std::array<int, 3> budget{};
    // 256 colours allow up to 4 clear entries; anything below 128 allows 1.
    if (inClass[kClear] > 0) budget[kClear] = std::min(unique(kClear), std::max(1, colours / 64));
    const int left = colours - budget[kClear];
    if (inClass[kPartial] > 0) {
        const double share = static_cast<double>(inClass[kPartial]) /
                             static_cast<double>(inClass[kPartial] + inClass[kOpaque]);
        const int most = left - (inClass[kOpaque] > 0 ? 1 : 0);
        // Partial pixels get their share of the visible ones, but at least 32 entries or half of
        // what is left. With 252 left and a tenth of the visible pixels partial, the share is 25,
        // so 32 are wanted and up to 220 remain for opaque.
        const int want = std::max(static_cast<int>(std::lround(left * share)), std::min(32, left / 2));
        budget[kPartial] = std::min(unique(kPartial), std::clamp(want, 1, most));
    }
    budget[kOpaque] = std::min(unique(kOpaque), left - budget[kPartial]);

    std::array<std::vector<Rgba>, 3> palette;
    for (int c = 0; c < 3; ++c) {
        std::vector<Colour> list;
        list.reserve(counts[c].size());
        for (const auto& [packed, count] : counts[c])
            list.push_back(
                {Rgba{static_cast<std::uint8_t>(packed >> 24), static_cast<std::uint8_t>(packed >> 16),
                      static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed)},
                 count});
        // A fixed order, so the same picture always gives the same palette.
        std::sort(list.begin(), list.end(),
                  [](const Colour& a, const Colour& b) { return a.Value < b.Value; });
        palette[c] = MedianCut(std::move(list), budget[c], c == kPartial ? 4 : 3);
    }

    // Floyd-Steinberg: each pixel's error goes on to its neighbours of the same
    // class; clear pixels are only matched, never dithered.
    Image out = image;
    const int w = image.Width;
    // Column x is kept at index x + 1. The spare slot at each end lets the neighbour indices x and
    // x + 2 stay in range.
    std::vector<std::array<float, 4>> here(static_cast<std::size_t>(w) + 2),
        below(static_cast<std::size_t>(w) + 2);
    std::unordered_map<std::uint64_t, std::uint8_t> nearest;
    for (int y = 0; y < image.Height; ++y) {
        std::fill(below.begin(), below.end(), std::array<float, 4>{});
        for (int x = 0; x < w; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
            const std::uint8_t* p = &image.Rgba[at];
            const int cls = ClassOf(p[3]);
            const int channels = cls == kPartial ? 4 : 3;
            std::array<float, 4> want{};
            std::array<std::uint8_t, 4> key{};
            for (int c = 0; c < 4; ++c) {
                const float e = cls == kClear || c >= channels ? 0.0f : here[x + 1][c];
                want[c] = std::clamp(p[c] + e, 0.0f, 255.0f);
                key[c] = static_cast<std::uint8_t>(std::lround(want[c]));
            }
            // The class has to be part of the key: carried error can push a partial pixel's alpha
            // to 0 or 255, where it would otherwise share a cached index with a clear or opaque
            // pixel.
            const std::uint64_t cacheKey =
                (std::uint64_t{Pack(key.data())} << 2) | static_cast<std::uint64_t>(cls);
            if (nearest.size() > (1u << 18)) nearest.clear();  // bounded memory on noisy pictures
            auto found = nearest.find(cacheKey);
            if (found == nearest.end()) {
                const auto& entries = palette[cls];
                std::size_t best = 0;
                // Above the largest possible distance, 4 * 255 * 255 = 260100, so the first entry
                // is always taken.
                int bestDistance = 1 << 30;
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    int d = 0;
                    for (int c = 0; c < channels; ++c) {
                        const int diff = key[c] - entries[i][c];
                        d += diff * diff;
                    }
                    if (d < bestDistance) bestDistance = d, best = i;
                }
                found = nearest.emplace(cacheKey, static_cast<std::uint8_t>(best)).first;
            }
            const Rgba& chosen = palette[cls][found->second];
            for (int c = 0; c < 4; ++c)
                out.Rgba[at + c] = c < 3 || cls == kPartial ? chosen[c] : p[3];
            if (cls == kClear) continue;
            // Classes are read from the source picture, so pixels already rewritten don't matter.
            // A share meant for a neighbour of another class is dropped, not given to the rest.
            const auto same = [&](int nx, int ny) {
                return nx >= 0 && nx < w && ny < image.Height &&
                       ClassOf(image.Rgba[(static_cast<std::size_t>(ny) * w + nx) * 4 + 3]) == cls;
            };
            for (int c = 0; c < channels; ++c) {
                // Measured from the unrounded value, so fractions lost in the cache key still
                // travel on.
                const float e = want[c] - static_cast<float>(chosen[c]);
                if (same(x + 1, y)) here[x + 2][c] += e * 7.0f / 16.0f;
                if (same(x - 1, y + 1)) below[x][c] += e * 3.0f / 16.0f;
                if (same(x, y + 1)) below[x + 1][c] += e * 5.0f / 16.0f;
                if (same(x + 1, y + 1)) below[x + 2][c] += e * 1.0f / 16.0f;
            }
        }
        // The errors gathered for the next row become current; the old row is zeroed at the top of
        // the loop.
        std::swap(here, below);
    }
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
