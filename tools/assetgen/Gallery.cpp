// The extras gallery: four picture sets (one per outfit), the grid's cards, the
// lock cover, and the panels and frames of the gallery screen.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "Eggs.h"
#include "Heroine.h"
#include "Rng.h"
#include "Scenery.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
// Counts the set's opening picture plus the scenes in SetPicture's table, so raising it also calls
// for a new scene in every row there.
constexpr int kPicturesPerSet = 4;
constexpr int kCardW = 288;
constexpr int kCardH = 208;
constexpr float kFigureScale = 1.3f;

// Indexed by outfit, so the order must match the outfit numbers. A missing title would compile and
// leave a null pointer.
const char* const kSetTitles[kOutfits] = {"PICNIC DAY", "SAILOR BREEZE", "GARDEN HELPER", "STARRY NIGHT"};

Vec2 Mid(const Canvas& c) { return {c.Width() * 0.5f, c.Height() * 0.5f}; }

// Drawn in a space where size 20 means scale 1, so size 34 enlarges it 1.7 times. Each wing pair
// is mirrored through s, and the body goes on last to cover the place where the wings meet.
void Butterfly(const Pen& pen, Vec2 at, float size, float turn, Color wing) {
    const Pen p = pen.Then(Affine::Place(at, size / 20.0f, turn));
    for (const float s : {-1.0f, 1.0f}) {
        p.FillOutlined(Ellipse({s * 11, -6}, 11, 9), wing, Palette::Outline, 2.5f);
        p.FillOutlined(Ellipse({s * 8, 8}, 7, 6), Lighter(wing, 0.35f), Palette::Outline, 2.5f);
    }
    p.Fill(Capsule({0, -12}, {0, 12}, 2.5f), Palette::Outline);
}

// Fills a band of water across the picture and adds rows of crests. The first row lies 24 below
// the top and the rest follow every 34, with no check against bottom, so rows must suit the band:
// 4 rows from 430 end at 556, inside a band that stops at 600.
void Waves(const Pen& pen, float top, float bottom, Color a, Color b, int rows) {
    pen.Fill(RoundRect({kW * 0.5f, (top + bottom) * 0.5f}, kW * 0.5f + 4, (bottom - top) * 0.5f, 0),
             Linear({0, top}, {0, bottom}, a, b));
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < 16; ++i)
            pen.Fill(Arc({i * 90.0f + row * 37.0f, top + 24.0f + row * 34.0f}, 16, 200, 340, 3),
                     Hex(0xFFFFFF, 0.65f));
}

// --- outfit 0: coral dress --------------------------------------------------

Canvas EggHunt() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0xA4DEFF), Hex(0xFFF4DC));
    Sun(pen, {160, 110}, 56);
    Cloud(pen, {980, 120}, 110);
    Hill(pen, {900, 780}, 800, 330, Hex(0xB4E394), Hex(0x74BD63));
    Hill(pen, {200, 820}, 600, 300, Hex(0x9AD47E), Hex(0x5FA858));
    // Bushes with eggs peeking out of them.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{720.0f + i * 200.0f, 560.0f - (i % 2) * 30.0f};
        // The egg must come before its bush, which then hides all but its top: the egg reaches 74
        // above the bush's centre, the leaves there only about 63.
        DrawEgg(pen, 2 + i * 2, at + Vec2{30, -40}, 34);
        pen.FillOutlined(
            Union({Circle(at, 70), Circle(at + Vec2{-60, 20}, 50), Circle(at + Vec2{60, 24}, 52)}),
            Linear(at + Vec2{0, -70}, at + Vec2{0, 70}, Hex(0x7CCB6A), Hex(0x3F8F4A)), Palette::Outline, 5);
    }
    Flowers(pen, {40, 600, 1240, 710}, 60, 12);
    DrawEgg(pen, 1, {1180, 660}, 30);
    // Fields left unset in a pose keep the defaults of HeroinePose, so each scene names just what
    // differs. Negative y in the hand positions is upwards.
    HeroinePose pose;
    pose.Look = Eyes::Wide;
    pose.Say = Mouth::Oh;
    pose.Squash = 0.9f;
    pose.Lean = 8;
    pose.HandL = {-20, -150};
    pose.HandR = {92, -210};
    Figure(pen, 0, pose, {360, 690}, kFigureScale);
    return c;
}

Canvas Rainbow() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0x9BC9EE), Hex(0xEAF6FF));
    const Color bands[] = {Hex(0xFF7A7A), Hex(0xFFB060), Hex(0xFFE27A),
                           Hex(0x8FD67A), Hex(0x6FB8F0), Hex(0xB08FE8)};
    // Radii shrink by 30 from 560 to 410 while each band extends 15.5 to both sides, so neighbours
    // overlap by 1 and no sky shows between them. The count of 6 must match the colour array.
    for (int i = 0; i < 6; ++i)
        pen.Fill(Arc({760, 760}, 560.0f - i * 30.0f, 180, 360, 15.5f), bands[i].WithAlpha(0.85f));
    Cloud(pen, {250, 560}, 150);
    Cloud(pen, {1240, 600}, 140);
    Hill(pen, {640, 900}, 900, 330, Hex(0xA8DC8C), Hex(0x6FB864));
    // Puddles reflect the sky after the rain.
    for (const Vec2 at : {Vec2{820, 650}, Vec2{1040, 690}})
        pen.FillOutlined(Ellipse(at, 90, 18),
                         Linear(at + Vec2{0, -18}, at + Vec2{0, 18}, Hex(0xCFEFFF), Hex(0x8CC8EE)),
                         Palette::OutlineSoft, 3);
    // Painted before the figure, so she stays in front if the two ever overlap.
    NestWithEggs(pen, {1020, 600}, 0.55f, {5, 9, 6});
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Grin;
    pose.HandL = {-60, -100};
    pose.HandR = {110, -270};
    pose.HairLift = 10;
    Figure(pen, 0, pose, {430, 690}, kFigureScale);
    return c;
}

