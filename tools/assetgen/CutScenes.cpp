/*
 * AddCutScenes queues one picture job for each frame of each egg kind, and CutSceneFrame paints a
 * frame from its kind and frame number. The kind picks a staging, the frame gives a loop time and
 * a bounce, and together they set the pose, the feet and the egg. Figures and effects go back to
 * front onto a separate layer, which is masked by the inner panel shape, laid on the white panel
 * and covered by the frame. The helpers draw straight through the pen they are given, so call
 * order is stacking order.
 */
#include "CutScenes.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "ArtKit.h"
#include "Eggs.h"
#include "Heroine.h"
#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr float kW = kCutSceneWidth;
constexpr float kH = kCutSceneHeight;
constexpr float kBorder = 16.0f;

// Indexed by kind, so the list must cover the whole range 0..10 that CutSceneFrame clamps to.
const std::array<const char*, 11> kCaptions = {"YAY!",       "WOW!",     "SO CUTE!", "HOORAY!",
                                               "LOVELY!",    "AMAZING!", "SUPER!",   "FANTASTIC!",
                                               "WONDERFUL!", "DREAMY!",  "CHAMPION!"};

enum class Staging { Hug, Float, Cheer, Surprise };

Staging StagingOf(int kind) {
    static const Staging order[] = {Staging::Hug, Staging::Float, Staging::Cheer, Staging::Surprise,
                                    Staging::Hug, Staging::Float, Staging::Cheer, Staging::Surprise,
                                    Staging::Hug, Staging::Float, Staging::Cheer};
    return order[std::clamp(kind, 0, 10)];
}

// Halftone dots that fade out from two corners, a comic print look.
void Halftone(const Pen& pen, Color c) {
    constexpr float kStepX = 22.0f, kStepY = 19.0f, kReach = 300.0f, kBiggest = 7.0f;
    // The shape is a distance function: negative inside a dot, positive outside. The result is the
    // smallest distance to any nearby dot.
    const Shape dots{[=](Vec2 p) {
                         float best = 1e9f;
                         // The dots grow towards the top-left and bottom-right corners.
                         for (const Vec2 corner : {Vec2{0, 0}, Vec2{kW, kH}}) {
                             // Offsets are taken from the corner without sign, so both corners use
                             // the same grid, mirrored.
                             const Vec2 q{std::abs(p.X - corner.X), std::abs(p.Y - corner.Y)};
                             const int row = static_cast<int>(std::floor(q.Y / kStepY + 0.5f));
                             // Odd rows are shifted by half a step and dots differ in size, so the
                             // nearest grid point alone is not enough; its neighbours are tested
                             // too.
                             for (int dy = -1; dy <= 1; ++dy) {
                                 const int y = row + dy;
                                 const float shift = (y & 1) ? kStepX * 0.5f : 0.0f;
                                 const int col = static_cast<int>(std::floor((q.X - shift) / kStepX + 0.5f));
                                 for (int dx = -1; dx <= 1; ++dx) {
                                     const Vec2 dot{(col + dx) * kStepX + shift, y * kStepY};
                                     // The radius falls evenly with distance from the corner: 7 at
                                     // the corner, 3.5 at 150 pixels. Dots of 0.8 or less are
                                     // dropped, which happens from about 266 pixels on.
                                     const float r = kBiggest * (1.0f - Length(dot) / kReach);
                                     if (r > 0.8f) best = std::min(best, Length(q - dot) - r);
                                 }
                             }
                         }
                         return best;
                     },
                     Box{0, 0, kW, kH}};
    pen.Fill(dots, c);
}

