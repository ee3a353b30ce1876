/*
 * Draws the heroine as stacked vector shapes, painted back to front, so each part hides the joins
 * of the parts painted before it. The entry point at the end turns the pose into two nested pens:
 * one for the body with its origin at the feet, and one for the head, carried along by the body
 * and tilted about the neck. The helpers above it draw in those fixed figure units and leave
 * placement to the pen. A table row chosen by outfit number supplies the shared colours, while
 * switches on the same number add each costume's own pieces. The order of the calls is therefore
 * part of the drawing: moving one changes what covers what.
 */
#include "Heroine.h"

#include <array>
#include <cmath>

#include "ArtKit.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr float kLine = 4.5f;  // outline width in figure units
const Color kInk = Palette::Outline;
const Color kHair = Hex(0x9A5632);
const Color kHairLight = Hex(0xC98250);
const Color kHairDeep = Hex(0x6E3720);

// The table below fills this by position, so reordering or inserting a field silently shifts
// colours in each row.
struct OutfitLook {
    Color Dress, DressLight, DressDeep;
    Color Top;  // bodice or shirt where it differs from the dress
    Color Sleeve;
    Color Trim;
    Color Accent;
    Color Shoes;
    Color Socks;
};

// Indexed by outfit number. Raising kOutfits without adding a row still compiles and leaves a
// value-initialised look at the end. The last row belongs to the costume drawn by the default
// branches in DrawBody and DrawAccessory.
const std::array<OutfitLook, kOutfits> kOutfitLooks = {{
    // 0: coral dress with a white apron and a red ribbon
    {Hex(0xFF6F61), Hex(0xFF9C8C), Hex(0xD4463E), Hex(0xFF6F61), Hex(0xFF6F61), Hex(0xFFFFFF), Hex(0xE8365A),
     Hex(0x8A3A2A), Hex(0xFFFFFF)},
    // 1: sailor suit with a beret
    {Hex(0x3F60BE), Hex(0x6D8DE4), Hex(0x2A3F88), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xE84545),
     Hex(0x3A2A4A), Hex(0xFFFFFF)},
    // 2: garden overall dress with a flower clip
    {Hex(0x5FB86A), Hex(0x8FDA93), Hex(0x3D8A4A), Hex(0xFFE07A), Hex(0xFFE07A), Hex(0xFFF6D8), Hex(0xFF9F1C),
     Hex(0x9A5A30), Hex(0xFFF2C0)},
    // 3: starry dress with a cape and a tiara
    {Hex(0x9B6BE0), Hex(0xC6A6F6), Hex(0x6B44B0), Hex(0x9B6BE0), Hex(0x9B6BE0), Hex(0xF5C542), Hex(0xF5C542),
     Hex(0xE8559A), Hex(0xFFFFFF)},
}};

// Pivot for the head tilt, in body units: y points down, so the neck is 194 above the feet.
const Vec2 kNeck{0, -194};
// Origin of the head's own coordinates, 78 above the neck. The face ellipse reaches 88 below it,
// to y = -184, and so overlaps the neck.
const Vec2 kHeadCentre{0, -272};
constexpr float kUpperArm = 48.0f;
constexpr float kForearm = 44.0f;

// `side` is -1 for the arm at negative x and +1 for the other; the mirrored parts in this file
// share that convention.
Vec2 ShoulderOf(float side) { return {side * 30.0f, -178.0f}; }

// Two-bone reach: elbow bent outwards on the arm's own side.
Vec2 ElbowFor(Vec2 shoulder, Vec2 hand, float side) {
    // Law of cosines on the triangle shoulder, elbow, hand. For the default right hand (58, -95)
    // the shoulder is (30, -178), the distance about 87.6 and the shoulder angle about 17 degrees,
    // which puts the elbow near (58, -139).
    const Vec2 to = hand - shoulder;
    // Keeps the distance between 5 and 91.5, where the two bones can form a triangle. Only the
    // angle uses the clamped value: the hand stays where the pose put it, so a target further away
    // gets a stretched forearm.
    const float d =
        std::clamp(Length(to), std::abs(kUpperArm - kForearm) + 1.0f, kUpperArm + kForearm - 0.5f);
    const float cosA = (kUpperArm * kUpperArm + d * d - kForearm * kForearm) / (2 * kUpperArm * d);
    const float a = std::acos(std::clamp(cosA, -1.0f, 1.0f)) * 180.0f / kPi;
    // A hand exactly on the shoulder gives a zero direction, and both candidates then fall on the
    // shoulder itself.
    const Vec2 dir = Normalised(to);
    const Vec2 e1 = shoulder + Rotated(dir, a) * kUpperArm;
    const Vec2 e2 = shoulder + Rotated(dir, -a) * kUpperArm;
    // Multiplying by `side` turns "larger x" into "further out" for either arm. On a tie, as with
    // a level arm, e2 wins.
    return (e1.X * side > e2.X * side) ? e1 : e2;
}

