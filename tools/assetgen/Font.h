#pragma once
// A small built-in lettering: capitals, digits and a little punctuation drawn as
// round-capped strokes, so titles, stamps and banners need no font file. '*' is a
// filled star and '@' a filled heart.
#include <string_view>

#include "Shapes.h"

namespace Tovarin::Nestfall::AssetGen {

struct TextStyle {
    float CapHeight = 40.0f;  // height of a capital letter
    float Weight = 0.12f;     // half the stroke width, as a share of CapHeight
    float Tracking = 0.12f;   // extra space between letters, share of CapHeight
};

/// Width of `text` set in `style`, outer stroke edges included.
float TextWidth(std::string_view text, const TextStyle& style);
/// `text` with its middle (half cap height, half width) on `centre`.
Shape TextShape(std::string_view text, Vec2 centre, const TextStyle& style);
/// `text` set around a circle of `radius`, centred on the angle `middleDeg`
/// (-90 is the top). Along the top the letters stand outwards; with `underneath`
/// they run along the bottom, upright, still read from left to right.
Shape TextOnArc(std::string_view text, Vec2 centre, float radius, float middleDeg, const TextStyle& style,
                bool underneath = false);

}  // namespace Tovarin::Nestfall::AssetGen
