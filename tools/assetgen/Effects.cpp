// Particle sprites. Glow, Sparkle, Ring, Puff and Confetti are white so effects can
// tint them; Star, Heart and Feather carry their own colours.
#include "ArtKit.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

Picture Glow() {
    Canvas c(128, 128);
    // The gradient ends at the circle's own radius with alpha 0, so no rim shows. Only alpha
    // changes between the stops: it is 0.7 at 15.5 pixels from the middle and 0.18 at about 37.
    Pen{c}.Fill(Circle({64, 64}, 62), Radial({64, 64}, 62,
                                             {{0, Palette::White},
                                              {0.25f, Hex(0xFFFFFF, 0.7f)},
                                              {0.6f, Hex(0xFFFFFF, 0.18f)},
                                              {1, Hex(0xFFFFFF, 0)}}));
    return ToPicture(c);
}

Picture StarSprite() {
    Canvas c(128, 128);
    const Pen pen{c};
    pen.Fill(Circle({64, 66}, 62), Radial({64, 66}, 62, {{0, Hex(0xFFF3B0, 0.6f)}, {1, Hex(0xFFF3B0, 0)}}));
    // Growing by 4 takes the points from 44 to about 48 from the centre, still well within the
    // halo of 62.
    const Shape star = Grown(Star({64, 68}, 44, 20, 5), 4);
    pen.FillOutlined(star, Linear({64, 20}, {64, 110}, Hex(0xFFF6C4), Palette::Gold), Palette::GoldDeep, 5);
    Shine(pen, {52, 50}, 6, 12, 30, 0.8f);
    return ToPicture(c);
}

Picture Sparkle() {
    Canvas c(128, 128);
    const Pen pen{c};
    pen.Fill(Circle({64, 64}, 40), Radial({64, 64}, 40, {{0, Hex(0xFFFFFF, 0.7f)}, {1, Hex(0xFFFFFF, 0)}}));
    pen.Soft(Twinkle({64, 64}, 60, 0.16f), Palette::White, 2);
    // The second twinkle is turned by 45 degrees and less than half as long, so its points fill
    // the gaps between the long ones.
    pen.Fill(Twinkle({64, 64}, 26, 0.2f, 45), Palette::White.WithAlpha(0.8f));
    return ToPicture(c);
}

Picture Feather() {
    Canvas c(128, 128);
    // The feather is drawn upright around (0, 0); this pen moves it to the middle of the canvas
    // and tilts it by 30 degrees, so all the coordinates below are relative to that centre.
    const Pen pen = Pen{c}.Then(Affine::Place({64, 64}, 1.0f, 30));
    std::vector<Vec2> p = {{0, -56}};
    AppendCubic(p, {0, -56}, {26, -40}, {24, 20}, {2, 44}, 14);
    AppendCubic(p, {2, 44}, {-22, 24}, {-26, -36}, {0, -56}, 14);
    // The second curve ends on the point the list began with, so the repeated point is dropped
    // before the polygon is made.
    p.pop_back();
    const Shape vane = Polygon(p);
    pen.FillOutlined(vane, Linear({-20, -50}, {20, 40}, Palette::White, Hex(0xF6E6D0)), Palette::OutlineSoft,
                     3.5f);
    // Five pairs of barbs start on the shaft at y from -34 to 22 and rise by 10 towards the edge.
    // Clipping to the vane stops them from sticking out where it narrows.
    for (int k = 0; k < 5; ++k) {
        const float y = -34.0f + k * 14.0f;
        for (const float s : {-1.0f, 1.0f})
            pen.Fill(Intersect(Capsule({0, y}, {s * 24, y - 10}, 1.2f), vane), Hex(0xE3CDB0));
    }
    // Drawn last to cover the roots of the barbs. It runs to y = 58, past the vane's end at 44,
    // which leaves a bare quill.
    pen.Fill(Capsule({0, -48}, {1, 58}, 2.2f), Hex(0xC9A27A));
    return ToPicture(c);
}

Picture Ring() {
    Canvas c(256, 256);
    const Pen pen{c};
    // The soft ring lies under the crisp one on the same radius, so it shows only as a glow on
    // both sides.
    pen.Soft(Outline(Circle({128, 128}, 110), 6), Palette::White.WithAlpha(0.6f), 14);
    pen.Fill(Outline(Circle({128, 128}, 110), 5), Palette::White);
    return ToPicture(c);
}

// A bold white ring edged in dark brown: it reads over light and dark eggs alike.
Picture BoldRing() {
    Canvas c(256, 256);
    const Pen pen{c};
    // Both rings share the radius 108, so the wider dark one must come first; what the white one
    // leaves uncovered becomes the edge on both sides.
    pen.Fill(Outline(Circle({128, 128}, 108), 15), Palette::Outline.WithAlpha(0.9f));
    pen.Fill(Outline(Circle({128, 128}, 108), 10), Palette::White);
    return ToPicture(c);
}

Picture HeartSprite() {
    Canvas c(128, 128);
    const Pen pen{c};
    const Shape h = Heart({64, 66}, 46);
    pen.FillOutlined(h, Linear({64, 24}, {64, 108}, Hex(0xFFB3C9), Palette::Rose), Hex(0xB83A5A), 5);
    Shine(pen, {44, 48}, 8, 14, 40, 0.8f);
    return ToPicture(c);
}

Picture Puff() {
    Canvas c(128, 128);
    const Pen pen{c};
    const Shape cloud =
        Union({Circle({64, 56}, 32), Circle({40, 72}, 24), Circle({88, 72}, 26), Circle({64, 82}, 26)});
    pen.Soft(cloud, Palette::White.WithAlpha(0.95f), 6);
    // Read from right to left, this moves the middle to (0, 0), shrinks, and moves back, so the
    // copy stays centred on (64, 64). The point (40, 72) lands on (49.6, 68.8).
    pen.Soft(
        Transformed(cloud, Affine::Translate({64, 64}) * Affine::Scale(0.6f) * Affine::Translate({-64, -64})),
        Palette::White, 10);
    return ToPicture(c);
}

Picture ConfettiPiece() {
    Canvas c(32, 20);
    Pen{c}.Fill(RoundRect({16, 10}, 14, 8, 3), Palette::White);
    return ToPicture(c);
}

}  // namespace

// Functions are stored here uncalled, so adding the entries costs no drawing.
void AddEffects(Catalogue& out) {
    out.push_back({"sprites/fx/Glow.png", Glow});
    out.push_back({"sprites/fx/Star.png", StarSprite});
    out.push_back({"sprites/fx/Sparkle.png", Sparkle});
    out.push_back({"sprites/fx/Feather.png", Feather});
    out.push_back({"sprites/fx/Ring.png", Ring});
    out.push_back({"sprites/fx/BoldRing.png", BoldRing});
    out.push_back({"sprites/fx/Heart.png", HeartSprite});
    out.push_back({"sprites/fx/Puff.png", Puff});
    out.push_back({"sprites/fx/Confetti.png", ConfettiPiece});
}

}  // namespace Tovarin::Nestfall::AssetGen
