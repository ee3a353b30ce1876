#pragma once
// Plain 2D maths for the generator: points, boxes and affine maps. Picture space
// has y pointing down, like the pixel rows.
#include <algorithm>
#include <cmath>

namespace Tovarin::Nestfall::AssetGen {

constexpr float kPi = 3.14159265358979f;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// Hermite step from 0 at `e0` to 1 at `e1`.
inline float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

struct Vec2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vec2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr Vec2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vec2 operator-() const { return {-X, -Y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
};

inline float Dot(Vec2 a, Vec2 b) { return a.X * b.X + a.Y * b.Y; }
inline float Cross(Vec2 a, Vec2 b) { return a.X * b.Y - a.Y * b.X; }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline Vec2 Normalised(Vec2 v) {
    const float len = Length(v);
    return len > 0.0f ? v / len : Vec2{};
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
/// Unit vector at `degrees`, 0 = +x, 90 = +y (down on the picture).
inline Vec2 Polar(float degrees, float radius = 1.0f) {
    const float r = Radians(degrees);
    return {std::cos(r) * radius, std::sin(r) * radius};
}
inline Vec2 Rotated(Vec2 v, float degrees) {
    const float r = Radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

/// Axis-aligned box, min inclusive, max exclusive in pixels when used for loops.
struct Box {
    float MinX = 0.0f;
    float MinY = 0.0f;
    float MaxX = 0.0f;
    float MaxY = 0.0f;

    static Box Around(Vec2 c, float rx, float ry) { return {c.X - rx, c.Y - ry, c.X + rx, c.Y + ry}; }
    Box Grown(float by) const { return {MinX - by, MinY - by, MaxX + by, MaxY + by}; }
    Box United(const Box& o) const {
        return {std::min(MinX, o.MinX), std::min(MinY, o.MinY), std::max(MaxX, o.MaxX),
                std::max(MaxY, o.MaxY)};
    }
    Box Intersected(const Box& o) const {
        return {std::max(MinX, o.MinX), std::max(MinY, o.MinY), std::min(MaxX, o.MaxX),
                std::min(MaxY, o.MaxY)};
    }
    bool Empty() const { return MinX >= MaxX || MinY >= MaxY; }
};

/// x' = A x + B y + Tx, y' = C x + D y + Ty. Maps a drawing's local units to pixels.
struct Affine {
    float A = 1.0f, B = 0.0f, C = 0.0f, D = 1.0f, Tx = 0.0f, Ty = 0.0f;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.X, t.Y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Scale(float s) { return Scale(s, s); }
    static Affine Rotate(float degrees) {
        const float r = Radians(degrees);
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {c, -s, s, c, 0, 0};
    }
    /// Local origin at `at`, uniform `scale`, turned by `degrees`.
    static Affine Place(Vec2 at, float scale, float degrees = 0.0f) {
        return Translate(at) * Rotate(degrees) * Scale(scale);
    }
    /// Applies `o` first, then this.
    Affine operator*(const Affine& o) const {
        return {A * o.A + B * o.C, A * o.B + B * o.D,        C * o.A + D * o.C,
                C * o.B + D * o.D, A * o.Tx + B * o.Ty + Tx, C * o.Tx + D * o.Ty + Ty};
    }
    Vec2 Apply(Vec2 p) const { return {A * p.X + B * p.Y + Tx, C * p.X + D * p.Y + Ty}; }
    Affine Inverse() const {
        const float det = A * D - B * C;
        const float inv = det != 0.0f ? 1.0f / det : 0.0f;
        const float ia = D * inv, ib = -B * inv, ic = -C * inv, id = A * inv;
        return {ia, ib, ic, id, -(ia * Tx + ib * Ty), -(ic * Tx + id * Ty)};
    }
    /// Smallest stretch of the map: a local distance times this never overshoots
    /// the distance in pixels, which keeps edges anti-aliased under squash.
    float MinStretch() const {
        const float e = A * A + B * B + C * C + D * D;
        const float det = A * D - B * C;
        const float disc = std::sqrt(std::max(0.0f, e * e - 4.0f * det * det));
        return std::sqrt(std::max(0.0f, (e - disc) * 0.5f));
    }
    Box Apply(const Box& b) const {
        const Vec2 p[4] = {Apply(Vec2{b.MinX, b.MinY}), Apply(Vec2{b.MaxX, b.MinY}),
                           Apply(Vec2{b.MinX, b.MaxY}), Apply(Vec2{b.MaxX, b.MaxY})};
        Box out{p[0].X, p[0].Y, p[0].X, p[0].Y};
        for (const Vec2& q : p)
            out = out.United({q.X, q.Y, q.X, q.Y});
        return out;
    }
};

}  // namespace Tovarin::Nestfall::AssetGen