// `bow` is a fraction of the segment's length. With 0.12 on a 100 unit segment the control points
// sit 12 to the side and the curve bulges about 9; 0 gives a straight line, and the sign picks the
// side.
void AppendBowed(std::vector<Vec2>& pts, Vec2 a, Vec2 b, float bow) {
    const Vec2 d = b - a;
    const Vec2 n = Vec2{-d.Y, d.X} * bow;
    AppendCubic(pts, a, a + d * 0.33f + n, a + d * 0.66f + n, b, 8);
}

// Lit from the upper left: a soft gradient plus a crisp shadow on the lower right.
void ShadedPart(const Pen& pen, const Shape& s, Color base, Color light, Color deep, Vec2 from, Vec2 to,
                Vec2 shadowShift = {-5, -6}) {
    pen.FillOutlined(s, Linear(from, to, light, base), kInk, kLine);
    // Pulled in by half the outline's width so that the shadow stays off the rim.
    const Shape inner = Grown(s, -kLine * 0.5f);
    // Cutting away a copy moved up and left leaves a crescent along the right and bottom edges, at
    // most 5 wide and 6 high with the default shift. The partial alpha lets the gradient show
    // through.
    pen.Fill(Subtract(inner, Transformed(inner, Affine::Translate(shadowShift))), deep.WithAlpha(0.55f));
}

// Everything below the line y.
Shape Below(float y) {
    // A shape is a distance function, negative inside, plus a box that bounds it. For y = -80 a
    // point at -70 gives -10, so it is inside. The half-plane has no natural bounds, so the box
    // just has to be larger than what it is intersected with.
    return {[y](Vec2 p) { return y - p.Y; }, Box{-400, y, 400, y + 400}};
}

// Runs down the left side, along the hem, up the right side and back over the neckline. The waist
// stays at x = ±32, y = -146 whatever the arguments; they move the hem alone.
Shape DressShape(float hemY, float hemHalf) {
    std::vector<Vec2> p;
    p.push_back({-30, -186});
    AppendCubic(p, {-30, -186}, {-34, -170}, {-34, -156}, {-32, -146}, 6);
    AppendCubic(p, {-32, -146}, {-44, -120}, {-hemHalf + 6, -96}, {-hemHalf, hemY}, 10);
    constexpr int kScallops = 6;
    for (int i = 0; i < kScallops; ++i) {
        // Neighbouring scallops share an end point, so the hem has no gaps. With hemHalf = 78 each
        // is 26 wide, the first from -78 to -52, and hangs about 7.5 below hemY.
        const float x0 = -hemHalf + 2 * hemHalf * i / kScallops;
        const float x1 = -hemHalf + 2 * hemHalf * (i + 1) / kScallops;
        AppendCubic(p, {x0, hemY}, {x0 + 2, hemY + 10}, {x1 - 2, hemY + 10}, {x1, hemY}, 6);
    }
    AppendCubic(p, {hemHalf, hemY}, {hemHalf - 6, -96}, {44, -120}, {32, -146}, 10);
    AppendCubic(p, {32, -146}, {34, -156}, {34, -170}, {30, -186}, 6);
    AppendCubic(p, {30, -186}, {14, -178}, {-14, -178}, {-30, -186}, 8);
    // The neckline ends on the starting point, so the repeated corner is dropped before the
    // polygon is made.
    p.pop_back();
    return Polygon(std::move(p));
}

void DrawLegs(const Pen& pen, const OutfitLook& o, const HeroinePose& pose) {
    for (const float side : {-1.0f, 1.0f}) {
        // The hips lie above the dress hem at y = -70, so the dress painted later hides the tops
        // of the legs.
        const Vec2 hip{side * 18.0f, -92.0f};
        const Vec2 foot = side < 0 ? pose.FootL : pose.FootR;
        const Vec2 ankle = foot + Vec2{0, -6};
        pen.FillOutlined(Capsule(hip, ankle, 12.5f, 11.0f), Palette::Skin, kInk, kLine);
        // A little over halfway down: for a standing leg the hip is at -92 and the ankle at -12,
        // so the sock begins at y = -48.
        const Vec2 sockTop = Mix(hip, ankle, 0.55f);
        pen.FillOutlined(Capsule(sockTop, ankle, 11.0f), o.Socks, kInk, kLine * 0.8f);
        // Shifted outwards by 5 on each side, so that the feet turn slightly apart.
        const Shape shoe = Ellipse(foot + Vec2{side * 5.0f, 0}, 19.0f, 11.5f);
        pen.FillOutlined(shoe,
                         Linear(foot + Vec2{0, -10}, foot + Vec2{0, 10}, Lighter(o.Shoes, 0.3f), o.Shoes),
                         kInk, kLine);
        // The -6 is not multiplied by `side`: the light comes from the left, so both shoes shine
        // on their left half.
        pen.Soft(Ellipse(foot + Vec2{side * 5.0f - 6, -4}, 6, 3), Palette::White.WithAlpha(0.6f), 2);
    }
}