// The burst word in its bubble, kept clear of the frame on its side of the panel
// at its largest pulse and turn.
void Caption(const Pen& pen, std::string_view text, bool left, float y, float turn, float pulse,
             const EggLook& look) {
    TextStyle style{.CapHeight = 1.0f, .Weight = 0.16f, .Tracking = 0.1f};
    // The word was measured at cap height 1, so 300 divided by that width is the height at which
    // it is 300 wide. Short words stop at 62.
    style.CapHeight = std::min(62.0f, 300.0f / TextWidth(text, style));
    const float halfW = TextWidth(text, style) * 0.5f + 40;
    // Half the width of the turned bubble's bounding box. The factor 1.05 lies just above the
    // largest pulse CutSceneFrame passes, 0.94 + 0.1 = 1.04.
    const float reach =
        halfW * 1.05f * std::cos(Radians(turn)) + (style.CapHeight + 30) * std::abs(std::sin(Radians(turn)));
    const float x = left ? kBorder + 14 + reach : kW - kBorder - 14 - reach;
    // Only the tips of the bubble's spikes may go under the top of the frame.
    const float rise =
        (style.CapHeight + 30) * std::cos(Radians(turn)) + halfW * std::abs(std::sin(Radians(turn)));
    y = std::max(y, kBorder + 0.8f * rise);
    // Read from right to left: the pulse and the turn act around the bubble's own centre, and only
    // then is it moved into place.
    const Pen p = pen.Then(Affine::Translate({x, y}) * Affine::Rotate(turn) * Affine::Scale(pulse));
    const Shape bubble =
        Transformed(Star({0, 0}, 1.0f, 0.82f, 16), Affine::Scale(halfW, style.CapHeight + 30));
    p.Soft(Transformed(bubble, Affine::Translate({6, 8})), Palette::Outline.WithAlpha(0.3f), 8);
    p.FillOutlined(bubble, Palette::White, Palette::Outline, 6);
    Label(p, text, {0, 2},
          {style, Linear({0, -30}, {0, 30}, Lighter(look.Base, 0.2f), Darker(look.Base, 0.15f)),
           Palette::Outline, 6, 4});
}

// Sparkles at fixed spots that grow and shrink out of step, so they twinkle. None
// sits on a face (the heroine's, the egg's), where it reads as a mark.
struct ClearSpot {
    Vec2 At;
    // Compared with the sparkle's centre, not its edge, so it has to allow for a sparkle size of
    // up to 8 + 16 = 24.
    float Radius;
};
void Twinkles(const Pen& pen, int frame, int count, unsigned seed, Color c,
              std::initializer_list<ClearSpot> clear) {
    for (int k = 0; k < count; ++k) {
        float x = 0.0f;
        float y = 0.0f;
        bool placed = false;
        // Each attempt hashes its own pair of numbers (1 and 2, then 3 and 4, up to 11 and 12).
        // The frame is not among the inputs, so a sparkle keeps its spot through the loop.
        for (int attempt = 0; attempt < 6 && !placed; ++attempt) {
            x = HashUnit(static_cast<int>(seed), k, 1 + 2 * attempt) * (kW - 80) + 40;
            y = HashUnit(static_cast<int>(seed), k, 2 + 2 * attempt) * (kH - 80) + 40;
            placed = true;
            for (const ClearSpot& spot : clear)
                placed = placed && Length(Vec2{x, y} - spot.At) > spot.Radius;
        }
        // After six failed attempts the sparkle is left out rather than put on a clear spot, so
        // `count` is an upper limit.
        if (!placed) continue;
        // Neighbouring sparkles are 1.7 * 1.25 = 2.125 radians apart, which keeps them from
        // peaking together.
        const float phase = (frame + k * 1.7f) * 1.25f;
        const float s = std::abs(std::sin(phase));
        // Near zero the sparkle is skipped, because the size formula would still leave it about 8
        // units large.
        if (s < 0.15f) continue;
        pen.FillOutlined(Twinkle({x, y}, 8 + 16 * s, 0.24f, frame * 9.0f), c, Palette::Outline, 3);
    }
}

