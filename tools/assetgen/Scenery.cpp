/*
 * Paints whole landscapes from a few reusable pieces. Each picture function makes a canvas, wraps
 * it in a pen and paints from back to front, since later fills cover earlier ones: sky first, then
 * land and props, and in the gallery pictures the figure last. Clouds, nests and figures are drawn
 * in their own local units through a pen with an added placement, so one set of numbers serves
 * every size. Y grows downwards, so negative local values lie above the anchor point. Scattered
 * details come from generators with fixed seeds, and the title picture is handed to the catalogue
 * as a function to be run later.
 */
#include "Scenery.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ArtKit.h"
#include "CutScenes.h"
#include "Eggs.h"
#include "Heroine.h"
#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {

// The rectangle overruns the picture by 4 on each side, which keeps its edge out of sight. The
// gradient's end point lies at three quarters of the height, 540 in a 720 picture, so the bottom
// colour is reached near the horizon.
void Sky(const Pen& pen, float w, float h, Color top, Color bottom) {
    pen.Fill(RoundRect({w * 0.5f, h * 0.5f}, w * 0.5f + 4, h * 0.5f + 4, 0),
             Linear({0, 0}, {0, h * 0.75f}, top, bottom));
}

// The shape is laid out for size 100, where it is about 180 wide, so a size of 120 scales it by
// 1.2. The half-clear copy grown by 4 goes underneath and shows only as a pale rim.
void Cloud(const Pen& pen, Vec2 at, float size) {
    const Pen p = pen.Then(Affine::Place(at, size / 100.0f));
    const Shape c = Union(
        {Circle({0, 0}, 46), Circle({-52, 18}, 34), Circle({52, 16}, 38), RoundRect({0, 30}, 92, 24, 24)});
    p.Fill(Grown(c, 4), Hex(0xFFFFFF, 0.5f));
    p.Fill(c, Linear({0, -40}, {0, 56}, Palette::White, Hex(0xE3EEFF)));
}

// The gradient runs from the crest to a little below the centre. Callers put the centre below the
// picture's bottom edge so that only the cap shows: centre 760 with ry 300 puts the crest at 460.
void Hill(const Pen& pen, Vec2 centre, float rx, float ry, Color a, Color b) {
    const Shape s = Ellipse(centre, rx, ry);
    pen.Fill(Grown(s, 3), Darker(b, 0.25f).WithAlpha(0.6f));
    pen.Fill(s, Linear(centre + Vec2{0, -ry}, centre + Vec2{0, ry * 0.4f}, a, b));
}

// The order of the draws is part of the look: adding or moving one changes all the flowers after
// it for the same seed. The area needs a height above zero, as the size calculation divides by it.
void Flowers(const Pen& pen, const Box& area, int count, unsigned seed) {
    static const Color kPetals[] = {Palette::White, Palette::Pink, Palette::Honey, Palette::Lilac};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Vec2 at{rng.Range(area.MinX, area.MaxX), rng.Range(area.MinY, area.MaxY)};
        // Flowers lower in the area are nearer and so larger: the factor grows from 0.6 at the top
        // to 1.4 at the bottom, for sizes of 3 to 14.
        const float s = rng.Range(5, 10) * (0.6f + 0.8f * (at.Y - area.MinY) / (area.MaxY - area.MinY));
        // The upper bound has to match the number of entries in kPetals.
        const Color c = kPetals[rng.Int(0, 4)];
        std::vector<Shape> petals;
        for (int k = 0; k < 5; ++k)
            petals.push_back(Circle(at + Polar(k * 72.0f - 90.0f, s), s * 0.8f));
        pen.Fill(Union(petals), c);
        pen.Fill(Circle(at, s * 0.6f), Palette::Honey);
    }
}

// The glow fades to zero alpha exactly at its own radius, so no ring shows. The disc's highlight
// sits up and to the left, and its gradient radius of 1.4 r just about spans the way to the
// opposite rim.
void Sun(const Pen& pen, Vec2 at, float r) {
    pen.Fill(Circle(at, r * 3), Radial(at, r * 3, {{0, Hex(0xFFF6C8, 0.8f)}, {1, Hex(0xFFF6C8, 0.0f)}}));
    pen.Fill(Circle(at, r),
             Radial(at + Vec2{-r * 0.3f, -r * 0.3f}, r * 1.4f, {{0, Hex(0xFFFBE0)}, {1, Hex(0xFFD45E)}}));
}