// Painted after the legs and before the dress. It is wider and longer than the skirt, 100 against
// 78 to each side, so it shows as a border around it.
void DrawCape(const Pen& pen) {
    std::vector<Vec2> p = {{-28, -186}};
    AppendCubic(p, {-28, -186}, {-70, -150}, {-96, -100}, {-100, -52}, 10);
    AppendCubic(p, {-100, -52}, {-40, -40}, {40, -40}, {100, -52}, 12);
    AppendCubic(p, {100, -52}, {96, -100}, {70, -150}, {28, -186}, 10);
    // The outline ends at the right shoulder; the polygon's closing edge runs straight back to the
    // left one.
    const Shape cape = Polygon(std::move(p));
    ShadedPart(pen, cape, Hex(0x3A3F9E), Hex(0x5A62C8), Hex(0x23276A), {0, -190}, {0, -40});
    // The ellipse covers the lower edge of the cape, and the intersection trims it to a coloured
    // band that leaves the outline visible.
    pen.Fill(Intersect(Grown(cape, -kLine), Ellipse({0, -44}, 104, 22)), Hex(0xE8559A).WithAlpha(0.9f));
}

void DrawBody(const Pen& pen, int outfit, const OutfitLook& o) {
    const Shape dress = DressShape(-70.0f, 78.0f);
    ShadedPart(pen, dress, o.Dress, o.DressLight, o.DressDeep, {-40, -190}, {40, -60});
    const Shape inside = Grown(dress, -kLine * 0.5f);
    // Prints, bands and seams are drawn oversized and cut to the dress by this. Pieces with an
    // outline of their own, such as collars and bows, skip it and may overhang the edge.
    const auto clip = [&](const Shape& s) { return Intersect(s, inside); };
    switch (outfit) {
        case 0: {  // white apron, collar and a hem band
            std::vector<Vec2> a = {{-24, -146}, {24, -146}};
            AppendCubic(a, {24, -146}, {30, -120}, {40, -96}, {42, -82}, 8);
            for (int i = 0; i < 5; ++i) {
                // Five scallops of 16.8 each, laid from right to left because the outline is
                // already on the right side; the first runs from 42 to 25.2.
                const float x0 = 42 - 84.0f * i / 5, x1 = 42 - 84.0f * (i + 1) / 5;
                AppendCubic(a, {x0, -82}, {x0 - 3, -74}, {x1 + 3, -74}, {x1, -82}, 5);
            }
            AppendCubic(a, {-42, -82}, {-40, -96}, {-30, -120}, {-24, -146}, 8);
            a.pop_back();
            pen.FillOutlined(Polygon(a), Linear({0, -146}, {0, -80}, Palette::White, Hex(0xFFEDE6)), kInk,
                             kLine * 0.8f);
            pen.Fill(clip(RoundRect({0, -146}, 40, 5, 3)), Palette::White);
            pen.Fill(clip(Below(-80.0f)), o.Trim);
            // The half-plane serves only for its zero line: outlining it gives a thin stripe at y
            // = -80, along the top of the hem band.
            pen.Fill(clip(Outline(Shape{[](Vec2 p) { return p.Y + 80; }, Box{-90, -90, 90, -70}}, 1.2f)),
                     o.DressDeep);
            for (const float s : {-1.0f, 1.0f})
                pen.FillOutlined(
                    Transformed(Ellipse({0, 0}, 17, 9), Affine::Place({s * 15, -183}, 1.0f, s * 18)),
                    Palette::White, kInk, kLine * 0.8f);
            pen.FillOutlined(Circle({0, -172}, 6), o.Accent, kInk, kLine * 0.7f);
            break;
        }
        case 1: {  // sailor: white blouse, pleated navy skirt, collar and neckerchief
            pen.Fill(clip(RoundRect({0, -168}, 50, 32, 6)), o.Top);
            pen.Fill(
                clip(Subtract(RoundRect({0, -168}, 50, 32, 6),
                              Transformed(RoundRect({0, -168}, 50, 32, 6), Affine::Translate({-6, -4})))),
                Hex(0xD8E0F0));
            // The waist seam lies over the blouse's lower edge at y = -136.
            pen.Fill(clip(RoundRect({0, -137}, 46, 3, 1)), kInk.WithAlpha(0.8f));
            // Seven pleats that spread with the skirt: the outermost go from x = ±33 near the
            // waist to ±54 near the hem.
            for (int i = -3; i <= 3; ++i)
                pen.Fill(clip(Capsule({i * 11.0f, -128}, {i * 18.0f, -72}, 1.4f)), o.DressDeep);
            std::vector<Vec2> c = {{-34, -190}, {-44, -160}, {-14, -150}, {0, -160},
                                   {14, -150},  {44, -160},  {34, -190},  {0, -178}};
            const Shape collar = Grown(Polygon(c), 2.0f);
            pen.FillOutlined(collar, Hex(0x2F4A9E), kInk, kLine * 0.8f);
            pen.Fill(Outline(Grown(collar, -6.0f), 1.4f), Palette::White);
            pen.FillOutlined(Polygon({{-12, -160}, {12, -160}, {0, -138}}), o.Accent, kInk, kLine * 0.7f);
            // The knot goes on last, to cover the middle of the neckerchief's top edge.
            pen.FillOutlined(Circle({0, -160}, 6.5f), o.Accent, kInk, kLine * 0.7f);
            break;
        }
        case 2: {  // yellow shirt under a green overall bib with straps
            pen.Fill(clip(RoundRect({0, -168}, 50, 26, 6)), o.Top);
            pen.FillOutlined(RoundRect({0, -150}, 24, 20, 6),
                             Linear({0, -170}, {0, -130}, o.DressLight, o.Dress), kInk, kLine * 0.8f);
            for (const float s : {-1.0f, 1.0f}) {
                pen.FillOutlined(Capsule({s * 20, -166}, {s * 27, -186}, 4.0f), o.Dress, kInk, kLine * 0.7f);
                pen.FillOutlined(Circle({s * 15, -162}, 3.6f), Hex(0xFFE9A8), kInk, kLine * 0.5f);
            }
            pen.FillOutlined(Transformed(Heart({0, 0}, 7.5f), Affine::Translate({0, -148})), Hex(0xFFE07A),
                             kInk, kLine * 0.5f);
            pen.FillOutlined(RoundRect({-30, -96}, 12, 10, 4), o.DressLight, kInk, kLine * 0.6f);
            // A stitched line running 7 inside the dress edge, scallops included, because it is
            // derived from the same shape.
            pen.Fill(clip(Outline(Grown(inside, -7.0f), 1.2f)), o.DressDeep.WithAlpha(0.7f));
            break;
        }
        default: {  // stars: gold belt, collar and hem, star print
            std::vector<Shape> stars;
            const Vec2 spots[] = {{-40, -88},  {-14, -104}, {14, -86}, {42, -100},
                                  {-28, -124}, {28, -126},  {0, -120}};
            for (const Vec2 s : spots)
                stars.push_back(Grown(Star(s, 7, 3.2f, 5), 1.0f));
            // Joined into one shape so that the whole print is clipped and filled in a single
            // step.
            pen.Fill(clip(Union(stars)), Hex(0xFFE27A));
            pen.Fill(clip(RoundRect({0, -146}, 40, 5, 2)), o.Trim);
            pen.Fill(clip(Below(-76.0f)), o.Trim);
            pen.FillOutlined(Star({0, -170}, 12, 5.5f, 5), o.Trim, kInk, kLine * 0.7f);
            break;
        }
    }
}