Canvas SunsetWave() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0xFF9E7A), Hex(0xFFE2A8));
    Sun(pen, {900, 430}, 110);
    Hill(pen, {300, 820}, 760, 330, Hex(0xD99A6C), Hex(0xA8644A));
    Hill(pen, {1100, 860}, 700, 330, Hex(0xC88A64), Hex(0x8E5440));
    // Each mark is a pair of short arcs with centres 28 apart, joined so that they are filled as
    // one shape. Odd marks hang 40 lower to break up the line.
    for (int i = 0; i < 5; ++i)
        pen.Fill(Union({Arc({200.0f + i * 210.0f, 150.0f + (i % 2) * 40.0f}, 14, 200, 260, 2.5f),
                        Arc({228.0f + i * 210.0f, 150.0f + (i % 2) * 40.0f}, 14, 280, 340, 2.5f)}),
                 Palette::OutlineSoft);
    NestWithEggs(pen, {860, 640}, 0.62f, {3, 0, 7});
    HeroinePose pose;
    pose.Look = Eyes::Content;
    pose.Say = Mouth::Smile;
    pose.HandL = {-50, -110};
    pose.HandR = {104, -250};
    pose.HeadTilt = 8;
    Figure(pen, 0, pose, {420, 690}, kFigureScale);
    return c;
}

// --- outfit 1: sailor suit --------------------------------------------------

Canvas Lighthouse() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0x78C4F0), Hex(0xE4F6FF));
    Cloud(pen, {300, 130}, 100);
    Waves(pen, 430, 600, Hex(0x4FB3E8), Hex(0x2F8FCF), 4);
    // The lighthouse on its rock.
    pen.FillOutlined(Ellipse({1010, 470}, 160, 50), Hex(0x9C8C80), Palette::Outline, 5);
    // Kept as a shape because the stripes below are cut with it. They are 160 wide, more than the
    // tower at any height, and the cut gives them its taper.
    const Shape tower = Polygon({{950, 450}, {1070, 450}, {1045, 170}, {975, 170}});
    pen.FillOutlined(tower, Palette::White, Palette::Outline, 5);
    for (int i = 0; i < 3; ++i)
        pen.Fill(Intersect(tower, RoundRect({1010, 200.0f + i * 90.0f}, 80, 22, 0)), Hex(0xE84545));
    pen.FillOutlined(RoundRect({1010, 140}, 44, 32, 8), Hex(0xFFE27A), Palette::Outline, 5);
    pen.FillOutlined(Polygon({{960, 112}, {1060, 112}, {1010, 70}}), Hex(0xE84545), Palette::Outline, 5);
    // The beam starts in the lamp room and widens to 160 at x = 700. It comes after the tower, so
    // its soft light lies over the lamp.
    pen.Soft(Polygon({{1010, 140}, {700, 60}, {700, 220}}), Hex(0xFFF3B0, 0.55f), 20);
    const Shape sand = Ellipse({400, 900}, 800, 330);
    // The gradient starts at y = 570, the crest of the sand ellipse (900 - 330).
    pen.Fill(sand, Linear({0, 570}, {0, 720}, Hex(0xFFE7B0), Hex(0xF2C983)));
    NestWithEggs(pen, {640, 650}, 0.5f, {4, 8});
    HeroinePose pose;
    pose.Look = Eyes::Open;
    pose.Say = Mouth::Grin;
    pose.HandL = {-58, -95};
    pose.HandR = {40, -300};  // a salute
    pose.HeadTilt = -4;
    Figure(pen, 1, pose, {330, 690}, kFigureScale);
    return c;
}