// Eggs go first and the cup is painted over their lower parts, which makes them sit in the nest.
void NestWithEggs(const Pen& pen, Vec2 at, float scale, std::initializer_list<int> kinds) {
    const Pen p = pen.Then(Affine::Place(at, scale));
    p.Soft(Ellipse({0, 70}, 300, 40), Palette::Outline.WithAlpha(0.3f), 30);
    int k = 0;
    const int n = static_cast<int>(kinds.size());
    for (const int kind : kinds) {
        // Centres the row on the nest: three eggs stand at -120, 0 and 120. Every second egg is
        // raised by 22 and drawn 12 larger.
        const float x = (k - (n - 1) * 0.5f) * 120.0f;
        DrawEgg(p, kind, {x, -62 - (k % 2) * 22.0f}, 70 + (k % 2) * 12.0f);
        ++k;
    }
    // The second shape is a half plane, negative below y = -10, so the cup is the ellipse with its
    // top cut off. Its box has to enclose the part of the ellipse that is kept.
    const Shape cup = Intersect(Ellipse({0, 10}, 290, 80),
                                Shape{[](Vec2 q) { return -10 - q.Y; }, Box{-300, -80, 300, 100}});
    p.FillOutlined(cup, Linear({0, -10}, {0, 90}, Palette::Straw, Palette::StrawDeep), Palette::Outline, 8);
    // Pairs of crossing straws, dark ones leaning one way and light ones the other, from x = -270
    // to 274. Clipping to the cup shrunk by 6 keeps them off its edge.
    for (int i = 0; i < 18; ++i) {
        const float x = -270.0f + 32.0f * i;
        p.Fill(Intersect(Capsule({x, 0}, {x + 46, 80}, 5), Grown(cup, -6)),
               Palette::StrawDeep.WithAlpha(0.7f));
        p.Fill(Intersect(Capsule({x + 36, 0}, {x - 10, 80}, 4), Grown(cup, -6)),
               Hex(0xF6D58E).WithAlpha(0.85f));
    }
    // Keeps only the part of the ring above y = -8, the upper arc of the rim.
    p.Fill(Intersect(Outline(Ellipse({0, -6}, 292, 22), 7),
                     Shape{[](Vec2 q) { return q.Y + 8; }, Box{-300, -40, 300, 30}}),
           Hex(0xF6D58E));
}

// Stars stay in the upper 70 percent of the height. Every fifth one is a twinkle, 16 of the 80,
// and the rest are dots.
void Stars(const Pen& pen, float w, float h, unsigned seed) {
    Rng rng(seed);
    for (int i = 0; i < 80; ++i) {
        const Vec2 at{rng.Range(0, w), rng.Range(0, h * 0.7f)};
        if (i % 5 == 0)
            pen.Fill(Twinkle(at, rng.Range(6, 14)), Hex(0xFFF6C8));
        else
            pen.Fill(Circle(at, rng.Range(1.2f, 2.8f)), Hex(0xFFFFFF, rng.Range(0.5f, 1.0f)));
    }
}

void Figure(const Pen& pen, int outfit, const HeroinePose& pose, Vec2 feet, float scale) {
    const Pen p = pen.Then(Affine::Place(feet, scale));
    GroundShadow(p, {0, -2}, 80, 14, 0.25f);
    DrawHeroine(p, outfit, pose);
}

// The two axes scale separately, so the proportions change when the target's differ: 1280 x 720 to
// 640 x 640 scales by 0.5 and 0.89. The source must not have a zero side.
Canvas Scaled(const Canvas& src, int w, int h) {
    Canvas out(w, h);
    out.Draw(src, Affine::Scale(static_cast<float>(w) / src.Width(), static_cast<float>(h) / src.Height()));
    return out;
}