void DrawArm(const Pen& pen, int outfit, const OutfitLook& o, const HeroinePose& pose, float side) {
    const Vec2 shoulder = ShoulderOf(side);
    const Vec2 hand = side < 0 ? pose.HandL : pose.HandR;
    const Vec2 elbow = ElbowFor(shoulder, hand, side);
    // Both bones are joined before outlining; drawn one by one, they would show a line across the
    // elbow.
    pen.FillOutlined(Union({Capsule(shoulder, elbow, 10.5f, 10.0f), Capsule(elbow, hand, 10.0f, 9.0f)}),
                     Palette::Skin, kInk, kLine);
    pen.FillOutlined(Circle(hand, 12.0f), Palette::Skin, kInk, kLine);
    // The second shape follows 45 % of the upper arm, so the sleeve turns with the arm rather than
    // staying a ball on the shoulder.
    const Shape puff = Union(
        {Circle(shoulder + Vec2{side * 4, 4}, 16.0f), Capsule(shoulder, Mix(shoulder, elbow, 0.45f), 13.0f)});
    ShadedPart(pen, puff, o.Sleeve, Lighter(o.Sleeve, 0.35f), Darker(o.Sleeve, 0.2f), shoulder + Vec2{0, -14},
               shoulder + Vec2{0, 18});
    // The ring around the shoulder is cut to the sleeve, which leaves a stripe near the cuff.
    if (outfit == 1)
        pen.Fill(Intersect(Grown(puff, -kLine * 0.5f), Outline(Circle(shoulder, 22), 3.0f)), Hex(0x2F4A9E));
    if (outfit == 3 && side > 0 && pose.Props) {  // the star wand follows the forearm
        const Vec2 dir = Normalised(hand - elbow);
        const Vec2 tip = hand + dir * 46.0f;
        pen.FillOutlined(Capsule(hand - dir * 6.0f, tip, 3.5f), Hex(0xFFF3C4), kInk, kLine * 0.7f);
        // Converts the wand's direction to degrees and adds a quarter turn so that the star
        // follows the wand: held straight up, it gives -90 + 90 = 0.
        pen.FillOutlined(Grown(Star(tip + dir * 8.0f, 18, 8, 5, std::atan2(dir.Y, dir.X) * 57.3f + 90), 1.5f),
                         Linear(tip + Vec2{0, -16}, tip + Vec2{0, 16}, Hex(0xFFF2A8), o.Trim), kInk,
                         kLine * 0.8f);
        // Repeats the hand, since the wand starts 6 behind its centre and has just been painted
        // over it.
        pen.FillOutlined(Circle(hand, 12.0f), Palette::Skin, kInk, kLine);
    }
}