Canvas Sailboat() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0x8CD2FF), Hex(0xF0FAFF));
    Sun(pen, {1120, 100}, 50);
    Cloud(pen, {640, 110}, 90);
    Waves(pen, 380, 720, Hex(0x5CBDEB), Hex(0x2A7FC0), 9);
    // A little boat with a striped sail, its flag a tiny egg.
    const Vec2 boat{880, 470};
    pen.FillOutlined(
        Polygon({boat + Vec2{-200, 0}, boat + Vec2{200, 0}, boat + Vec2{140, 80}, boat + Vec2{-140, 80}}),
        Linear(boat, boat + Vec2{0, 80}, Hex(0xFFB060), Hex(0xD9783A)), Palette::Outline, 6);
    pen.Fill(Capsule(boat + Vec2{0, 0}, boat + Vec2{0, -320}, 6), Palette::WoodDeep);
    const Shape sail = Polygon({boat + Vec2{12, -300}, boat + Vec2{12, -30}, boat + Vec2{200, -30}});
    pen.FillOutlined(sail, Palette::White, Palette::Outline, 5);
    // The stripes are wider than the sail and are cut to its triangle, so they shorten towards the
    // top.
    for (int i = 0; i < 3; ++i)
        pen.Fill(Intersect(sail, RoundRect(boat + Vec2{100, -250.0f + i * 80}, 120, 14, 0)), Hex(0x6D8DE4));
    // The mast ends 320 above the hull and this egg is centred at 340 with radius 22, so it covers
    // the tip.
    DrawEgg(pen, 3, boat + Vec2{-6, -340}, 22);
    const Shape dock = RoundRect({260, 640}, 320, 40, 10);
    pen.FillOutlined(dock, Linear({0, 600}, {0, 680}, Palette::Wood, Palette::WoodDeep), Palette::Outline, 5);
    for (int i = 0; i < 6; ++i)
        pen.Fill(Capsule({i * 110.0f, 604}, {i * 110.0f, 676}, 2), Palette::Outline.WithAlpha(0.5f));
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Open;
    pose.HandL = {-100, -250};
    pose.HandR = {100, -250};
    pose.Rise = 10;
    pose.HairLift = 18;
    // She is placed higher than in the other sailor scenes because she belongs on the dock, whose
    // top edge is at y = 600.
    Figure(pen, 1, pose, {300, 620}, kFigureScale);
    return c;
}

Canvas ShellBeach() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0xF7A8C4), Hex(0xFFE0B8));
    Sun(pen, {640, 400}, 90);
    Waves(pen, 400, 500, Hex(0xB890D8), Hex(0x8A6AC0), 3);
    const Shape sand = Ellipse({640, 960}, 1000, 470);
    pen.Fill(sand, Linear({0, 490}, {0, 720}, Hex(0xFFE2B8), Hex(0xF0BE88)));
    // A fixed seed gives the beach its own sequence of random values, apart from the other scenes.
    Rng rng(33);
    for (int i = 0; i < 9; ++i) {
        const Vec2 at{rng.Range(620, 1240), rng.Range(560, 700)};
        const Pen shell = pen.Then(Affine::Place(at, rng.Range(0.7f, 1.2f), rng.Range(-30, 30)));
        // The rectangle keeps the part of the circle between y = -16 and y = 12, so the lower part
        // is cut off flat and a fan remains.
        shell.FillOutlined(Intersect(Circle({0, 10}, 26), RoundRect({0, -4}, 30, 16, 0)),
                           i % 2 ? Palette::Pink : Palette::Cream, Palette::Outline, 3);
        // Five ribs spread from the middle of the fan, 28 degrees apart, at angles from -146 to
        // -34. Their length of 24 stays inside the circle's radius of 26.
        for (int k = -2; k <= 2; ++k)
            shell.Fill(Capsule({0, 10}, Polar(-90 + k * 28.0f, 24) + Vec2{0, 10}, 1.2f),
                       Palette::OutlineSoft);
    }
    NestWithEggs(pen, {1000, 620}, 0.55f, {1, 6, 2});
    HeroinePose pose;
    pose.Look = Eyes::Wink;
    pose.Say = Mouth::Smile;
    pose.Squash = 0.94f;
    pose.HandL = {-40, -130};
    pose.HandR = {60, -130};
    pose.HeadTilt = 10;
    Figure(pen, 1, pose, {400, 700}, kFigureScale);
    return c;
}

// --- outfit 2: garden overall -----------------------------------------------

Canvas Watering() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0xBFE8FF), Hex(0xFFF8E6));
    Cloud(pen, {1050, 120}, 110);
    pen.Fill(RoundRect({640, 640}, 700, 110, 0), Linear({0, 530}, {0, 720}, Hex(0x9AD47E), Hex(0x5FA858)));
    // A row of sprouts in a bed of soil.
    pen.FillOutlined(RoundRect({900, 600}, 320, 40, 30),
                     Linear({0, 560}, {0, 640}, Hex(0xA0683E), Hex(0x6E4224)), Palette::Outline, 5);
    for (int i = 0; i < 6; ++i) {
        const float x = 640.0f + i * 104.0f;
        // Heights cycle through 40, 62 and 84, so the row looks uneven yet comes out the same each
        // time. Both leaves hang on the stem's top at 580 - h and follow its height.
        const float h = 40.0f + (i % 3) * 22.0f;
        pen.Fill(Capsule({x, 580}, {x, 580 - h}, 4), Hex(0x3D8A4A));
        pen.FillOutlined(Transformed(Ellipse({0, 0}, 22, 10), Affine::Place({x - 18, 580 - h}, 1.0f, -30)),
                         Palette::Leaf, Palette::Outline, 3);
        pen.FillOutlined(Transformed(Ellipse({0, 0}, 22, 10), Affine::Place({x + 18, 580 - h}, 1.0f, 30)),
                         Palette::Leaf, Palette::Outline, 3);
    }
    HeroinePose pose;
    pose.Look = Eyes::Content;
    pose.Say = Mouth::Smile;
    pose.HandL = {-50, -120};
    pose.HandR = {110, -190};
    pose.Lean = 4;
    Figure(pen, 2, pose, {400, 690}, kFigureScale);
    // The watering can in her hand, and the drops.
    const Vec2 can{580, 480};
    pen.FillOutlined(
        Union({RoundRect(can, 52, 40, 14), Capsule(can + Vec2{40, -10}, can + Vec2{110, -50}, 9, 6)}),
        Linear(can + Vec2{0, -40}, can + Vec2{0, 40}, Hex(0x8FD6FF), Hex(0x4F9FD8)), Palette::Outline, 5);
    pen.Fill(Outline(Arc(can + Vec2{-10, -36}, 30, 200, 340, 1), 5), Palette::Outline);
    for (int i = 0; i < 7; ++i) {
        // The spout tip is at (690, 430), so the first drop starts just right of it and below. The
        // steady 10 per drop makes the spray fall as it goes out, and the remainder spreads it
        // over three lines.
        const Vec2 d{700.0f + i * 24.0f, 450.0f + (i % 3) * 30.0f + i * 10.0f};
        pen.FillOutlined(EggShape(d, 6, 9, 0.3f), Hex(0xBDE6FF), Hex(0x4F9FD8), 2);
    }
    return c;
}

