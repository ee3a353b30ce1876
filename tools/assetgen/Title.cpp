// The title scene's own pictures: the heroine greeting the player, the menu
// buttons with a selected look that shows from across a room, the character
// select's backdrop, the outfit cards, the equip buttons and the merge hint.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Eggs.h"
#include "Heroine.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

Vec2 Mid(const Canvas& c) { return {c.Width() * 0.5f, c.Height() * 0.5f}; }

// Hand positions are in the figure's own units, with y growing downwards and the feet near 0, so
// -250 lifts the right hand well above the left one at -100.
HeroinePose Waving() {
    HeroinePose pose;
    pose.Look = Eyes::Happy;
    pose.Say = Mouth::Grin;
    pose.HandL = {-62, -100};
    pose.HandR = {100, -250};
    pose.HeadTilt = -4;
    pose.HairLift = 6;
    pose.BlushBoost = 0.25f;
    return pose;
}

Picture TitleHeroine(int outfit) {
    Canvas c(560, 820);
    const Pen pen{c};
    // The figure stands on y = 800 of an 820-pixel canvas, which leaves a strip below the feet for
    // the shadow. The shadow is drawn first so that the feet cover it.
    const Pen figure = pen.Then(Affine::Place({280, 800}, 1.85f));
    GroundShadow(figure, {0, -2}, 90, 14, 0.3f);
    DrawHeroine(figure, outfit, Waving());
    return ToPicture(c);
}

// A wide rounded button. The selected face is coral with a white rim, a golden
// glow and twinkles: unmistakable next to the cream faces of the others.
Picture MenuButton(int w, int h, bool selected) {
    Canvas c(w, h);
    const Pen pen{c};
    // The 22-pixel margin holds the shadow, glow and twinkles. A 360 x 132 button gets hw = 158
    // and hh = 44, and its centre sits 6 pixels high to leave room for the lip below. The height
    // must stay above 54, or the face's half-height, hh - 5, is no longer positive.
    const float hh = h * 0.5f - 22.0f;
    const float hw = w * 0.5f - 22.0f;
    const Vec2 m{w * 0.5f, h * 0.5f - 6.0f};
    if (selected) {
        // The glow goes down before the body, so only the part that spreads past the button's edge
        // stays visible.
        pen.Soft(RoundRect(m + Vec2{0, 4}, hw + 10, hh + 12, hh + 10), Hex(0xFFD54A).WithAlpha(0.95f), 14);
    }
    pen.Soft(RoundRect(m + Vec2{0, 14}, hw - 6, hh, hh), Palette::Outline.WithAlpha(0.35f), 10);
    // The button is built from back to front. This dark body and its coloured inset lie 9 pixels
    // lower than the face, and what the face leaves uncovered reads as the button's thick lower
    // edge. Drawing them after the face would hide its bottom.
    pen.Fill(RoundRect(m + Vec2{0, 9}, hw, hh, hh), Palette::Outline);
    pen.Fill(RoundRect(m + Vec2{0, 9}, hw - 4, hh - 4, hh - 4), selected ? Hex(0xB8453A) : Hex(0xB88752));
    pen.Fill(RoundRect(m, hw, hh, hh), Palette::Outline);
    const Shape face = RoundRect(m, hw - 5, hh - 5, hh - 5);
    const Color top = selected ? Hex(0xFF9F8A) : Hex(0xFFF8EA);
    const Color bottom = selected ? Hex(0xF0584E) : Hex(0xF5D9A8);
    pen.Fill(face, Linear(m + Vec2{0, -hh}, m + Vec2{0, hh}, top, bottom));
    // The gloss is a flat pill in the upper half; intersecting it with the face keeps it from
    // spilling over the rounded ends.
    pen.Fill(Intersect(face, RoundRect(m + Vec2{0, -hh * 0.45f}, hw - 20, hh * 0.36f, hh * 0.36f)),
             Palette::White.WithAlpha(selected ? 0.45f : 0.6f));
    if (selected) {
        // The face is shrunk by 4 before it is outlined, so the white rim runs inside the face and
        // leaves the dark outline intact.
        pen.Fill(Outline(Grown(face, -4), 3.5f), Palette::White.WithAlpha(0.95f));
        // On the 360 x 132 button the centre is (180, 60), so this twinkle lands at (312, 22),
        // near the top right corner, and its radius of 20 still fits under the canvas edge.
        pen.FillOutlined(Twinkle(m + Vec2{hw - 26, -hh + 6}, 20), Palette::White, Palette::Outline, 3);
        pen.FillOutlined(Twinkle(m + Vec2{-hw + 30, hh - 8}, 13), Palette::White, Palette::Outline, 3);
    }
    return ToPicture(c);
}

