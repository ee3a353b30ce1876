/*
 * Checks the drawing layer from distance shapes up to finished images. Shape tests query signed
 * distances directly, negative inside and positive outside. Canvas tests fill shapes and then read
 * pixels back, either singly or as a sum of alpha that stands for covered area. Lettering and
 * affine maps are tested through the same shapes and points, with expected values that follow from
 * plain geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Canvas.h"
#include "Font.h"
#include "Shapes.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// A fully covered pixel adds 1 and an edge pixel its covered share, so with an opaque colour the
// sum approximates the area in pixels.
float AlphaSum(const Canvas& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            sum += c.At(x, y).A;
    return sum;
}

TEST(Raster, FilledShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* Name;
        Shape S;
        float Area;
    };
    // Every shape fits inside the 100 by 80 canvas, as clipping would lower the sum. The rounded
    // box loses (4 - pi) * r * r at its corners: 2400 - 55 = 2345 for r = 8.
    const Case cases[] = {
        {"circle", Circle({40.3f, 37.7f}, 21.5f), kPi * 21.5f * 21.5f},
        {"ellipse", Ellipse({50, 40}, 30, 12), kPi * 30 * 12},
        {"rounded box", RoundRect({50, 40}, 30, 20, 8), 60 * 40 - (4 - kPi) * 64},
        {"triangle", Polygon({{10, 10}, {90, 10}, {10, 70}}), 80 * 60 * 0.5f},
        {"rotated box", Transformed(RoundRect({0, 0}, 20, 10, 0), Affine::Place({50, 40}, 1.0f, 30)),
         40 * 20},
        {"scaled circle", Transformed(Circle({0, 0}, 1), Affine::Place({50, 40}, 25)), kPi * 625},
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 80);
        canvas.Fill(c.S, Color{1, 0, 0, 1});
        EXPECT_NEAR(AlphaSum(canvas), c.Area, c.Area * 0.01f) << c.Name;
        // Anti-aliasing: some edge pixels are neither empty nor full.
        int partial = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                partial += canvas.At(x, y).A > 0.05f && canvas.At(x, y).A < 0.95f;
        // Straight edges on whole pixel lines come out sharp, so the rounded box gets its partial
        // pixels from its corners and the triangle from its slanted side.
        EXPECT_GT(partial, 10) << c.Name;
    }
}

TEST(DistanceShapes, UnionIsInsideWhereverAnyPartIsInside) {
    // Deep inside the second part while barely inside the first: the union must
    // report the deeper value, or shrinking it would open holes at the joins.
    const Shape u = Union({Circle({0, 0}, 10), Circle({12, 0}, 10), Circle({100, 100}, 1)});
    EXPECT_NEAR(u.Distance({12, 0}), -10.0f, 1e-4f);
    // The first circle gives 9 - 10 = -1 and the second 3 - 10 = -7; the union takes the smaller.
    EXPECT_NEAR(u.Distance({9, 0}), -7.0f, 1e-4f);
    EXPECT_NEAR(u.Distance({-15, 0}), 5.0f, 1e-4f);
    EXPECT_NEAR(u.Distance({100, 102}), 1.0f, 1e-4f);
    const Shape shrunk = Grown(u, -3.0f);
    // At x = 6, midway between the centres, both circles read -4, so shrinking by 3 still leaves
    // -1.
    for (float x = -6; x <= 18; x += 0.5f)
        EXPECT_LT(shrunk.Distance({x, 0}), 0.0f) << "hole at x = " << x;
}

TEST(DistanceShapes, TaperedCapsuleMatchesItsEndCirclesAndSides) {
    const Shape s = Capsule({0, 0}, {100, 0}, 20, 5);
    EXPECT_NEAR(s.Distance({-30, 0}), 10.0f, 1e-3f);  // beyond the wide end
    EXPECT_NEAR(s.Distance({115, 0}), 10.0f, 1e-3f);  // beyond the narrow end
    // Halfway along, the radius is about 12.5, so the axis is well inside and a point 20 to the
    // side is outside.
    EXPECT_LT(s.Distance({50, 0}), -5.0f);
    EXPECT_GT(s.Distance({50, 20}), 0.0f);  // the side narrows towards the thin end
}

TEST(Raster, BlendModesComposeAsNamed) {
    const Shape all = RoundRect({2, 2}, 2, 2, 0);
    const Shape left = RoundRect({1, 2}, 1, 2, 0);
    Canvas c(4, 4);
    // The steps build on each other: columns 0 and 1 start blue and the rest empty. All edges lie
    // on whole pixels, so coverage is exactly 0 or 1 and the results are exact too.
    c.Fill(left, Color{0, 0, 1, 1});
    c.Fill(all, Color{1, 0, 0, 1}, {Blend::Atop});
    EXPECT_NEAR(c.Get(0, 0).R, 1.0f, 1e-5f) << "atop paints where there was colour";
    EXPECT_NEAR(c.Get(3, 0).A, 0.0f, 1e-5f) << "atop leaves empty pixels empty";
    c.Fill(all, Color{0, 1, 0, 1}, {Blend::Behind});
    EXPECT_NEAR(c.Get(0, 0).R, 1.0f, 1e-5f) << "behind keeps what is on top";
    EXPECT_NEAR(c.Get(3, 0).G, 1.0f, 1e-5f) << "behind fills the gaps";
    c.Fill(all, Color{0, 0, 0, 0.5f}, {Blend::Erase});
    EXPECT_NEAR(c.Get(3, 3).A, 0.5f, 1e-5f);
}

TEST(Raster, ImageCarriesEdgeColourIntoTransparentPixels) {
    Canvas c(16, 16);
    c.Fill(Circle({8, 8}, 4), Color{0.2f, 0.6f, 1.0f, 1.0f});
    const Image img = c.ToImage();
    const auto px = [&](int x, int y) { return &img.Rgba[(static_cast<std::size_t>(y) * 16 + x) * 4]; };
    EXPECT_EQ(px(8, 8)[3], 255);
    EXPECT_EQ(px(8, 1)[3], 0);
    // Two pixels outside the edge: fully transparent but coloured like the edge, so
    // filtered scaling blends towards blue rather than black.
    EXPECT_EQ(px(8, 2)[3], 0);
    // The colour reaches this pixel through its neighbour in ToImage's spreading passes; 0.6 * 255
    // = 153 for green.
    EXPECT_NEAR(px(8, 2)[2], 255, 2);
    EXPECT_NEAR(px(8, 2)[1], 153, 2);
}

TEST(Lettering, SetsKnownLettersAndSkipsTheRest) {
    const TextStyle style{.CapHeight = 20};
    EXPECT_GT(TextWidth("CLEAR", style), TextWidth("CLE", style));
    // A skipped character must add neither width nor letter spacing.
    EXPECT_FLOAT_EQ(TextWidth("A~B", style), TextWidth("AB", style));
    EXPECT_FLOAT_EQ(TextWidth("", style), 0.0f);
    // Lower case reads as capitals.
    EXPECT_FLOAT_EQ(TextWidth("retry", style), TextWidth("RETRY", style));
    for (const char* word : {"NESTFALL", "GAME OVER", "RETRY!", "CHEAT", "0123456789", "SO CUTE?", "*@"}) {
        Canvas c(400, 60);
        c.Fill(TextShape(word, {200, 30}, style), Color{1, 1, 1, 1});
        EXPECT_GT(AlphaSum(c), 40.0f) << word;
    }
    const Shape nothing = TextShape("~~", {10, 10}, style);
    EXPECT_GT(nothing.Distance({10, 10}), 0.0f);
}

TEST(AffineMap, InverseUndoesAndMinStretchFindsTheNarrowSide) {
    // Scaling applies first, then the turn, then the shift. Only scaling changes lengths, so the
    // smallest stretch is 0.5; Canvas::Draw chooses its sample count from this value.
    const Affine m = Affine::Translate({5, -3}) * Affine::Rotate(33) * Affine::Scale(2.0f, 0.5f);
    const Vec2 p{7, 11};
    const Vec2 back = m.Inverse().Apply(m.Apply(p));
    EXPECT_NEAR(back.X, p.X, 1e-4f);
    EXPECT_NEAR(back.Y, p.Y, 1e-4f);
    EXPECT_NEAR(m.MinStretch(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Tovarin::Nestfall::AssetGen