Canvas AppleTree() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0xA8DEFF), Hex(0xFFF0D0));
    Hill(pen, {640, 900}, 900, 330, Hex(0xA8DC8C), Hex(0x6FB864));
    // The tree, its apples and a basket already half full.
    pen.FillOutlined(RoundRect({940, 460}, 40, 200, 16),
                     Linear({900, 0}, {980, 0}, Palette::Wood, Palette::WoodDeep), Palette::Outline, 6);
    const Shape crown = Union({Circle({940, 220}, 170), Circle({800, 300}, 120), Circle({1080, 300}, 130),
                               Circle({940, 330}, 130)});
    pen.FillOutlined(crown, Radial({900, 180}, 300, {{0, Hex(0x9EDB7E)}, {1, Hex(0x4E9E4E)}}),
                     Palette::Outline, 6);
    Rng rng(8);
    for (int i = 0; i < 10; ++i) {
        // The seed fixes where the apples hang. The range is a plain rectangle and is not tested
        // against the crown, so moving the tree means changing these numbers too.
        const Vec2 at{rng.Range(780, 1100), rng.Range(150, 390)};
        pen.FillOutlined(Circle(at, 20),
                         Radial(at + Vec2{-6, -6}, 26, {{0, Hex(0xFF8A7A)}, {1, Hex(0xD9383A)}}),
                         Palette::Outline, 3);
        pen.Fill(Ellipse(at + Vec2{-6, -8}, 6, 4), Palette::White.WithAlpha(0.6f));
    }
    const Vec2 basket{700, 630};
    for (int i = 0; i < 3; ++i)
        pen.FillOutlined(Circle(basket + Vec2{-40.0f + i * 40, -36}, 20), Hex(0xE84545), Palette::Outline, 3);
    // The rectangle cuts the ellipse flat 10 above its middle, which forms the rim. The apples,
    // centred 36 above with radius 20, end at 16 above and so appear to rest on it.
    pen.FillOutlined(Intersect(Ellipse(basket, 90, 60), RoundRect(basket + Vec2{0, 30}, 100, 40, 0)),
                     Linear(basket, basket + Vec2{0, 60}, Palette::Straw, Palette::StrawDeep),
                     Palette::Outline, 5);
    Flowers(pen, {40, 620, 1240, 710}, 40, 90);
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Open;
    pose.HandL = {-30, -150};
    pose.HandR = {90, -300};
    // The rise and the raised left foot work together to show her reaching up on a jump.
    pose.Rise = 20;
    pose.FootL = {-30, -20};
    Figure(pen, 2, pose, {420, 690}, kFigureScale);
    return c;
}

Canvas Butterflies() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0xC8ECFF), Hex(0xFFF7EA));
    Cloud(pen, {220, 140}, 100);
    Hill(pen, {300, 800}, 700, 300, Hex(0xB4E394), Hex(0x74BD63));
    Hill(pen, {1000, 820}, 700, 320, Hex(0x9AD47E), Hex(0x5FA858));
    Flowers(pen, {40, 520, 1240, 710}, 130, 64);
    const Color wings[] = {Hex(0xFFB347), Hex(0x8FB8FF), Hex(0xFF93B8), Hex(0xC6A4EC), Hex(0xFFE27A)};
    const Vec2 spots[] = {{700, 230}, {860, 160}, {1000, 290}, {780, 380}, {1120, 200}};
    // Colours and places are paired by index, so both arrays need at least the five entries the
    // loop uses. Sizes alternate between 34 and 44, and the tilt goes from -20 to 28 degrees.
    for (int i = 0; i < 5; ++i)
        Butterfly(pen, spots[i], 34.0f + (i % 2) * 10, -20.0f + i * 12, wings[i]);
    NestWithEggs(pen, {1000, 640}, 0.55f, {2, 10});
    HeroinePose pose;
    pose.Look = Eyes::Wide;
    pose.Say = Mouth::Smile;
    pose.HandL = {-100, -230};
    pose.HandR = {104, -286};
    pose.HeadTilt = -10;
    pose.BlushBoost = 0.15f;
    Figure(pen, 2, pose, {420, 690}, kFigureScale);
    return c;
}