void DrawHairBack(const Pen& head, const OutfitLook& o, const HeroinePose& pose) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 root{side * 84.0f, -36.0f};
        // Applied right to left: mirror, swing, then move to the root. Mirroring first lets one
        // outline serve both tails, and the sign of the swing sends each outwards. At a lift of 30
        // the right tail's tip goes from (40, 150) to about (110, 110), measured from the root.
        const Pen tail = head.Then(Affine::Translate(root) * Affine::Rotate(-side * pose.HairLift) *
                                   Affine::Scale(side, 1));
        std::vector<Vec2> p = {{-14, -4}};
        AppendCubic(p, {-14, -4}, {-4, 60}, {30, 110}, {40, 150}, 12);
        AppendCubic(p, {40, 150}, {58, 118}, {56, 50}, {20, -12}, 12);
        AppendCubic(p, {20, -12}, {10, -20}, {-6, -18}, {-14, -4}, 6);
        const Shape s = Polygon(std::move(p));
        tail.FillOutlined(s, Linear({0, 0}, {40, 150}, kHairLight, kHair), kInk, kLine);
        tail.Fill(Intersect(Capsule({12, 20}, {40, 120}, 5.0f), Grown(s, -kLine)),
                  kHairLight.WithAlpha(0.7f));
        tail.FillOutlined(Union({Circle({4, -4}, 13), Circle({16, -12}, 9)}), o.Accent, kInk, kLine * 0.8f);
    }
    // Painted after the tails, so it covers whatever part of them lies within the head.
    const Shape back = Union({Ellipse({0, -10}, 104, 98), RoundRect({0, 36}, 98, 44, 40)});
    head.FillOutlined(back, kHairDeep, kInk, kLine);
}