namespace {

Canvas Picnic() {
    Canvas c(1280, 720);
    const Pen pen{c};
    Sky(pen, 1280, 720, Hex(0x8FD6FF), Hex(0xFFF1D6));
    Sun(pen, {1080, 130}, 60);
    Cloud(pen, {240, 140}, 120);
    Cloud(pen, {760, 90}, 90);
    Hill(pen, {300, 760}, 700, 300, Hex(0xA8DC8C), Hex(0x6FB864));
    Hill(pen, {1100, 800}, 650, 320, Hex(0x9AD47E), Hex(0x5FA858));
    Flowers(pen, {40, 520, 1240, 710}, 60, 41);
    // A checked blanket with a basket of eggs.
    const Pen blanket =
        pen.Then(Affine::Translate({760, 600}) * Affine::Scale(1.0f, 0.42f) * Affine::Rotate(8));
    const Shape cloth = RoundRect({0, 0}, 300, 260, 20);
    blanket.FillOutlined(cloth, Palette::White, Palette::Outline, 8);
    // Seven bands each way, 42 wide with gaps of 42 across and 38 with gaps of 38 down. Both sets
    // are translucent, so they darken where they cross and give the checked pattern.
    for (int i = -6; i <= 6; i += 2) {
        blanket.Fill(Intersect(RoundRect({i * 42.0f, 0}, 21, 260, 0), Grown(cloth, -4)), Hex(0xFF7A6B, 0.6f));
        blanket.Fill(Intersect(RoundRect({0, i * 38.0f}, 300, 19, 0), Grown(cloth, -4)), Hex(0xFF7A6B, 0.6f));
    }
    NestWithEggs(pen, {880, 580}, 0.7f, {0, 4, 3});
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Open;
    pose.HandL = {-100, -244};
    pose.HandR = {100, -236};
    pose.ArmsBehindHead = true;
    pose.BlushBoost = 0.2f;
    Figure(pen, 0, pose, {420, 680}, 1.3f);
    return c;
}

Canvas Seaside() {
    Canvas c(1280, 720);
    const Pen pen{c};
    Sky(pen, 1280, 720, Hex(0x7CC8F5), Hex(0xDFF4FF));
    Sun(pen, {220, 120}, 54);
    Cloud(pen, {900, 120}, 110);
    pen.Fill(RoundRect({640, 480}, 700, 90, 0), Linear({0, 390}, {0, 570}, Hex(0x4FB3E8), Hex(0x2F8FCF)));
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 16; ++i)
            pen.Fill(Arc({i * 90.0f + row * 30.0f, 420.0f + row * 36.0f}, 18, 200, 340, 3),
                     Hex(0xFFFFFF, 0.7f));
    // The crest of the sand is at y = 500 and the sea reaches down to 570, so the sand must follow
    // the sea and its waves. The white copy grown by 10 is left showing as foam.
    const Shape sand = Ellipse({640, 900}, 1000, 400);
    pen.Fill(Grown(sand, 10), Hex(0xFFFFFF, 0.8f));
    pen.Fill(sand, Linear({0, 520}, {0, 720}, Hex(0xFFE7B0), Hex(0xF2C983)));
    NestWithEggs(pen, {940, 620}, 0.72f, {1, 7, 5});
    for (const Vec2 at : {Vec2{560, 180}, Vec2{640, 230}})
        pen.Fill(Union({Arc(at + Vec2{-14, 0}, 14, 200, 340, 3), Arc(at + Vec2{14, 0}, 14, 200, 340, 3)}),
                 Palette::Outline);
    HeroinePose pose;
    pose.Look = Eyes::Wink;
    pose.Say = Mouth::Open;
    pose.HandL = {-40, -140};
    pose.HandR = {92, -262};
    pose.HeadTilt = -5;
    Figure(pen, 1, pose, {400, 690}, 1.3f);
    return c;
}