// --- outfit 3: starry dress -------------------------------------------------

Canvas MoonFloat() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0x1E2456), Hex(0x4E4A9E));
    Stars(pen, kW, kH, 21);
    // The halo goes first and fades to alpha 0 exactly at its own radius of 330, so no edge shows
    // around the moon of radius 210 painted over it.
    pen.Fill(Circle({860, 330}, 330),
             Radial({860, 330}, 330, {{0, Hex(0xFFF3B0, 0.35f)}, {1, Hex(0xFFF3B0, 0)}}));
    pen.FillOutlined(Circle({860, 330}, 210),
                     Radial({800, 270}, 260, {{0, Hex(0xFFFBE0)}, {1, Hex(0xF5D77A)}}), Palette::Outline, 6);
    for (const Vec2 crater : {Vec2{800, 260}, Vec2{940, 380}, Vec2{880, 220}})
        pen.Fill(Circle(crater, 26), Hex(0xE8C45E, 0.6f));
    for (int k = 0; k < 5; ++k) {
        const Vec2 at{160.0f + k * 240.0f, 560.0f - (k % 2) * 120.0f};
        pen.Fill(Circle(at, 60), Radial(at, 60, {{0, Hex(0xFFFFFF, 0.35f)}, {1, Hex(0xFFFFFF, 0)}}));
        // Uses kinds 4 to 8, each inside a pale glow twice its radius. The glow has to be painted
        // before its egg.
        DrawEgg(pen, 4 + k, at, 30);
    }
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Open;
    pose.Rise = 60;
    pose.Lean = -6;
    pose.HandL = {-110, -220};
    pose.HandR = {96, -250};
    pose.HairLift = 24;
    pose.FootL = {-40, -30};
    pose.FootR = {20, -10};
    // Placed directly instead of through Figure, but with the same scale, so she matches the size
    // used in the other pictures.
    const Pen p = pen.Then(Affine::Place({460, 640}, kFigureScale));
    DrawHeroine(p, 3, pose);
    return c;
}

Canvas ShootingStars() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0x2B2E6E), Hex(0xB07AC8));
    Stars(pen, kW, kH, 57);
    for (int i = 0; i < 3; ++i) {
        const Vec2 head{700.0f + i * 200.0f, 90.0f + i * 80.0f};
        // The tail narrows from radius 7 at the head to 0.5 at its far end, up and to the left.
        // The star comes afterwards and hides the blunt end.
        pen.Fill(Capsule(head, head + Vec2{-260, -90}, 7, 0.5f), Hex(0xFFF3B0, 0.7f));
        pen.FillOutlined(Star(head, 22, 10, 5, 20), Hex(0xFFE27A), Palette::Outline, 3);
    }
    Hill(pen, {640, 920}, 900, 330, Hex(0x5A6AB8), Hex(0x2F3A7E));
    NestWithEggs(pen, {1000, 640}, 0.55f, {8, 9, 7});
    HeroinePose pose;
    pose.Look = Eyes::Content;
    pose.Say = Mouth::Smile;
    pose.HandL = {-8, -165};
    pose.HandR = {8, -165};
    pose.HeadTilt = 6;
    pose.Props = false;  // hands together for a wish
    Figure(pen, 3, pose, {420, 690}, kFigureScale);
    return c;
}

Canvas Aurora() {
    Canvas c(kW, kH);
    const Pen pen{c};
    Sky(pen, kW, kH, Hex(0x14204A), Hex(0x2E5A8A));
    Stars(pen, kW, kH, 5);
    const Color bands[] = {Hex(0x6FF0B0, 0.45f), Hex(0x8FD6FF, 0.35f), Hex(0xE08FE8, 0.35f)};
    for (int b = 0; b < 3; ++b) {
        std::vector<Vec2> pts;
        // Twenty-five points 56 apart reach x = 1344, past the right edge, so the ribbon does not
        // end inside the picture. The term with b shifts each ribbon's wave so that the three do
        // not run in parallel.
        for (int i = 0; i <= 24; ++i) {
            const float x = i * 56.0f;
            pts.push_back({x, 150.0f + b * 60.0f + 40.0f * std::sin(i * 0.55f + b * 1.3f)});
        }
        pen.Soft(Polyline(pts, 26), bands[b], 26);
    }
    Hill(pen, {300, 860}, 760, 330, Hex(0xFFFFFF), Hex(0xC8DCF0));
    Hill(pen, {1100, 880}, 700, 320, Hex(0xF4FAFF), Hex(0xB8CCE8));
    // A snow friend with an egg for a nose.
    const Vec2 snow{980, 560};
    pen.FillOutlined(Circle(snow, 70), Palette::White, Palette::OutlineSoft, 4);
    // The centres are 100 apart and the radii add up to 118, so head and body overlap. The head is
    // painted second and its outline crosses the body.
    pen.FillOutlined(Circle(snow + Vec2{0, -100}, 48), Palette::White, Palette::OutlineSoft, 4);
    pen.Fill(Circle(snow + Vec2{-16, -110}, 6), Palette::Outline);
    pen.Fill(Circle(snow + Vec2{16, -110}, 6), Palette::Outline);
    DrawEgg(pen, 0, snow + Vec2{0, -92}, 12);
    HeroinePose pose;
    pose.Look = Eyes::Wide;
    pose.Say = Mouth::Grin;
    pose.HandL = {-70, -150};
    pose.HandR = {100, -260};
    pose.BlushBoost = 0.3f;
    Figure(pen, 3, pose, {420, 690}, kFigureScale);
    return c;
}

