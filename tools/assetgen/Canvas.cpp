/*
 * Rasterises distance shapes into a float canvas and turns the result into 8-bit RGBA. Pixels are
 * stored with colour multiplied by alpha, which lets blending, blurring and resampling mix them
 * without dark fringes; Get, Shade and ToImage convert to straight colour where callers need it.
 * Fill and Draw work out which pixels are touched and how strongly, then pass each one to Put,
 * which holds the blend rules. Pen sits on top and maps shapes, paints and blur widths from its
 * own units to pixels before calling Fill.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kTile = 8;

// Clamping comes first so the cast cannot overflow, and adding 0.5 rounds to nearest: 0.5 becomes
// 128. Alpha below about 0.002 becomes 0.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Averages 2 * radius + 1 values with a running sum, so the cost does not grow with the radius.
// Positions beyond the ends count as zero yet still share the divisor, which fades content at the
// borders. With radius 1, 0 0 3 0 0 becomes 0 1 1 1 0. `stride` counts floats, not pixels.
void BoxBlurLine(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
    scratch.resize(count);
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i)
        if (i >= 0 && i < count) sum += data[i * stride];
    for (int i = 0; i < count; ++i) {
        // Results wait in scratch because the sum must later subtract the original values, not
        // blurred ones.
        scratch[i] = sum * inv;
        const int out = i - radius;
        const int in = i + radius + 1;
        if (out >= 0) sum -= data[out * stride];
        if (in < count) sum += data[in * stride];
    }
    for (int i = 0; i < count; ++i)
        data[i * stride] = scratch[i];
}

}  // namespace

// Sizes below 1 are raised to 1, so there is always a first pixel for Blur to point at. The clear
// colour is given straight and multiplied by its alpha here.
Canvas::Canvas(int width, int height, Color clear)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_,
              Pixel{clear.R * clear.A, clear.G * clear.A, clear.B * clear.A, clear.A}) {}

// Takes a straight colour and blends it by alpha times coverage. Fill and Draw clip x and y to the
// canvas before calling. Half-covered opaque red over opaque blue gives 0.5, 0, 0.5 with alpha 1.
void Canvas::Put(int x, int y, Color c, float coverage, Blend mode) {
    Pixel& d = At(x, y);
    const float a = c.A * coverage;
    if (a <= 0.0f) return;
    const float r = c.R * a, g = c.G * a, b = c.B * a;
    switch (mode) {
        case Blend::Over:
            d = {r + d.R * (1 - a), g + d.G * (1 - a), b + d.B * (1 - a), a + d.A * (1 - a)};
            break;
        case Blend::Behind: {
            // Only the share the existing pixel leaves open is filled, so an opaque pixel stays
            // unchanged.
            const float k = 1 - d.A;
            d = {d.R + r * k, d.G + g * k, d.B + b * k, d.A + a * k};
            break;
        }
        case Blend::Atop:
            // New colour is weighted by the alpha already there and alpha itself is kept, so
            // painting cannot spill outside existing content.
            d = {r * d.A + d.R * (1 - a), g * d.A + d.G * (1 - a), b * d.A + d.B * (1 - a), d.A};
            break;
        case Blend::Add:
            d = {std::min(d.R + r, 1.0f), std::min(d.G + g, 1.0f), std::min(d.B + b, 1.0f),
                 std::min(d.A + a, 1.0f)};
            break;
        // Only the alpha of the given colour matters. Colour shrinks together with alpha to keep
        // the pixel correctly multiplied.
        case Blend::Erase: d = {d.R * (1 - a), d.G * (1 - a), d.B * (1 - a), d.A * (1 - a)}; break;
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, const FillStyle& style) {
    // The edge ramp is at least one pixel wide, which gives plain fills their anti-aliasing.
    // Coverage is 0.5 on the edge and reaches 1 and 0 half a ramp to either side; with a ramp of
    // 4, a point 1 outside gets 0.25.
    const float ramp = std::max(style.Feather, 1.0f);
    const Box area = shape.Bounds.Grown(ramp * 0.5f + 1.0f)
                         .Intersected({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    if (area.Empty()) return;
    const int x0 = static_cast<int>(std::floor(area.MinX));
    const int y0 = static_cast<int>(std::floor(area.MinY));
    const int x1 = static_cast<int>(std::ceil(area.MaxX));
    const int y1 = static_cast<int>(std::ceil(area.MaxY));
    const float tileReach = kTile * 0.7072f;  // half the tile's diagonal
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const int ex = std::min(tx + kTile, x1);
            const int ey = std::min(ty + kTile, y1);
            // Distances change by at most one per pixel, so one sample tells
            // whether a whole tile is outside or inside the shape.
            const float dc = shape.Distance({tx + kTile * 0.5f, ty + kTile * 0.5f});
            // The reach is about 5.66, so with a ramp of 1 a centre distance of 10 leaves at least
            // 4.34 and the tile is skipped. Tiles cut off at the area's edge still use the full
            // tile's centre, which keeps the bound valid.
            if (dc - tileReach > ramp * 0.5f) continue;
            const bool inside = dc + tileReach < -ramp * 0.5f;
            for (int y = ty; y < ey; ++y) {
                for (int x = tx; x < ex; ++x) {
                    const Vec2 p{x + 0.5f, y + 0.5f};
                    float coverage = 1.0f;
                    if (!inside) {
                        coverage = Clamp01(0.5f - shape.Distance(p) / ramp);
                        if (coverage <= 0.0f) continue;
                    }
                    Put(x, y, paint(p), coverage * style.Opacity, style.Mode);
                }
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, Color color, const FillStyle& style) {
    Fill(shape, Solid(color), style);
}

// Replaces every pixel, empty ones included, with what f returns; nothing is blended. f receives
// the pixel's centre and its straight colour.
void Canvas::Shade(const std::function<Color(Vec2, Color)>& f) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = f({x + 0.5f, y + 0.5f}, Get(x, y));
            At(x, y) = {c.R * c.A, c.G * c.A, c.B * c.A, c.A};
        }
    }
}

Color Canvas::Get(int x, int y) const {
    const Pixel& p = At(x, y);
    // Avoids dividing by zero; an empty pixel has no colour to recover.
    if (p.A <= 0.0f) return {0, 0, 0, 0};
    return {p.R / p.A, p.G / p.A, p.B / p.A, p.A};
}

// Walks the target pixels and maps each back into the source, so enlarging leaves no gaps. The
// source must be another canvas, because it is still being read while pixels are written.
void Canvas::Draw(const Canvas& src, const Affine& placement, float opacity, Blend mode) {
    const Affine inv = placement.Inverse();
    const Box srcBox{0, 0, static_cast<float>(src.width_), static_cast<float>(src.height_)};
    const Box area = placement.Apply(srcBox).Grown(1).Intersected(
        {0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    if (area.Empty()) return;
    const float stretch = std::max(placement.MinStretch(), 1e-3f);
    // Shrinking needs more samples to avoid skipping source pixels: a stretch of 0.4 gives 3 by 3.
    // The cap of 4 limits the cost.
    const int taps = std::clamp(static_cast<int>(std::ceil(1.0f / stretch)), 1, 4);
    const auto fetch = [&](int x, int y) -> Pixel {
        // Outside the source reads as empty, so the picture's border blends out smoothly instead
        // of repeating its last pixel.
        if (x < 0 || y < 0 || x >= src.width_ || y >= src.height_) return {};
        return src.At(x, y);
    };
    for (int y = static_cast<int>(area.MinY); y < static_cast<int>(std::ceil(area.MaxY)); ++y) {
        for (int x = static_cast<int>(area.MinX); x < static_cast<int>(std::ceil(area.MaxX)); ++x) {
            Pixel sum{};
            for (int sy = 0; sy < taps; ++sy) {
                for (int sx = 0; sx < taps; ++sx) {
                    const Vec2 q = inv.Apply(Vec2{x + (sx + 0.5f) / taps, y + (sy + 0.5f) / taps});
                    // Pixel centres lie at half units: q.X = 3.5 gives fx = 3 and u = 0, which is
                    // exactly pixel 3. The floor below also keeps negative positions right, where
                    // a cast would round towards zero.
                    const float fx = q.X - 0.5f;
                    const float fy = q.Y - 0.5f;
                    const int ix = static_cast<int>(std::floor(fx));
                    const int iy = static_cast<int>(std::floor(fy));
                    const float u = fx - ix;
                    const float v = fy - iy;
                    const Pixel p00 = fetch(ix, iy), p10 = fetch(ix + 1, iy);
                    const Pixel p01 = fetch(ix, iy + 1), p11 = fetch(ix + 1, iy + 1);
                    const auto bl = [&](float Pixel::*c) {
                        return (p00.*c * (1 - u) + p10.*c * u) * (1 - v) +
                               (p01.*c * (1 - u) + p11.*c * u) * v;
                    };
                    sum.R += bl(&Pixel::R);
                    sum.G += bl(&Pixel::G);
                    sum.B += bl(&Pixel::B);
                    sum.A += bl(&Pixel::A);
                }
            }
            const float n = static_cast<float>(taps * taps);
            if (sum.A <= 0.0f) continue;
            // Put expects straight colour, so the sums are divided by summed alpha, where the
            // sample count cancels out. Only alpha needs dividing by n.
            const Color c{sum.R / sum.A, sum.G / sum.A, sum.B / sum.A, std::min(sum.A / n, 1.0f)};
            Put(x, y, c, opacity, mode);
        }
    }
}

void Canvas::Blur(float radius) {
    // Three box passes approximate a Gaussian. A radius of 6 gives k = 3, so colour travels up to
    // 9 pixels; even a radius of 0 blurs slightly, since k is at least 1.
    const int k = std::max(1, static_cast<int>(std::lround(radius * 0.5f)));
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int channel = 0; channel < 4; ++channel) {
            // Steps from R to the other channels, which relies on Pixel being four adjacent
            // floats.
            float* base = &pixels_[0].R + channel;
            for (int y = 0; y < height_; ++y)
                BoxBlurLine(base + static_cast<std::size_t>(y) * width_ * 4, width_, 4, k, scratch);
            for (int x = 0; x < width_; ++x)
                BoxBlurLine(base + static_cast<std::size_t>(x) * 4, height_, width_ * 4, k, scratch);
        }
    }
}

// Keeps only the coverage and recolours it, turning any drawing into a flat silhouette; c.A scales
// the alpha further.
void Canvas::Tint(Color c) {
    for (Pixel& p : pixels_) {
        const float a = p.A * c.A;
        p = {c.R * a, c.G * a, c.B * a, a};
    }
}

Image Canvas::ToImage() const {
    Image img{width_, height_, std::vector<std::uint8_t>(pixels_.size() * 4)};
    std::vector<Color> straight(pixels_.size());
    std::vector<std::uint8_t> known(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels_[i];
        const std::uint8_t a = ToByte(p.A);
        known[i] = a > 0;
        if (a > 0) straight[i] = {p.R / p.A, p.G / p.A, p.B / p.A, p.A};
    }
    // Spreads edge colour into clear pixels one step per pass, up to four steps, so that filtering
    // does not pull in black.
    for (int pass = 0; pass < 4; ++pass) {
        // New pixels are marked in a copy, so a pass reads only colours known before it began and
        // scan order has no effect.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) continue;
                Color sum{0, 0, 0, 0};
                int n = 0;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                    if (!known[j]) continue;
                    sum = {sum.R + straight[j].R, sum.G + straight[j].G, sum.B + straight[j].B, 0};
                    ++n;
                }
                if (n == 0) continue;
                straight[i] = {sum.R / n, sum.G / n, sum.B / n, 0};
                next[i] = 1;
            }
        }
        known.swap(next);
    }
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        img.Rgba[i * 4 + 0] = known[i] ? ToByte(straight[i].R) : 0;
        img.Rgba[i * 4 + 1] = known[i] ? ToByte(straight[i].G) : 0;
        img.Rgba[i * 4 + 2] = known[i] ? ToByte(straight[i].B) : 0;
        // Alpha comes from the canvas itself, so pixels that only received spread colour stay
        // clear.
        img.Rgba[i * 4 + 3] = ToByte(pixels_[i].A);
    }
    return img;
}

// The shape is mapped to canvas pixels but the style is not, so Feather here is in pixels.
void Pen::Fill(const Shape& s, Color c, FillStyle style) const { Target.Fill(Transformed(s, M), c, style); }

void Pen::Fill(const Shape& s, const Paint& p, FillStyle style) const {
    // The paint is mapped along with the shape, so a gradient stays attached to it.
    Target.Fill(Transformed(s, M), Transformed(p, M), style);
}

void Pen::FillOutlined(const Shape& s, const Paint& p, Color outline, float width) const {
    // The outline straddles the edge: a width of 6 covers 3 units either side. It is painted as a
    // full shape first, so see-through paint shows it underneath.
    Fill(Grown(s, width * 0.5f), outline);
    Fill(Grown(s, -width * 0.5f), p);
}

void Pen::Soft(const Shape& s, Color c, float blur, Blend mode) const {
    // Blur is given in pen units: 5 at 2 pixels per unit makes a 10 pixel ramp.
    Target.Fill(Transformed(s, M), c,
                {.Mode = mode, .Opacity = 1.0f, .Feather = std::max(1.0f, blur * PixelsPerUnit())});
}

}  // namespace Tovarin::Nestfall::AssetGen
