#include "engine/base/PictureOpacity.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Engine {
namespace {

// Counts over every rectangle from the origin, for the count in any rectangle at
// once: (w + 1) x (h + 1) entries.
class AreaCounts {
public:
    template <typename Test>
    AreaCounts(int w, int h, Test test) : w_(w), h_(h), sums_(static_cast<std::size_t>(w + 1) * (h + 1), 0) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                At(x + 1, y + 1) = At(x, y + 1) + At(x + 1, y) - At(x, y) + (test(x, y) ? 1 : 0);
        }
    }
    // In [x0, x1) x [y0, y1), clipped to the picture.
    int In(int x0, int y0, int x1, int y1) const {
        x0 = std::clamp(x0, 0, w_);
        x1 = std::clamp(x1, 0, w_);
        y0 = std::clamp(y0, 0, h_);
        y1 = std::clamp(y1, 0, h_);
        if (x1 <= x0 || y1 <= y0) return 0;
        return At(x1, y1) - At(x0, y1) - At(x1, y0) + At(x0, y0);
    }

private:
    int& At(int x, int y) { return sums_[static_cast<std::size_t>(y) * (w_ + 1) + x]; }
    int At(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (w_ + 1) + x]; }
    int w_;
    int h_;
    std::vector<int> sums_;
};

// Rows of texels per band of the cover, and the clear gap worth splitting a band at.
constexpr int kCoverBand = 16;
constexpr int kCoverGap = 8;
// A cover is kept when it spares this share of the content box at least.
constexpr double kCoverSaving = 0.5;

// Bands of spans holding every texel that shows, each grown by the one texel that
// linear filtering reaches, so that what is left out draws nothing. Empty when
// that would not spare much of the content box.
void CoverOf(const AreaCounts& shows, const PixelRect& content, std::vector<PixelRect>& cover) {
    cover.clear();
    if (content.w < 4 * kCoverGap || content.h < 4 * kCoverGap) return;
    double area = 0.0;
    std::vector<std::size_t> open;  // spans that reach down to the band being made
    std::vector<std::size_t> next;
    for (int y = content.y; y < content.y + content.h; y += kCoverBand) {
        const int h = std::min(kCoverBand, content.y + content.h - y);
        next.clear();
        auto add = [&](int x0, int x1) {
            area += static_cast<double>(x1 - x0) * h;
            // The same span as one in the band above: that one grows.
            for (const std::size_t i : open) {
                if (cover[i].x == x0 && cover[i].w == x1 - x0) {
                    cover[i].h += h;
                    next.push_back(i);
                    return;
                }
            }
            next.push_back(cover.size());
            cover.push_back({x0, y, x1 - x0, h});
        };
        int run = -1;  // first column of the span being made
        int last = -1;
        for (int x = content.x; x < content.x + content.w; ++x) {
            if (shows.In(x - 1, y - 1, x + 2, y + h + 1) == 0) continue;
            if (run >= 0 && x - last > kCoverGap) {
                add(run, last + 1);
                run = -1;
            }
            if (run < 0) run = x;
            last = x;
        }
        if (run >= 0) add(run, last + 1);
        open.swap(next);
    }
    if (area > (1.0 - kCoverSaving) * static_cast<double>(content.w) * content.h) cover.clear();
}

// Reads "name" and then `count` whole numbers from the front of `text` (the last in
// hexadecimal when `hexLast`).
bool ReadLine(std::string_view& text, std::string_view name, unsigned long long* values, int count,
              bool hexLast = false) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.substr(0, name.size()) != name) return false;
    const char* p = line.data() + name.size();
    const char* last = line.data() + line.size();
    for (int i = 0; i < count; ++i) {
        while (p < last && *p == ' ')
            ++p;
        const int base = hexLast && i == count - 1 ? 16 : 10;
        auto [next, ec] = std::from_chars(p, last, values[i], base);
        if (ec != std::errc{}) return false;
        p = next;
    }
    while (p < last && *p == ' ')
        ++p;
    return p == last;
}

bool ReadRect(std::string_view& text, std::string_view name, int width, int height, PixelRect& r) {
    unsigned long long v[4];
    if (!ReadLine(text, name, v, 4)) return false;
    const auto w = static_cast<unsigned long long>(width);
    const auto h = static_cast<unsigned long long>(height);
    if (v[0] > w || v[2] > w - v[0] || v[1] > h || v[3] > h - v[1]) return false;
    r = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    return true;
}

}  // namespace