// Picks the scene for an outfit and an index from 0 to kPicturesPerSet - 1. Index 0 comes from
// GalleryPicture and the rest are shifted down by one, so index 3 of outfit 1 is the third entry
// of the second row, ShellBeach. Neither number is checked, and a row with too few entries would
// hold null pointers.
Canvas SetPicture(int outfit, int index) {
    using Make = Canvas (*)();
    static const Make kScenes[kOutfits][kPicturesPerSet - 1] = {
        {EggHunt, Rainbow, SunsetWave},
        {Lighthouse, Sailboat, ShellBeach},
        {Watering, AppleTree, Butterflies},
        {MoonFloat, ShootingStars, Aurora},
    };
    if (index == 0) return GalleryPicture(outfit);
    return kScenes[outfit][index - 1]();
}

// --- the grid -----------------------------------------------------------------

LabelStyle CaptionStyle(float cap) {
    // Shared by the card titles, the lock word and the header, which pass cap heights of 20, 26
    // and 46. The named initialisers must follow the order of the fields in TextStyle.
    return {{.CapHeight = cap, .Weight = 0.15f, .Tracking = 0.12f},
            Solid(Palette::White),
            Palette::Outline,
            4,
            2};
}

// The picture cards: the middle of the set's first picture, with its title.
Canvas PictureCard(int outfit) {
    Canvas c(kCardW, kCardH);
    const Canvas art = GalleryPicture(outfit);
    const float k = static_cast<float>(kCardH) / kH;
    // Fits the picture by height and slides it sideways. The scale is 208 / 720, about 0.289,
    // making it 370 wide; centring gives about -41 and the extra 50 gives 9. The limit to 0 below
    // then prevents an empty strip at the left, so the card shows roughly the first 997 pixels of
    // the picture's width.
    const float offset = (kCardW - kW * k) * 0.5f + 50;
    c.Draw(art, Affine::Translate({std::min(0.0f, offset), 0}) * Affine::Scale(k));
    const Pen pen{c};
    // A half transparent bar, 44 high along the lower edge, keeps the white title readable on any
    // art. It overruns the sides by 2 so its ends do not show.
    pen.Fill(RoundRect({kCardW * 0.5f, kCardH - 22.0f}, kCardW * 0.5f + 2, 22, 0),
             Palette::Outline.WithAlpha(0.55f));
    Label(pen, kSetTitles[outfit], {kCardW * 0.5f, kCardH - 22.0f}, CaptionStyle(20));
    return c;
}

// The cut-scene cards: the kind's egg on a burst of its own colours, on a strip of film.
Canvas CutSceneCard(int kind) {
    Canvas c(kCardW, kCardH);
    const Pen pen{c};
    const EggLook& look = LookOf(kind);
    const Vec2 m = Mid(c);
    pen.Fill(RoundRect(m, kCardW * 0.5f, kCardH * 0.5f, 0), Lighter(look.Light, 0.45f));
    Burst(pen, m, 260, 18, kind * 7.0f, Lighter(look.Light, 0.25f), Lighter(look.Base, 0.55f));
    // Two black strips, each 24 high, run along the top and bottom edges. Ten holes 29 apart span
    // x = 7 to 282 and so stay inside the width of 288.
    for (const float y : {12.0f, kCardH - 12.0f}) {
        pen.Fill(RoundRect({m.X, y}, kCardW * 0.5f, 12, 0), Palette::Outline);
        for (int i = 0; i < 10; ++i)
            pen.Fill(RoundRect({14.0f + i * 29.0f, y}, 7, 5, 2), Palette::Cream);
    }
    // Grows with the kind from 40 to 80, so the cards also show the order of sizes. The largest
    // egg spans y = 28 to 188, slightly over the lower film strip, which is why the egg is painted
    // after the strips.
    const float radius = 40.0f + 4.0f * kind;
    pen.Soft(Ellipse(m + Vec2{0, radius * 0.92f}, radius * 0.8f, 10), Palette::Outline.WithAlpha(0.35f), 8);
    DrawEgg(pen, kind, m + Vec2{0, 4}, radius);
    char tag[16];
    // The label counts from 1 while kinds count from 0, so the last card reads NO.11. That needs 6
    // bytes with the terminator.
    std::snprintf(tag, sizeof tag, "NO.%d", kind + 1);
    pen.FillOutlined(RoundRect({52, 44}, 38, 17, 17), Palette::Cream, Palette::Outline, 3);
    Label(pen, tag, {52, 44},
          {{.CapHeight = 18, .Weight = 0.16f, .Tracking = 0.1f},
           Solid(Palette::Outline),
           Palette::Cream,
           0,
           0});
    return c;
}

