/*
 * Supplies a small colour value, ways to blend and fade it, and named constants built from hex
 * codes at compile time. Lighter and Darker both go through Mix and pass the source alpha in their
 * target, so only the colour channels move. Canvas stores premultiplied pixels instead, so a value
 * has to be converted when it passes between the two.
 */
#pragma once
// Colours as straight (not premultiplied) RGBA floats 0..1, and the game's palette.
#include <cstdint>

#include "Geometry.h"

namespace Tovarin::Nestfall::AssetGen {

struct Color {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;

    Color WithAlpha(float a) const { return {R, G, B, a}; }
    // Scales the alpha already there, where WithAlpha replaces it: alpha 0.5 faded by 0.5 gives
    // 0.25.
    Color Faded(float factor) const { return {R, G, B, A * factor}; }
};

/// 0xRRGGBB, opaque unless `alpha` says otherwise.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    // Each byte is shifted down, masked and divided by 255: 0xFFC44D gives 1.0, 196/255 = 0.769
    // and 77/255 = 0.302.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t), Lerp(a.A, b.A, t)};
}
/// Towards white by `t`, alpha kept.
inline Color Lighter(const Color& c, float t) { return Mix(c, Color{1, 1, 1, c.A}, t); }
/// Towards a warm dark brown by `t` (shadows stay warm, never grey).
inline Color Darker(const Color& c, float t) { return Mix(c, Color{0.22f, 0.09f, 0.06f, c.A}, t); }

namespace Palette {
constexpr Color Outline = Hex(0x4A2616);
constexpr Color OutlineSoft = Hex(0x7A4630);
constexpr Color Cream = Hex(0xFFF5E1);
constexpr Color Paper = Hex(0xFFFBF2);
constexpr Color Honey = Hex(0xFFC44D);
constexpr Color Gold = Hex(0xF5B82E);
constexpr Color GoldDeep = Hex(0xC9851A);
constexpr Color Silver = Hex(0xC9D3DE);
constexpr Color SilverDeep = Hex(0x7F8C9C);
constexpr Color Coral = Hex(0xFF7A6B);
constexpr Color Peach = Hex(0xFFB48C);
constexpr Color Pink = Hex(0xFF93B8);
constexpr Color Rose = Hex(0xE8557A);
constexpr Color Straw = Hex(0xE7B765);
constexpr Color StrawDeep = Hex(0xB77E3A);
constexpr Color Wood = Hex(0x9A5E34);
constexpr Color WoodDeep = Hex(0x6B3B20);
constexpr Color Leaf = Hex(0x86C27A);
constexpr Color Sky = Hex(0x8FD6FF);
constexpr Color Lilac = Hex(0xC6A4EC);
constexpr Color Skin = Hex(0xFFDCC4);
constexpr Color SkinShade = Hex(0xF4B99C);
constexpr Color Blush = Hex(0xFF8FA0);
constexpr Color White = Hex(0xFFFFFF);
constexpr Color Danger = Hex(0xFF4F6A);
}  // namespace Palette

}  // namespace Tovarin::Nestfall::AssetGen