void DrawEye(const Pen& pen, Vec2 e, float side, Eyes look) {
    // A wink closes the eye at positive x and leaves the other open. This test must come before
    // the next one, which turns any remaining wink into an open eye.
    if (look == Eyes::Wink && side > 0) look = Eyes::Happy;
    if (look == Eyes::Wink) look = Eyes::Open;
    switch (look) {
        // Angles grow clockwise on the picture, with 270 at the top, so this arc arches upwards
        // and the one for Content sags. Both return early, without iris, highlights or lash.
        case Eyes::Happy: pen.Fill(Arc(e + Vec2{0, 8}, 14, 205, 335, 4.0f), kInk); return;
        case Eyes::Content: pen.Fill(Arc(e + Vec2{0, -6}, 14, 25, 155, 4.0f), kInk); return;
        default: break;
    }
    const float ry = look == Eyes::Wide ? 24.0f : 21.0f;
    const Shape eye = Ellipse(e, 15.0f, ry);
    pen.FillOutlined(eye, Linear(e + Vec2{0, -ry}, e + Vec2{0, ry}, Hex(0x3A1C12), Hex(0xC06A30)), kInk,
                     3.0f);
    pen.Fill(Ellipse(e + Vec2{0, -2}, 7.5f, 10.5f), Hex(0x24100A));
    // The circle's top lies 6 below the eye's centre, so the water fills just the lower part. It
    // comes before the highlights, which stay bright on top of it.
    if (look == Eyes::Teary)
        pen.Fill(Intersect(Grown(eye, -1.5f), Circle(e + Vec2{0, 30}, 24)), Hex(0x9ED8FF).WithAlpha(0.75f));
    if (look == Eyes::Wide)
        pen.Fill(Grown(Star(e + Vec2{-4, -8}, 7.5f, 3.2f, 4), 0.6f), Palette::White);
    else
        pen.Fill(Circle(e + Vec2{-5, -8}, 5.5f), Palette::White);
    pen.Fill(Circle(e + Vec2{5, 8}, 2.8f), Palette::White.WithAlpha(0.9f));
    pen.Fill(Arc(e + Vec2{0, 3}, 18.5f, 208, 332, 3.4f), kInk);
    pen.Fill(Capsule(e + Vec2{side * 16, -10}, e + Vec2{side * 23, -17}, 2.4f), kInk);
}

void DrawMouth(const Pen& pen, Vec2 m, Mouth say) {
    switch (say) {
        case Mouth::Smile: pen.Fill(Arc(m + Vec2{0, -7}, 9, 35, 145, 2.6f), kInk); break;
        case Mouth::Open:
        case Mouth::Grin: {
            const float r = say == Mouth::Grin ? 16.0f : 12.5f;
            // The half-plane starts at the circle's own centre height, which leaves the lower half
            // of the disc: a flat upper lip with its bottom 7.5 below `m` for Open and 11 for
            // Grin.
            const Shape mouth =
                Intersect(Circle(m + Vec2{0, -5}, r),
                          Shape{[y = m.Y - 5](Vec2 p) { return y - p.Y; }, Box::Around(m, r + 2, r + 2)});
            pen.FillOutlined(mouth, Hex(0xC23B4E), kInk, 3.0f);
            // Mostly outside the mouth; the intersection keeps only the tongue's rounded top.
            pen.Fill(Intersect(Circle(m + Vec2{0, r * 0.9f}, r * 0.6f), Grown(mouth, -1.5f)), Hex(0xFF8D9E));
            break;
        }
        case Mouth::Wobbly:
            pen.Fill(Polyline({m + Vec2{-12, 2}, m + Vec2{-6, -2}, m + Vec2{0, 2}, m + Vec2{6, -2},
                               m + Vec2{12, 2}},
                              2.4f),
                     kInk);
            break;
        case Mouth::Oh:
            pen.FillOutlined(Ellipse(m + Vec2{0, -1}, 6.5f, 8.5f), Hex(0xC23B4E), kInk, 3.0f);
            break;
    }
}

Shape Bangs() {
    // Goes from the left temple over the crown to the right one. The end is written as 377 rather
    // than 17 so that the sweep passes through 270, the top.
    std::vector<Vec2> p = ArcPoints({0, -10}, 99, 95, 163, 377, 40);
    // From right to left, even entries are the tips of the locks and odd ones the notches between
    // them. The bow's sign below relies on this alternation.
    const Vec2 locks[] = {{88, 34},  {70, -28},  {56, 4},  {38, -36},  {20, -6}, {0, -40},
                          {-20, -8}, {-40, -36}, {-58, 2}, {-72, -28}, {-88, 34}};
    Vec2 prev = p.back();
    for (std::size_t i = 0; i < std::size(locks); ++i) {
        // The direction down to a tip and up to a notch differ, so the sign has to alternate for
        // both edges of a lock to curve towards the right. A constant sign would make them bulge
        // in opposite directions.
        AppendBowed(p, prev, locks[i], (i % 2 == 0) ? -0.12f : 0.12f);
        prev = locks[i];
    }
    // AppendBowed takes its points by value, which matters here: a reference to p.front() could
    // dangle once the vector grows.
    AppendBowed(p, prev, p.front(), 0.0f);
    p.pop_back();
    return Grown(Polygon(std::move(p)), 1.5f);
}