// Hatched, darkened, with a padlock and the word: it reads as locked without colour.
Canvas LockCover() {
    Canvas c(kCardW, kCardH);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const Shape face = RoundRect(m, kCardW * 0.5f, kCardH * 0.5f, 0);
    // Not fully opaque, so a little of whatever lies beneath this cover still shows through.
    pen.Fill(face, Hex(0x2A2230, 0.88f));
    // Each stroke leans 240 to the right on its way up, so the loop has to start far left of the
    // card, at x = -288, for the upper left corner to be hatched. Cutting with the face keeps the
    // strokes inside the card.
    for (int i = -8; i < 16; ++i)
        pen.Fill(Intersect(face, Capsule({i * 36.0f, kCardH + 10.0f}, {i * 36.0f + 240, -10}, 7)),
                 Hex(0x5A5060, 0.6f));
    const Vec2 lock = m + Vec2{0, -14};
    // The shackle is the outline of a disc cut off below lock.Y - 2. That outline also has a flat
    // lower side, which the body hides because it is painted later and starts 10 above the lock
    // point. The lambda refers to the local lock, so the shape must not outlive this function.
    pen.FillOutlined(
        Outline(Intersect(Circle(lock + Vec2{0, -14}, 32),
                          Shape{[&](Vec2 p) { return p.Y - (lock.Y - 2); }, Box::Around(lock, 40, 50)}),
                8),
        Palette::Silver, Palette::Outline, 5);
    const Shape body = RoundRect(lock + Vec2{0, 24}, 46, 34, 10);
    pen.FillOutlined(body, Linear(lock, lock + Vec2{0, 60}, Hex(0xF4F4F4), Hex(0x9CA4AE)), Palette::Outline,
                     6);
    pen.Fill(Union({Circle(lock + Vec2{0, 18}, 9), RoundRect(lock + Vec2{0, 32}, 4, 12, 3)}),
             Palette::Outline);
    Label(pen, "LOCKED", {m.X, kCardH - 30.0f}, CaptionStyle(26));
    return c;
}

// --- the screen ---------------------------------------------------------------

void Paper(const Pen& pen, Vec2 centre, float hw, float hh, float radius, Color top, Color bottom) {
    // Paints from back to front: a shadow moved down by 10, a dark edge, a wooden border 12 wide
    // and the paper. hw and hh are half sizes, and the corner radius shrinks with each layer so
    // that the curves stay roughly parallel. The radius must be more than 12, or the paper's
    // corner radius would not be positive.
    pen.Soft(RoundRect(centre + Vec2{0, 10}, hw - 6, hh - 6, radius), Palette::Outline.WithAlpha(0.4f), 16);
    pen.Fill(RoundRect(centre, hw, hh, radius), Palette::Outline);
    pen.Fill(RoundRect(centre, hw - 4, hh - 4, radius - 3),
             Linear(centre + Vec2{0, -hh}, centre + Vec2{0, hh}, Hex(0xF2C88E), Hex(0xD9984E)));
    const Shape face = RoundRect(centre, hw - 16, hh - 16, radius - 12);
    pen.Fill(Grown(face, 2.5f), Palette::Outline.WithAlpha(0.7f));
    pen.Fill(face, Linear(centre + Vec2{0, -hh}, centre + Vec2{0, hh}, top, bottom));
}

// Shares its name with the play field's background, which does not clash because both are in
// unnamed namespaces.
Canvas Background() {
    Canvas c(1920, 1080);
    const Pen pen{c};
    Sky(pen, 1920, 1080, Hex(0xFFE9D0), Hex(0xFFD0C0));
    // A wallpaper of small eggs and hearts.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 16; ++col) {
            // Odd rows move by half a column. Every third place along a row is a heart, and the
            // pattern shifts by one column per row, so the hearts line up in diagonals.
            const Vec2 at{col * 128.0f + (row % 2) * 64.0f, row * 120.0f + 40};
            if ((row + col) % 3 == 0)
                pen.Fill(Heart(at, 14), Hex(0xFFFFFF, 0.35f));
            else
                pen.Fill(EggShape(at, 14, 18, 0.2f), Hex(0xFFFFFF, 0.3f));
        }
    // Covers the lowest wallpaper motifs from y = 980 down, so it has to follow the loops above.
    pen.Fill(RoundRect({960, 1040}, 980, 60, 0),
             Linear({0, 980}, {0, 1080}, Palette::Straw, Palette::StrawDeep));
    for (int i = 0; i < 40; ++i)
        pen.Fill(Capsule({i * 50.0f, 990}, {i * 50.0f + 40, 1080}, 3), Palette::StrawDeep.WithAlpha(0.6f));
    return c;
}