void Hearts(const Pen& pen, int frame, Vec2 around) {
    for (int k = 0; k < 5; ++k) {
        // Hearts start a fifth of the rise apart and climb 0.12 of it per frame, about 29 pixels.
        // The remainder sends a heart back to the bottom: k = 4 in frame 2 gives 0.8 + 0.24 =
        // 1.04, so 0.04.
        const float t = std::fmod(k * 0.2f + frame / static_cast<float>(kCutSceneFrames) * 0.6f, 1.0f);
        const float side = k % 2 ? 1.0f : -1.0f;
        const Vec2 at =
            around + Vec2{side * (150.0f + 30.0f * k) + std::sin(t * 6.0f + k) * 12.0f, -t * 240.0f};
        // Size is 16 at both ends of the rise and 24 halfway.
        const float size = 16 + 8 * std::sin(t * kPi);
        pen.FillOutlined(Heart(at, size), Palette::Pink, Palette::Outline, 3.5f);
    }
}

void MotionLines(const Pen& pen, Vec2 centre, float radius, float spread) {
    for (int k = -1; k <= 1; ++k) {
        const float x = centre.X + k * radius * 0.45f;
        const float y0 = centre.Y + radius + 12, y1 = y0 + spread;
        pen.Fill(Capsule({x, y0}, {x, y1}, 4), Palette::White.WithAlpha(0.9f));
    }
}

void Frame(const Pen& pen) {
    const Shape outer = RoundRect({kW * 0.5f, kH * 0.5f}, kW * 0.5f - 2, kH * 0.5f - 2, 26);
    // Must keep the size and corner radius of `inside` in CutSceneFrame, since the layer is
    // clipped to that shape and this edge covers the cut.
    const Shape inner = RoundRect({kW * 0.5f, kH * 0.5f}, kW * 0.5f - kBorder, kH * 0.5f - kBorder, 16);
    pen.Fill(Subtract(outer, inner), Palette::White);
    pen.Fill(Outline(outer, 3), Palette::Outline);
    pen.Fill(Outline(inner, 3), Palette::Outline);
}

}  // namespace

