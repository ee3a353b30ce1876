// The application icon in the hicolor sizes desktops look up: three eggs in a
// straw nest on a sky tile. Drawn on a 256-unit grid and scaled, so every size
// is painted at its own resolution rather than shrunk from the largest.
#include <string>

#include "ArtKit.h"
#include "Eggs.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

Picture Icon(int size) {
    Canvas c(size, size);
    const Pen pen = Pen{c}.Then(Affine::Scale(size / 256.0f));
    const Vec2 m{128, 128};
    // Small sizes lose thin lines: thicken them as the icon shrinks.
    const float line = size <= 32 ? 10.0f : 6.0f;
    pen.FillOutlined(RoundRect(m, 118, 118, 44),
                     Linear(m + Vec2{0, -118}, m + Vec2{0, 118}, Lighter(Palette::Sky, 0.35f), Palette::Sky),
                     Palette::Outline, line);
    // Eggs first, the nest's front rim over their lower halves.
    DrawEgg(pen, 2, m + Vec2{-46, 22}, 42);
    DrawEgg(pen, 6, m + Vec2{44, 16}, 48);
    DrawEgg(pen, 4, m + Vec2{0, -24}, 56);
    pen.FillOutlined(Ellipse(m + Vec2{0, 74}, 100, 38),
                     Linear(m + Vec2{0, 36}, m + Vec2{0, 112}, Palette::Straw, Palette::StrawDeep),
                     Palette::Outline, line);
    if (size >= 48) {
        for (int i = -3; i <= 3; ++i)
            pen.Fill(Outline(Ellipse(m + Vec2{i * 24.0f, 74 + (i % 2) * 6.0f}, 24, 8), 1.6f),
                     Palette::WoodDeep.WithAlpha(0.55f));
    }
    return ToPicture(c);
}

}  // namespace

void AddIcons(Catalogue& out) {
    for (const int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        out.push_back({"icons/hicolor/" + name + "/apps/nestfall.png", [size] { return Icon(size); }});
    }
}

}  // namespace Tovarin::Nestfall::AssetGen