Canvas Garden() {
    Canvas c(1280, 720);
    const Pen pen{c};
    Sky(pen, 1280, 720, Hex(0xBFE8FF), Hex(0xFFF6E0));
    Cloud(pen, {1000, 110}, 100);
    pen.Fill(RoundRect({640, 620}, 700, 130, 0), Linear({0, 490}, {0, 720}, Hex(0x9AD47E), Hex(0x5FA858)));
    // Sunflowers along the back.
    for (int i = 0; i < 7; ++i) {
        const float x = 80.0f + i * 190.0f;
        // Heights cycle through 300, 340 and 380 so the row doesn't look ruled.
        const float top = 300.0f + (i % 3) * 40.0f;
        pen.FillOutlined(Capsule({x, top}, {x + 6, 560}, 7), Palette::Leaf, Palette::Outline, 4);
        pen.FillOutlined(Transformed(Ellipse({0, 0}, 34, 14), Affine::Place({x + 30, top + 120}, 1.0f, -30)),
                         Palette::Leaf, Palette::Outline, 4);
        // Each petal starts 38 above the origin and is turned in steps of 30 degrees, which rings
        // the head. They are merged first so that the outline follows the whole flower and not
        // each petal.
        std::vector<Shape> petals;
        for (int k = 0; k < 12; ++k)
            petals.push_back(
                Transformed(Ellipse({0, -38}, 12, 24), Affine::Place({x, top}, 1.0f, k * 30.0f)));
        pen.FillOutlined(Union(petals), Linear({x, top - 60}, {x, top + 60}, Hex(0xFFE07A), Hex(0xFFB020)),
                         Palette::Outline, 4);
        pen.FillOutlined(Circle({x, top}, 26),
                         Radial({x - 6, top - 6}, 34, {{0, Hex(0xB8743A)}, {1, Hex(0x7A4424)}}),
                         Palette::Outline, 4);
    }
    Flowers(pen, {40, 560, 1240, 710}, 50, 77);
    NestWithEggs(pen, {920, 630}, 0.7f, {2, 6, 8});
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Smile;
    pose.HandL = {-10, -158};
    pose.HandR = {10, -158};
    pose.HeadTilt = 6;
    Figure(pen, 2, pose, {420, 700}, 1.3f);
    return c;
}

Canvas StarryNight() {
    Canvas c(1280, 720);
    const Pen pen{c};
    Sky(pen, 1280, 720, Hex(0x23265E), Hex(0x6E5AB8));
    Stars(pen, 1280, 720, 99);
    // Cutting an offset circle out of the disc leaves a crescent.
    const Shape moon = Subtract(Circle({1060, 150}, 80), Circle({1100, 120}, 70));
    pen.Fill(Circle({1060, 150}, 150),
             Radial({1060, 150}, 150, {{0, Hex(0xFFF3B0, 0.35f)}, {1, Hex(0xFFF3B0, 0)}}));
    pen.FillOutlined(moon, Linear({1000, 70}, {1100, 230}, Hex(0xFFF7CC), Hex(0xFFD45E)), Palette::Outline,
                     5);
    Hill(pen, {640, 900}, 900, 300, Hex(0x5A6AB8), Hex(0x2F3A7E));
    for (int k = 0; k < 4; ++k) {
        const Vec2 at{760.0f + k * 120.0f, 300.0f + (k % 2) * 90.0f};
        pen.Fill(Circle(at, 100), Radial(at, 100, {{0, Hex(0xFFFFFF, 0.4f)}, {1, Hex(0xFFFFFF, 0)}}));
        DrawEgg(pen, 9 + (k % 2), at, 56);
    }
    HeroinePose pose;
    pose.Look = Eyes::Wide;
    pose.Say = Mouth::Grin;
    pose.HandL = {-40, -140};
    pose.HandR = {96, -246};
    pose.BlushBoost = 0.2f;
    Figure(pen, 3, pose, {400, 690}, 1.3f);
    return c;
}

}  // namespace

Canvas TitleBackground() {
    Canvas c(1920, 1080);
    const Pen pen{c};
    Sky(pen, 1920, 1080, Hex(0x8FD6FF), Hex(0xFFF0D8));
    Sun(pen, {1620, 180}, 80);
    Cloud(pen, {260, 200}, 150);
    Cloud(pen, {1180, 140}, 110);
    Cloud(pen, {1700, 420}, 90);
    Hill(pen, {400, 1150}, 1000, 420, Hex(0xA8DC8C), Hex(0x6FB864));
    Hill(pen, {1600, 1200}, 900, 460, Hex(0x9AD47E), Hex(0x5FA858));
    Flowers(pen, {40, 820, 1880, 1070}, 90, 5);
    NestWithEggs(pen, {960, 930}, 0.9f, {0, 3, 10, 5, 1});
    return c;
}

// The order matches the outfit number each picture passes to Figure. An index outside 0 to 2,
// negative ones included, gives the night picture.
Canvas GalleryPicture(int index) {
    switch (index) {
        case 0: return Picnic();
        case 1: return Seaside();
        case 2: return Garden();
        default: return StarryNight();
    }
}

// Nothing is painted here; the lambda paints the full picture each time it is called.
void AddTitleArt(Catalogue& out) {
    out.push_back(
        {"sprites/ui/TitleBackground.png", [] { return AssetContent{ToPicture(TitleBackground())}; }, 10});
}

}  // namespace Tovarin::Nestfall::AssetGen