Canvas CutSceneFrame(int kind, int frame) {
    kind = std::clamp(kind, 0, 10);
    Canvas c(kCutSceneWidth, kCutSceneHeight);
    const Pen pen{c};
    const EggLook& look = LookOf(kind);
    const Staging staging = StagingOf(kind);
    const float t = static_cast<float>(frame) / kCutSceneFrames;  // 0..1, loops
    // Two hops per loop, starting at rest: frames 0 to 4 give about 0, 0.95, 0.59, 0.59 and 0.95.
    const float bounce = std::abs(std::sin(t * kPi * 2.0f));
    const Shape inside = RoundRect({kW * 0.5f, kH * 0.5f}, kW * 0.5f - kBorder, kH * 0.5f - kBorder, 16);
    pen.Fill(RoundRect({kW * 0.5f, kH * 0.5f}, kW * 0.5f - 2, kH * 0.5f - 2, 26), Palette::White);

    // Everything inside the panel is drawn on a layer that is clipped by the frame.
    Canvas layer(kCutSceneWidth, kCutSceneHeight);
    const Pen lp{layer};
    const bool gold = kind == 10;
    const Color rayA = gold ? Hex(0xFFE58A) : Lighter(look.Base, 0.45f);
    const Color rayB = gold ? Hex(0xFFF7D6) : Lighter(look.Light, 0.35f);
    Vec2 focus{kW * 0.5f, kH * 0.5f};
    if (staging == Staging::Cheer) focus = {460, 300};
    if (staging == Staging::Surprise) focus = {220, 280};
    Burst(lp, focus, 700, gold ? 28 : 20, frame * 4.5f, rayA, rayB);
    Halftone(lp, look.Base.WithAlpha(0.3f));
    // The seed depends on the kind alone, so all frames of a scene share it and only `t` changes.
    Confetti(lp, {20, 0, kW - 20, kH}, 26, 500u + static_cast<unsigned>(kind), t, 9);

    HeroinePose pose;
    pose.BlushBoost = 0.3f;
    Vec2 feet{kW * 0.5f, 600};
    float scale = 1.15f;
    Vec2 egg{kW * 0.5f, 360};
    float eggR = 100;
    // Inverse of the `body` pen below: panel pixels to heroine units. It captures by reference, so
    // `feet` must be set before the call. In Hug at rest, (258, 444) becomes (-62, -128) / 1.15,
    // about (-54, -111).
    const auto toBody = [&](Vec2 p) { return (p - feet) / scale; };
    switch (staging) {
        case Staging::Hug: {
            feet = {320, 572 - 6 * bounce};
            egg = {320, 424 - 4 * bounce};
            eggR = 90 + 3 * bounce;
            pose.Look = frame % 2 ? Eyes::Content : Eyes::Happy;
            pose.Say = frame % 2 ? Mouth::Smile : Mouth::Open;
            pose.HeadTilt = frame % 2 ? 6.0f : -4.0f;
            // The hands are derived from the egg, so they stay on it although egg and feet bounce
            // by different amounts.
            pose.HandL = toBody(egg + Vec2{-62, 20});
            pose.HandR = toBody(egg + Vec2{62, 20});
            break;
        }
        case Staging::Float: {  // the new egg floats up beside her; she gazes at it, hands clasped
            feet = {250, 600 - 6 * bounce};
            egg = {478, 150 - 16 * bounce};
            eggR = 84;
            pose.Look = Eyes::Wide;
            pose.Say = frame % 2 ? Mouth::Open : Mouth::Grin;
            pose.HeadTilt = -7;
            pose.HandL = {-10, -158 - 4 * bounce};
            pose.HandR = {10, -158 - 4 * bounce};
            pose.HairLift = -4 + 6 * bounce;
            break;
        }
        case Staging::Cheer: {
            feet = {190, 610 - 22 * bounce};
            // The egg rises 46 pixels while she rises 22, so it looks tossed up rather than
            // carried.
            egg = {470, 330 - 46 * bounce};
            eggR = 100;
            pose.Look = frame % 2 ? Eyes::Happy : Eyes::Wide;
            pose.Say = Mouth::Grin;
            pose.ArmsBehindHead = true;
            pose.HandL = {-100, -240 - 12 * bounce};
            pose.HandR = {102, -232 - 12 * bounce};
            pose.HairLift = -4 + 14 * bounce;
            pose.Rise = 0;
            break;
        }
        case Staging::Surprise: {
            // Frames 0 and 1 hold the shock, the rest celebrate. The flag also gates the bounce,
            // which is already 0.95 in frame 1 and would make her jump too early.
            const bool joy = frame >= 2;
            feet = {450, 620 - (joy ? 24 * bounce : 0)};
            egg = {205, 300 - (joy ? 20 * bounce : 0)};
            eggR = 110;
            pose.Look = joy ? Eyes::Happy : Eyes::Wide;
            pose.Say = joy ? Mouth::Grin : Mouth::Oh;
            pose.HeadTilt = joy ? 0.0f : 8.0f;
            pose.HandL = joy ? Vec2{-102, -244} : Vec2{-44, -210};
            pose.HandR = joy ? Vec2{102, -244} : Vec2{44, -210};
            pose.ArmsBehindHead = joy;
            pose.HairLift = joy ? 12 * bounce : -8;
            break;
        }
    }
    const Pen body = lp.Then(Affine::Translate(feet) * Affine::Scale(scale));
    const auto drawEgg = [&] {
        lp.Soft(Circle(egg, eggR * 1.25f), Palette::White.WithAlpha(gold ? 0.85f : 0.6f), eggR * 0.6f);
        // Height is multiplied and width divided by the same factor, so the egg wobbles without
        // changing its area.
        const float squash = 1.0f + 0.05f * std::sin(t * kPi * 4.0f);
        DrawEgg(lp.Then(Affine::Translate(egg) * Affine::Scale(1.0f / squash, squash)), kind, {0, 0}, eggR);
    };
    if (staging == Staging::Hug) {
        // Body, then egg, then arms: this order puts the egg in front of her and inside the hug.
        DrawHeroine(body, 0, pose, HeroineParts::WithoutArms);
        drawEgg();
        DrawHeroine(body, 0, pose, HeroineParts::ArmsOnly);
        Hearts(lp, frame, {320, 330});
    } else if (staging == Staging::Float) {
        DrawHeroine(body, 0, pose);
        for (int k = 0; k < 3; ++k) {  // a ring of little stars circling the floating egg
            // Three stars 120 degrees apart make one full turn per loop, 72 degrees per frame, on
            // a flattened ring. They are drawn before the egg, which hides them where they
            // overlap.
            const float a = t * 360.0f + k * 120.0f;
            lp.FillOutlined(Star(egg + Vec2{std::cos(Radians(a)) * (eggR + 30),
                                            std::sin(Radians(a)) * (eggR * 0.35f) + eggR * 0.7f},
                                 16, 7, 5, a),
                            Palette::Honey, Palette::Outline, 3);
        }
        drawEgg();
    } else {
        if (staging == Staging::Cheer) MotionLines(lp, egg, eggR, 30 + 40 * bounce);
        drawEgg();
        DrawHeroine(body, 0, pose);
        // An exclamation mark, a bar with a dot, shown only in the frames where `joy` is false;
        // both tests must change together.
        if (staging == Staging::Surprise && frame < 2)
            lp.FillOutlined(Union({RoundRect({520, 118}, 9, 30, 9), Circle({520, 168}, 9)}), Hex(0xFF6F61),
                            Palette::Outline, 4);
    }
    // The face lies 272 heroine units above the feet, scaled to 312.8 pixels. It follows the
    // bounce, so the area kept clear of sparkles moves with her.
    const Vec2 face = feet + Vec2{0, -272} * scale;
    Twinkles(lp, frame, gold ? 12 : 7, 900u + static_cast<unsigned>(kind),
             gold ? Palette::Honey : Palette::White, {{face, 190}, {egg, eggR * 1.15f}});
    const bool captionLeft = staging != Staging::Cheer;
    // Caption reserves room for a pulse of up to 1.05, so a larger swing here needs a larger
    // factor there.
    const float pulse = 0.94f + 0.1f * bounce;
    Caption(lp, kCaptions[static_cast<std::size_t>(kind)], captionLeft, captionLeft ? 78 : 74,
            captionLeft ? -8.0f : 7.0f, pulse, look);

    // Clip the layer to the panel and lay the frame over it.
    Canvas clip(kCutSceneWidth, kCutSceneHeight);
    clip.Fill(inside, Palette::White);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            Pixel& d = layer.At(x, y);
            const float a = clip.At(x, y).A;
            // Pixels are premultiplied, so colour and alpha must shrink by the same factor;
            // scaling alpha alone would leave bright edges.
            d = {d.R * a, d.G * a, d.B * a, d.A * a};
        }
    }
    c.Draw(layer, Affine{});
    // Drawn last so that it covers the clipped edge and the caption spikes that reach under it.
    Frame(pen);
    return c;
}

void AddCutScenes(Catalogue& out) {
    for (int kind = 0; kind < kEggKinds; ++kind) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "HCutScene_%02d", kind);
        for (int f = 0; f < kCutSceneFrames; ++f) {
            // The job captures kind and frame by value, since it runs after these loops have moved
            // on. Kind 3, frame 2 gets the path sprites/cutscene/HCutScene_03/Frame_2.png.
            out.push_back({std::string("sprites/cutscene/") + folder + "/Frame_" + std::to_string(f) + ".png",
                           [kind, f] { return AssetContent{ToPicture(CutSceneFrame(kind, f))}; }, 3});
        }
    }
}

}  // namespace Tovarin::Nestfall::AssetGen