PictureOpacity AnalyseOpacity(const std::uint8_t* pixels, int w, int h, int step, int pitch) {
    PictureOpacity out;
    out.Width = w;
    out.Height = h;
    auto alpha = [&](int x, int y) {
        return pixels[static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * step];
    };
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (w < 1 || h < 1 || x1 < 0) return out;
    out.Content = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    CoverOf(AreaCounts(w, h, [&](int x, int y) { return alpha(x, y) != 0; }), out.Content, out.Cover);
    if (alpha(w / 2, h / 2) != 255) return out;
    // Texels that are not wholly opaque.
    const AreaCounts holes(w, h, [&](int x, int y) { return alpha(x, y) != 255; });
    // The opaque run through the middle, each way.
    int left = w / 2, right = w / 2, top = h / 2, bottom = h / 2;
    while (left > 0 && alpha(left - 1, h / 2) == 255)
        --left;
    while (right < w - 1 && alpha(right + 1, h / 2) == 255)
        ++right;
    while (top > 0 && alpha(w / 2, top - 1) == 255)
        --top;
    while (bottom < h - 1 && alpha(w / 2, bottom + 1) == 255)
        ++bottom;
    const int stepIn = std::max(1, std::max(w, h) / 128);
    while (right >= left && bottom >= top) {
        if (holes.In(left, top, right + 1, bottom + 1) == 0) {
            out.Solid = {left, top, right - left + 1, bottom - top + 1};
            return out;
        }
        left += stepIn;
        top += stepIn;
        right -= stepIn;
        bottom -= stepIn;
    }
    return out;
}

std::uint64_t FileFingerprint(const std::uint8_t* bytes, std::size_t size) {
    // Eight bytes at a time: a picture is hashed on every load.
    std::uint64_t h = 0x243f6a8885a308d3ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, bytes + i, 8);
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 31;
    }
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

std::string OpacityFileText(const PictureOpacity& o, std::size_t fileSize, std::uint64_t fingerprint) {
    auto rect = [](const PixelRect& r) {
        return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
               std::to_string(r.h);
    };
    char hex[17];
    auto [end, ec] = std::to_chars(hex, hex + 16, fingerprint, 16);
    std::string text = "nestfall opacity 1\n";
    text += "file " + std::to_string(fileSize) + " " + std::string(hex, end) + "\n";
    text += "size " + std::to_string(o.Width) + " " + std::to_string(o.Height) + "\n";
    text += "content " + rect(o.Content) + "\n";
    text += "solid " + rect(o.Solid) + "\n";
    text += "cover " + std::to_string(o.Cover.size()) + "\n";
    for (const PixelRect& r : o.Cover)
        text += "part " + rect(r) + "\n";
    return text;
}

bool ReadOpacityFile(std::string_view text, std::size_t fileSize, std::uint64_t fingerprint, int width,
                     int height, PictureOpacity& out) {
    if (!ReadLine(text, "nestfall opacity 1", nullptr, 0)) return false;
    if (width < 0 || height < 0) return false;
    unsigned long long file[2];
    unsigned long long size[2];
    unsigned long long count = 0;
    if (!ReadLine(text, "file", file, 2, true) || file[0] != fileSize || file[1] != fingerprint) return false;
    if (!ReadLine(text, "size", size, 2) || size[0] != static_cast<unsigned long long>(width) ||
        size[1] != static_cast<unsigned long long>(height))
        return false;
    PictureOpacity o;
    o.Width = width;
    o.Height = height;
    if (!ReadRect(text, "content", width, height, o.Content) ||
        !ReadRect(text, "solid", width, height, o.Solid))
        return false;
    // Each part takes a line of a dozen characters at least: a damaged count asks
    // for no more than the text could hold.
    if (!ReadLine(text, "cover", &count, 1) || count > text.size() / 12) return false;
    o.Cover.resize(static_cast<std::size_t>(count));
    for (PixelRect& r : o.Cover) {
        if (!ReadRect(text, "part", width, height, r)) return false;
    }
    if (!text.empty()) return false;
    out = std::move(o);
    return true;
}

}  // namespace Engine
