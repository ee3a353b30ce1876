// The dropper: a small round sky creature whose two tentacles hold the next egg
// (frame 0) and let it go (frame 1). The egg hangs below the picture's bottom middle.
#include <cmath>

#include "ArtKit.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// The coordinates in DropperFrame are plain pixels of this canvas, so a new size would move the
// creature off centre or cut it off, not scale it.
constexpr int kSize = 256;
const Color kBody = Hex(0xF59AC4);
const Color kBodyLight = Hex(0xFFD0E4);
const Color kBodyDeep = Hex(0xD4679B);
const Color kBelly = Hex(0xFFE6F0);

// A tentacle as a tapered curve from `root` bending by `curl` degrees along its length.
Shape Tentacle(Vec2 root, float startDeg, float curl, float length, float r0, float r1) {
    // Each of the ten capsules starts where the last one ended and with the same radius, so the
    // taper has no steps. The heading turns by a tenth of `curl` after each piece, so the last
    // piece points along `startDeg` plus nine tenths of `curl`.
    std::vector<Shape> parts;
    Vec2 p = root;
    float angle = startDeg;
    constexpr int kSegments = 10;
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = static_cast<float>(i) / kSegments;
        const float t1 = static_cast<float>(i + 1) / kSegments;
        const Vec2 next = p + Polar(angle, length / kSegments);
        parts.push_back(Capsule(p, next, Lerp(r0, r1, t0), Lerp(r0, r1, t1)));
        p = next;
        angle += curl / kSegments;
    }
    return Union(std::move(parts));
}

// Only frame 1 gives the open pose; any other number gives the holding one. Tentacles come first
// because their roots lie inside the body, which then covers the joins.
Picture DropperFrame(int frame) {
    Canvas c(kSize, kSize);
    const Pen pen{c};
    const bool open = frame == 1;
    const Vec2 centre{128, 104};
    // Tentacles behind the body: two holding, two little side ones.
    for (const float s : {-1.0f, 1.0f}) {
        const Shape side = Tentacle(centre + Vec2{s * 58, 30}, s > 0 ? 20.0f : 160.0f,
                                    s * (open ? -40.0f : 50.0f), 54, 13, 7);
        pen.FillOutlined(side, Linear({0, 100}, {0, 190}, kBody, kBodyDeep), Palette::Outline, 5);
        // The start angles mirror each other about 90 degrees (75 and 105, or 55 and 125), and `s`
        // flips the curl to match. Holding, the right one turns from 75 towards 145; open, it
        // turns from 55 towards 5.
        const float start = open ? (s > 0 ? 55.0f : 125.0f) : (s > 0 ? 75.0f : 105.0f);
        const float curl = open ? s * -50.0f : s * 70.0f;
        const Shape hold = Tentacle(centre + Vec2{s * 28, 52}, start, curl, open ? 88.0f : 94.0f, 15, 7);
        pen.FillOutlined(hold, Linear({0, 130}, {0, 250}, kBody, kBodyDeep), Palette::Outline, 5);
        // Suckers: small light dots along the inner side.
        for (int k = 1; k <= 3; ++k) {
            const float t = k / 4.0f;
            const float a = start + curl * t;
            Vec2 p = centre + Vec2{s * 28, 52};
            float ang = start;
            // This walk repeats the steps of Tentacle to find a joint on the curve, so the root,
            // length and segment count of ten must match those used for `hold`. The values 0.25,
            // 0.5 and 0.75 of `t` stop after 2, 5 and 7 segments.
            for (int i = 0; i < static_cast<int>(t * 10); ++i) {
                p += Polar(ang, (open ? 88.0f : 94.0f) / 10);
                ang += curl / 10;
            }
            pen.Fill(Circle(p + Polar(a - s * 90.0f, 6.0f), 3.2f), kBelly.WithAlpha(0.9f));
        }
    }
    // Body: a soft dome with a light belly.
    const Shape body = Union({Ellipse(centre, 76, 66), Ellipse(centre + Vec2{0, 26}, 66, 40)});
    pen.FillOutlined(body,
                     Radial(centre + Vec2{-24, -30}, 110, {{0, kBodyLight}, {0.55f, kBody}, {1, kBodyDeep}}),
                     Palette::Outline, 6);
    // The belly ellipse reaches 70 below the centre but the body only 66, so it is clipped. The
    // shrink of 3 is half the outline width.
    pen.Fill(Intersect(Grown(body, -3), Ellipse(centre + Vec2{0, 44}, 50, 26)), kBelly.WithAlpha(0.8f));
    // Little sprout on top.
    pen.FillOutlined(Capsule(centre + Vec2{0, -62}, centre + Vec2{6, -78}, 4), Palette::Leaf,
                     Palette::Outline, 4);
    for (const float s : {-1.0f, 1.0f})
        pen.FillOutlined(Transformed(Ellipse({0, 0}, 15, 7),
                                     Affine::Place(centre + Vec2{6 + s * 12, -82}, 0.85f, s * -25)),
                         Linear(centre + Vec2{0, -90}, centre + Vec2{0, -74}, Hex(0xB6E39A), Palette::Leaf),
                         Palette::Outline, 4);
    // Face.
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 e = centre + Vec2{s * 26, -4};
        if (open) {
            pen.Fill(Arc(e + Vec2{0, 6}, 11, 205, 335, 3.6f), Palette::Outline);
        } else {
            pen.Fill(Ellipse(e, 10, 13), Palette::Outline);
            pen.Fill(Circle(e + Vec2{-3, -5}, 4), Palette::White);
            pen.Fill(Circle(e + Vec2{3, 5}, 1.8f), Palette::White);
        }
        pen.Soft(Ellipse(centre + Vec2{s * 46, 16}, 12, 7), Palette::Blush.WithAlpha(0.7f), 6);
    }
    if (open) {
        const Vec2 m = centre + Vec2{0, 18};
        // A distance is negative inside a shape, so the lambda keeps what lies below the circle's
        // own middle, leaving a half disc with a flat top.
        pen.FillOutlined(Intersect(Circle(m + Vec2{0, -3}, 10),
                                   Shape{[m](Vec2 p) { return m.Y - 3 - p.Y; }, Box::Around(m, 12, 12)}),
                         Hex(0xC23B4E), Palette::Outline, 3);
    } else {
        pen.Fill(Arc(centre + Vec2{0, 12}, 8, 30, 150, 2.6f), Palette::Outline);
    }
    Shine(pen, centre + Vec2{-34, -34}, 10, 20, 40, 0.75f);
    return ToPicture(c);
}

}  // namespace

// The entries hold functions, so no frame is drawn until an entry is called.
void AddDropper(Catalogue& out) {
    out.push_back({"sprites/dropper/Dropper_0.png", [] { return DropperFrame(0); }});
    out.push_back({"sprites/dropper/Dropper_1.png", [] { return DropperFrame(1); }});
}

}  // namespace Tovarin::Nestfall::AssetGen