void DrawAccessory(const Pen& head, int outfit, const OutfitLook& o) {
    switch (outfit) {
        case 0: {  // ribbon bow
            // A local pen lets the bow be drawn around (0, 0) while it still follows the tilt of
            // the head.
            const Pen bow = head.Then(Affine::Place({64, -82}, 1.0f, 18));
            for (const float s : {-1.0f, 1.0f}) {
                std::vector<Vec2> l = {{0, 0}};
                AppendCubic(l, {0, 0}, {s * 20, -34}, {s * 50, -26}, {s * 44, 0}, 10);
                AppendCubic(l, {s * 44, 0}, {s * 50, 26}, {s * 20, 34}, {0, 0}, 10);
                l.pop_back();
                const Shape loop = Polygon(l);
                bow.FillOutlined(loop, Linear({0, -30}, {0, 30}, Lighter(o.Accent, 0.35f), o.Accent), kInk,
                                 kLine);
                bow.Fill(Intersect(Grown(loop, -kLine), Ellipse({s * 16, 6}, 10, 6)),
                         Darker(o.Accent, 0.25f));
            }
            // The knot covers the point where both loops meet.
            bow.FillOutlined(Ellipse({0, 0}, 11, 13), o.Accent, kInk, kLine);
            bow.Soft(Ellipse({-3, -4}, 3, 4), Palette::White.WithAlpha(0.7f), 2);
            break;
        }
        case 1: {  // beret
            const Pen b = head.Then(Affine::Place({14, -86}, 1.0f, -10));
            const Shape cap = Union({Ellipse({0, 0}, 86, 30), Ellipse({0, -8}, 70, 30)});
            b.FillOutlined(cap, Linear({0, -36}, {0, 26}, Hex(0x6D8DE4), Hex(0x2F4A9E)), kInk, kLine);
            b.FillOutlined(RoundRect({0, 22}, 74, 6, 6), Hex(0x243A80), kInk, kLine * 0.8f);
            b.FillOutlined(Capsule({4, -38}, {10, -48}, 4), Hex(0x2F4A9E), kInk, kLine * 0.7f);
            b.Fill(Arc({-10, -6}, 46, 200, 250, 4), Palette::White.WithAlpha(0.35f));
            break;
        }
        case 2: {  // flower clip with two leaves
            const Pen f = head.Then(Affine::Place({70, -56}, 1.0f, 10));
            for (const float turn : {-50.0f, 40.0f})
                f.FillOutlined(Transformed(Ellipse({26, 0}, 18, 8), Affine::Rotate(turn)), Hex(0x6CC070),
                               kInk, kLine * 0.8f);
            std::vector<Shape> petals;
            // Petals sit 72 degrees apart, starting at the top. Their centres are about 16.5 apart
            // with a radius of 11, so they overlap and the union has one continuous outline.
            for (int i = 0; i < 5; ++i)
                petals.push_back(Circle(Polar(-90.0f + i * 72.0f, 14), 11));
            f.FillOutlined(Union(petals), Radial({0, 0}, 26, {{0, Hex(0xFFE07A)}, {1, o.Accent}}), kInk,
                           kLine * 0.8f);
            f.FillOutlined(Circle({0, 0}, 8), Hex(0x9A5A30), kInk, kLine * 0.7f);
            f.Fill(Circle({-2, -3}, 2.5f), Palette::White.WithAlpha(0.6f));
            break;
        }
        default: {  // tiara
            // Uses the same ellipse as the crown of the bangs, so the band lies on the hair; the
            // half-plane keeps only what is above y = -62.
            head.Fill(Intersect(Outline(Ellipse({0, -10}, 99, 95), 5.5f),
                                Shape{[](Vec2 p) { return p.Y + 62; }, Box{-110, -120, 110, -40}}),
                      o.Trim);
            head.FillOutlined(Grown(Star({0, -100}, 22, 9.5f, 5), 1.5f),
                              Linear({0, -122}, {0, -80}, Hex(0xFFF2A8), o.Trim), kInk, kLine);
            head.FillOutlined(Circle({0, -99}, 5), Hex(0xE8559A), kInk, kLine * 0.5f);
            break;
        }
    }
}