// A soft band behind the highlighted volume row; white, so the row's colour tints it.
Picture RowHighlight() {
    Canvas c(860, 100);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    pen.Soft(RoundRect(m, 400, 34, 34), Palette::White.WithAlpha(0.9f), 12);
    pen.Fill(Outline(RoundRect(m, 404, 40, 40), 3), Palette::White);
    return ToPicture(c);
}

// The recessed area of the character select where the inner views show.
Picture InnerFrame() {
    Canvas c(1280, 560);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const Shape well = RoundRect(m, 630, 270, 36);
    pen.Fill(well, Linear(m + Vec2{0, -270}, m + Vec2{0, 270}, Hex(0xF6DDB8), Hex(0xFBEBD2)));
    pen.Soft(Subtract(Grown(well, 30), well), Palette::Outline.WithAlpha(0.0f), 1);
    // The outline belongs to a copy of the well moved up by 6. Along the bottom it falls inside
    // the well and shows as a shaded band; along the top it lies mostly outside and is cut away.
    pen.Fill(Intersect(well, Outline(Transformed(well, Affine::Translate({0, -6})), 8)),
             Hex(0xD9B48A).WithAlpha(0.6f));
    pen.Fill(Outline(well, 3), Hex(0xC98A5A));
    const Shape seam = Grown(well, -14);
    // The sine changes sign along x + y, so intersecting it with the thin outline cuts the seam
    // into stitches. One period is 2 pi / 0.35, about 18 pixels, which gives dashes and gaps of
    // about 9 along the straight edges. The bounds are grown by 3 so that the outline's full width
    // is covered.
    pen.Fill(Intersect(Outline(seam, 1.6f), Shape{[](Vec2 p) { return std::sin((p.X + p.Y) * 0.35f) * 2.5f; },
                                                  seam.Bounds.Grown(3)}),
             Hex(0xC98A5A).WithAlpha(0.5f));
    return ToPicture(c);
}

Picture Pointer() {
    Canvas c(96, 96);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    // The points give a triangle aimed down; growing it by 7 thickens it, and the gradient below
    // runs from -28 to 30 to span roughly the grown height.
    const Shape arrow = Grown(Polygon({m + Vec2{-26, -20}, m + Vec2{26, -20}, m + Vec2{0, 24}}), 7);
    pen.Soft(Transformed(arrow, Affine::Translate({0, 5})), Palette::Outline.WithAlpha(0.35f), 8);
    pen.FillOutlined(arrow, Linear(m + Vec2{0, -28}, m + Vec2{0, 30}, Hex(0xFFE58A), Hex(0xF7A035)),
                     Palette::Outline, 6);
    pen.Fill(Twinkle(m + Vec2{-8, -12}, 8), Palette::White.WithAlpha(0.9f));
    return ToPicture(c);
}

// A warm room: a soft gradient, polka dots and slanted rays of light.
Picture CharaSelectBack() {
    Canvas c(1920, 1080);
    const Pen pen{c};
    // Half-sizes of 1000 x 600 exceed the canvas's 960 x 540, so the rectangle's edges and corners
    // stay out of view.
    pen.Fill(RoundRect({960, 540}, 1000, 600, 1), Linear({0, 0}, {0, 1080}, Hex(0xFFE2D0), Hex(0xFFC9B8)));
    for (int k = 0; k < 6; ++k) {
        // Each ray is 180 wide and leans 340 to the right on its way down. The first starts at x =
        // -200, off the canvas, so that its lower end still lights the bottom left.
        const float x = -200.0f + 420.0f * k;
        pen.Fill(Polygon({{x, 0}, {x + 180, 0}, {x + 520, 1080}, {x + 340, 1080}}),
                 Palette::White.WithAlpha(0.16f));
    }
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 17; ++col) {
            // Odd rows shift by 60, half the column spacing, which staggers the dots. The last
            // column starts at x = 1980, past the right edge, so the pattern does not stop short
            // of it.
            const Vec2 at{60.0f + col * 120.0f + (row % 2) * 60.0f, 40.0f + row * 115.0f};
            pen.Fill(Circle(at, 10), Palette::White.WithAlpha(0.35f));
        }
    }
    // The centre lies 40 below the canvas, so only the top of the ellipse shows, as a floor that
    // rises to y = 880.
    pen.Fill(Ellipse({960, 1120}, 1300, 240), Hex(0xF0A58E).WithAlpha(0.5f));
    return ToPicture(c);
}