Canvas Header() {
    Canvas c(620, 110);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    // The mirrored ribbon ends go first. They begin 230 from the middle, and the banner, 240 to
    // each side, covers those inner edges. The outer tips at 300 leave 10 pixels of the 620 wide
    // picture for the outline.
    for (const float s : {-1.0f, 1.0f})
        pen.FillOutlined(Polygon({m + Vec2{s * 230, -24}, m + Vec2{s * 300, -30}, m + Vec2{s * 270, 4},
                                  m + Vec2{s * 300, 34}, m + Vec2{s * 230, 30}}),
                         Hex(0xD9505F), Palette::Outline, 5);
    pen.Soft(RoundRect(m + Vec2{0, 6}, 240, 36, 14), Palette::Outline.WithAlpha(0.35f), 10);
    pen.FillOutlined(RoundRect(m, 240, 38, 14),
                     Linear(m + Vec2{0, -38}, m + Vec2{0, 38}, Hex(0xFF8A9A), Hex(0xE8557A)),
                     Palette::Outline, 6);
    Label(pen, "GALLERY", m + Vec2{0, 1}, CaptionStyle(46));
    return c;
}

Canvas GridPanel() {
    Canvas c(1640, 760);
    // The paper stops 10 short of each edge, which leaves some space for its shadow.
    Paper(Pen{c}, Mid(c), 810, 370, 40, Hex(0xFFFBF2), Hex(0xFFEFD8));
    return c;
}

// A gilt picture frame around a dark mat; the picture fills the mat.
Canvas ViewerFrame(int w, int h) {
    Canvas c(w, h);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    // The 6 pixel margin leaves space for the shadow. Together with the 26 pixel border it takes
    // 32 from each side, so a frame of 1320 by 780 has a mat of 1256 by 716. Anything laid into
    // the frame has to use that size.
    const float hw = w * 0.5f - 6, hh = h * 0.5f - 6;
    pen.Soft(RoundRect(m + Vec2{0, 8}, hw, hh, 24), Hex(0x000000, 0.5f), 10);
    pen.Fill(RoundRect(m, hw, hh, 24), Palette::Outline);
    pen.Fill(RoundRect(m, hw - 4, hh - 4, 21),
             Linear(m + Vec2{0, -hh}, m + Vec2{0, hh}, Hex(0xFFE58A), Palette::GoldDeep));
    pen.Fill(Outline(RoundRect(m, hw - 16, hh - 16, 14), 2), Palette::White.WithAlpha(0.5f));
    // The stars sit 14 inside the frame's corners with an outer radius of 16, so their points may
    // reach 2 past the gilt edge, still within the margin.
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}})
        pen.FillOutlined(Star(m + Vec2{corner.X * (hw - 14), corner.Y * (hh - 14)}, 16, 7, 4), Palette::White,
                         Palette::Outline, 3);
    pen.Fill(RoundRect(m, hw - 26, hh - 26, 8), Hex(0x3A2A30));
    return c;
}

Canvas IndexPill() {
    Canvas c(220, 64);
    const Pen pen{c};
    // The corner radius equals the half height, which turns both ends into half circles. No text
    // is drawn here.
    pen.FillOutlined(RoundRect(Mid(c), 104, 26, 26), Palette::Cream, Palette::Outline, 5);
    return c;
}

// Adapts a function that returns a Canvas to the content a catalogue entry produces. The maker is
// copied into the new lambda, and both drawing and conversion wait until the entry is run.
void AddPicture(Catalogue& out, std::string path, std::function<Canvas()> make, int weight = 1) {
    out.push_back({std::move(path), [make] { return AssetContent{ToPicture(make())}; }, weight});
}

}  // namespace

void AddGallery(Catalogue& out) {
    for (int outfit = 0; outfit < kOutfits; ++outfit) {
        for (int i = 0; i < kPicturesPerSet; ++i) {
            // The lambda copies outfit and i because it runs after the loops have moved on;
            // references to them would no longer be valid.
            AddPicture(
                out,
                "sprites/gallery/Set" + std::to_string(outfit) + "/Picture_" + std::to_string(i) + ".png",
                [outfit, i] { return SetPicture(outfit, i); }, 6);
        }
        AddPicture(
            out, "sprites/gallery/Card_Picture_" + std::to_string(outfit) + ".png",
            [outfit] { return PictureCard(outfit); }, 6);
    }
    for (int kind = 0; kind < kEggKinds; ++kind) {
        char name[64];
        // File numbers start at 00 and end at 10, one below the number printed on the card. The
        // buffer can be reused each time because the call copies it into a string.
        std::snprintf(name, sizeof name, "sprites/gallery/Card_HCutScene_%02d.png", kind);
        AddPicture(out, name, [kind] { return CutSceneCard(kind); });
    }
    AddPicture(out, "sprites/gallery/LockCover.png", LockCover);
    AddPicture(out, "sprites/gallery/Background.png", Background, 6);
    AddPicture(out, "sprites/gallery/Header.png", Header);
    AddPicture(out, "sprites/gallery/GridPanel.png", GridPanel, 4);
    // The two frames differ in size alone. By the 32 pixels lost on each side, the one for cut
    // scenes leaves a mat of 934 by 692.
    AddPicture(
        out, "sprites/gallery/ViewerFrame.png", [] { return ViewerFrame(1320, 780); }, 4);
    AddPicture(
        out, "sprites/gallery/ViewerFrameCutScene.png", [] { return ViewerFrame(998, 756); }, 4);
    AddPicture(out, "sprites/gallery/IndexPill.png", IndexPill);
}

}  // namespace Tovarin::Nestfall::AssetGen