void DrawHead(const Pen& head, int outfit, const OutfitLook& o, const HeroinePose& pose) {
    const Shape face = Ellipse({0, 8}, 87, 80);
    head.FillOutlined(
        face, Radial({-20, -10}, 110, {{0, Hex(0xFFE8D8)}, {0.7f, Palette::Skin}, {1, Palette::SkinShade}}),
        kInk, kLine);
    // Painted before the eyes, so that it darkens the skin and not them.
    head.Soft(Ellipse({0, -8}, 88, 30), Palette::SkinShade.WithAlpha(0.55f),
              14);  // shade under the bangs
    // The cap keeps the alpha at 1 or below: a BlushBoost above 0.5 adds nothing more.
    for (const float s : {-1.0f, 1.0f})
        head.Soft(Ellipse({s * 56, 34}, 17, 10),
                  Palette::Blush.WithAlpha(std::min(1.0f, 0.5f + pose.BlushBoost)), 9);
    head.Fill(Circle({0, 32}, 2.2f), Palette::SkinShade);
    for (const float s : {-1.0f, 1.0f})
        DrawEye(head, {s * 37, 14}, s, pose.Look);
    DrawMouth(head, {0, 52}, pose.Say);
    // Independent of Eyes::Teary, which only wets the eye itself; a pose may use either alone.
    if (pose.Tears) {
        for (const float s : {-1.0f, 1.0f}) {
            const Vec2 t{s * 50, 40};
            head.FillOutlined(
                Union({Circle(t, 6), Polygon({t + Vec2{0, -13}, t + Vec2{-5.4f, -2}, t + Vec2{5.4f, -2}})}),
                Hex(0xB8E6FF), Hex(0x4F8FC0), 2.0f);
        }
    }
    // Side locks overlap the edge of the face and must precede the bangs, which cover their upper
    // ends.
    for (const float s : {-1.0f, 1.0f})
        head.FillOutlined(Capsule({s * 86, -6}, {s * 80, 64}, 15, 7),
                          Linear({0, -6}, {0, 64}, kHair, kHairDeep), kInk, kLine);
    const Shape bangs = Bangs();
    head.FillOutlined(bangs, Linear({0, -105}, {0, 30}, kHairLight, kHair), kInk, kLine);
    // Clipping the shine to the inset bangs keeps it off the outline and out of the gaps between
    // the locks.
    const Shape inner = Grown(bangs, -kLine);
    head.Fill(Intersect(Union({Arc({0, -10}, 74, 203, 240, 6), Arc({0, -10}, 74, 252, 268, 6),
                               Arc({0, -10}, 74, 300, 322, 5)}),
                        inner),
              Hex(0xE6A772).WithAlpha(0.9f));
    DrawAccessory(head, outfit, o);
}

}  // namespace

void DrawHeroine(const Pen& pen, int outfit, const HeroinePose& pose, HeroineParts parts) {
    // Out-of-range numbers fall back to the nearest outfit, -1 to 0 and 7 to 3, which keeps the
    // table lookup valid.
    outfit = std::clamp(outfit, 0, kOutfits - 1);
    const OutfitLook& o = kOutfitLooks[static_cast<std::size_t>(outfit)];
    // Makes up for part of the height change in width: a squash of 0.8 widens the figure to 1.14,
    // a stretch of 1.1 narrows it to 0.93.
    const float sx = 1.0f + (1.0f - pose.Squash) * 0.7f;
    // Applied right to left: scale, lean, then lift. The first two leave the origin alone, so the
    // feet stay put while she crouches or leans. Rise is negated because y points down.
    const Pen body = pen.Then(Affine::Translate({0, -pose.Rise}) * Affine::Rotate(pose.Lean) *
                              Affine::Scale(sx, pose.Squash));
    // Shifts the head's origin up from the neck, turns about the neck, then moves into place.
    // Without tilt it lands on kHeadCentre. Being derived from `body`, it also takes on lean and
    // squash.
    const Pen head = body.Then(Affine::Translate(kNeck) * Affine::Rotate(pose.HeadTilt) *
                               Affine::Translate(kHeadCentre - kNeck));
    // With ArmsBehindHead off, drawing WithoutArms and then ArmsOnly gives the same layers in the
    // same order as All, so a caller can paint something in between.
    const bool drawBody = parts != HeroineParts::ArmsOnly;
    const bool drawArms = parts != HeroineParts::WithoutArms;
    if (drawBody) {
        DrawHairBack(head, o, pose);
        DrawLegs(body, o, pose);
        if (outfit == 3) DrawCape(body);
        DrawBody(body, outfit, o);
        // The neck goes over the dress collar, and the head drawn later covers its upper end.
        body.FillOutlined(RoundRect({0, -196}, 12, 14, 6), Palette::SkinShade, kInk, kLine);
    }
    // Even here the arms come after the dress, so they pass in front of the body and only the head
    // covers them.
    if (drawArms && pose.ArmsBehindHead)
        for (const float s : {-1.0f, 1.0f})
            DrawArm(body, outfit, o, pose, s);
    if (drawBody) DrawHead(head, outfit, o, pose);
    if (drawArms && !pose.ArmsBehindHead)
        for (const float s : {-1.0f, 1.0f})
            DrawArm(body, outfit, o, pose, s);
}

}  // namespace Tovarin::Nestfall::AssetGen