// One outfit's card: the heroine in that outfit on a paper card edged in the
// outfit's colour, with a band at the bottom for its name.
Picture OutfitCard(int outfit) {
    static const Color kEdge[] = {Hex(0xFF6F61), Hex(0x3F60BE), Hex(0x5FB86A), Hex(0x9B6BE0)};
    // The remainder keeps the index inside the four-colour table: outfit 5 would reuse entry 1.
    // The outfit number must not be negative.
    const Color edge = kEdge[outfit % 4];
    Canvas c(360, 495);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    pen.Soft(RoundRect(m + Vec2{0, 8}, 168, 236, 36), Palette::Outline.WithAlpha(0.35f), 12);
    pen.FillOutlined(RoundRect(m, 170, 238, 38),
                     Linear(m + Vec2{0, -238}, m + Vec2{0, 238}, Lighter(edge, 0.2f), edge), Palette::Outline,
                     6);
    const Shape face = RoundRect(m, 154, 222, 28);
    pen.Fill(face,
             Radial(m + Vec2{0, -40}, 260, {{0, Hex(0xFFFFFF)}, {0.7f, Hex(0xFFF3DE)}, {1, Hex(0xFBE0BC)}}));
    // The twinkles are 60 apart, alternate between two heights, and are drawn before the heroine
    // so that she stands in front of them.
    for (int k = 0; k < 5; ++k) {
        pen.Fill(Intersect(face, Twinkle(m + Vec2{-120.0f + 60.0f * k, -180.0f + (k % 2) * 40.0f}, 10)),
                 Lighter(edge, 0.45f));
    }
    HeroinePose pose;
    pose.Look = outfit == 2 ? Eyes::Wink : Eyes::Happy;
    pose.Say = Mouth::Smile;
    pose.HandL = {-64, -104};
    pose.HandR = {64, -104};
    // The feet stand 150 below the card's centre, just above the name band, whose top edge is at
    // 198 - 34 = 164.
    const Pen figure = pen.Then(Affine::Place(m + Vec2{0, 150}, 0.82f));
    GroundShadow(figure, {0, -2}, 80, 12, 0.25f);
    DrawHeroine(figure, outfit, pose);
    // The band reaches 232 below the centre but the face ends at 222, so the intersection trims it
    // to the card's rounded bottom. It is painted after the heroine and covers whatever of her
    // reaches that low.
    const Shape band = Intersect(face, RoundRect(m + Vec2{0, 198}, 160, 34, 4));
    pen.Fill(band, Lighter(edge, 0.75f));
    pen.Fill(Intersect(face, Outline(RoundRect(m + Vec2{0, 198}, 160, 34, 4), 2)),
             Palette::Outline.WithAlpha(0.4f));
    return ToPicture(c);
}

Picture CardGlow() {
    // The canvas is 60 larger than the outfit card's in both directions. With the two centres
    // aligned, the ring's hole, 178 x 246 in half-sizes, surrounds the card's 170 x 238 with a gap
    // of 8.
    Canvas c(420, 555);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const Shape ring = Subtract(RoundRect(m, 196, 264, 44), RoundRect(m, 178, 246, 36));
    pen.Soft(ring, Hex(0xFFE066).WithAlpha(0.95f), 14);
    pen.FillOutlined(ring, Linear(m + Vec2{0, -264}, m + Vec2{0, 264}, Hex(0xFFF1A8), Palette::Gold),
                     Palette::Outline, 4);
    // Naming std::pair in the first entry fixes the element type, which lets the other two be
    // plain braces.
    for (const auto& [at, r] :
         {std::pair{Vec2{30, 40}, 30.0f}, {Vec2{390, 70}, 22.0f}, {Vec2{385, 505}, 28.0f}})
        pen.FillOutlined(Twinkle(at, r), Palette::White, Palette::Outline, 4);
    return ToPicture(c);
}

Picture EquipButton(bool equipped) {
    Canvas c(300, 100);
    const Pen pen{c};
    const Vec2 m{150, 46};
    const float hw = 136, hh = 36;
    const Color a = equipped ? Hex(0x9BE07F) : Hex(0xFFE58A);
    const Color b = equipped ? Hex(0x4FA84A) : Hex(0xF7A035);
    pen.Soft(RoundRect(m + Vec2{0, 8}, hw - 4, hh, hh), Palette::Outline.WithAlpha(0.35f), 8);
    pen.FillOutlined(RoundRect(m, hw, hh, hh), Linear(m + Vec2{0, -hh}, m + Vec2{0, hh}, a, b),
                     Palette::Outline, 5);
    pen.Fill(Intersect(Grown(RoundRect(m, hw, hh, hh), -5), RoundRect(m + Vec2{0, -16}, hw - 16, 10, 10)),
             Palette::White.WithAlpha(0.45f));
    const std::string word = equipped ? "WEARING" : "EQUIP";
    // The longer word is set smaller and to the right, clear of the check mark.
    const float shift = equipped ? 26.0f : 0.0f;
    Label(pen, word, m + Vec2{shift, 1},
          {{.CapHeight = equipped ? 25.0f : 30.0f, .Weight = 0.15f, .Tracking = 0.1f},
           Solid(Palette::White),
           Palette::Outline,
           5,
           3});
    if (equipped) {
        // The check mark spans x = 36 to 66, left of the label, which is centred at 176.
        const Vec2 at = m + Vec2{-100, 0};
        pen.FillOutlined(Polyline({at + Vec2{-14, 0}, at + Vec2{-3, 12}, at + Vec2{16, -14}}, 5),
                         Palette::White, Palette::Outline, 4);
    }
    return ToPicture(c);
}

// How merging works, in one look: two eggs of a kind make the next kind.
Picture PlayPicture() {
    Canvas c(420, 360);
    const Pen pen{c};
    // The glow's alpha falls to 0 exactly at the circle's radius, so no edge shows against the
    // transparent canvas.
    pen.Fill(Circle({210, 190}, 170),
             Radial({210, 190}, 170, {{0, Hex(0xFFFFFF, 0.9f)}, {1, Hex(0xFFF1D6, 0)}}));
    DrawEgg(pen, 3, {90, 120}, 50);
    DrawEgg(pen, 3, {230, 120}, 50);
    DrawEgg(pen, 4, {210, 275}, 66, EggMood::Surprised);
    const LabelStyle sign{
        {.CapHeight = 46, .Weight = 0.18f, .Tracking = 0.1f}, Solid(Palette::Honey), Palette::Outline, 6, 4};
    // x = 160 is the midpoint between the two upper eggs at 90 and 230.
    Label(pen, "+", {160, 120}, sign);
    // The sign s flips both the offset and the last argument, so the twinkles at x = 90 and 330
    // mirror each other.
    for (const float s : {-1.0f, 1.0f})
        pen.FillOutlined(Twinkle({210 + s * 120, 275 - 30}, 18, 0.22f, s * 15), Palette::Honey,
                         Palette::Outline, 4);
    return ToPicture(c);
}

}  // namespace

void AddTitle(Catalogue& out) {
    // Nothing is painted here. Each entry keeps its own copy of the maker and calls it when its
    // content is requested, so the entries stay valid after this function returns.
    const auto add = [&](std::string name, std::function<Picture()> make, int weight = 1) {
        out.push_back({"sprites/title/" + name + ".png", [make] { return AssetContent{make()}; }, weight});
    };
    add(
        "TitleHeroine", [] { return TitleHeroine(0); }, 3);
    add("MenuButton", [] { return MenuButton(360, 132, false); });
    add("MenuButtonSelected", [] { return MenuButton(360, 132, true); });
    add("MenuButtonWide", [] { return MenuButton(700, 112, false); });
    add("MenuButtonWideSelected", [] { return MenuButton(700, 112, true); });
    add("RowHighlight", RowHighlight);
    add("InnerFrame", InnerFrame);
    add("Pointer", Pointer);
    add("CharaSelectBack", CharaSelectBack, 4);
    // The loop index is captured by value because the makers run after the loop has moved on.
    // Heroine_0 shows the same picture as TitleHeroine.
    for (int k = 0; k < kOutfits; ++k) {
        add(
            "OutfitCard_" + std::to_string(k), [k] { return OutfitCard(k); }, 2);
        add(
            "Heroine_" + std::to_string(k), [k] { return TitleHeroine(k); }, 3);
    }
    add("CardGlow", CardGlow);
    add("BtnEquip", [] { return EquipButton(false); });
    add("BtnEquipped", [] { return EquipButton(true); });
    add("PlayPicture", PlayPicture);
}

}  // namespace Tovarin::Nestfall::AssetGen
