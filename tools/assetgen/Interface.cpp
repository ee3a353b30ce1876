// The interface skin: panels, buttons, sliders, heads-up panels, banners, mobile
// controls, loading bar and the small icons. Stretchable pieces say their 9-slice
// borders in the manifest.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Eggs.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

const Color kPaperTop = Hex(0xFFF8EA);
const Color kPaperBottom = Hex(0xFBE6C4);
const Color kBorder = Hex(0x9A5B36);
const Color kBorderLight = Hex(0xC98A5A);
const Color kTab = Hex(0xFF7A6B);
const Color kTabDeep = Hex(0xD9504A);

Vec2 Mid(const Canvas& c) { return {c.Width() * 0.5f, c.Height() * 0.5f}; }

// A cosy paper panel: soft shadow, dark rim, wooden border, paper face, stitching.
void PaperPanel(const Pen& pen, Vec2 centre, float hw, float hh, float radius, float border = 12.0f,
                bool shadow = true) {
    if (shadow)
        pen.Soft(RoundRect(centre + Vec2{0, 8}, hw - 4, hh - 4, radius), Palette::Outline.WithAlpha(0.35f),
                 14);
    pen.Fill(RoundRect(centre, hw, hh, radius), Palette::Outline);
    pen.Fill(RoundRect(centre, hw - 3, hh - 3, radius - 3),
             Linear(centre + Vec2{0, -hh}, centre + Vec2{0, hh}, kBorderLight, kBorder));
    const Shape face = RoundRect(centre, hw - border, hh - border, radius - border * 0.8f);
    pen.Fill(Grown(face, 2.5f), Palette::Outline.WithAlpha(0.7f));
    pen.Fill(face, Linear(centre + Vec2{0, -hh}, centre + Vec2{0, hh}, kPaperTop, kPaperBottom));
    // Dashed stitches just inside the paper edge.
    const Shape seam = Grown(face, -9.0f);
    pen.Fill(Intersect(Outline(seam, 1.6f), Shape{[](Vec2 p) { return std::sin((p.X + p.Y) * 0.35f) * 2.5f; },
                                                  seam.Bounds.Grown(3)}),
             kBorderLight.WithAlpha(0.55f));
    pen.Fill(Intersect(face, Outline(Transformed(face, Affine::Translate({0, 3})), 1.5f)),
             Palette::White.WithAlpha(0.7f));
}

// A coral ribbon tab with a word on it, for panel headers.
void HeaderTab(const Pen& pen, Vec2 centre, float hw, std::string_view word) {
    const float hh = 34.0f;
    pen.Soft(RoundRect(centre + Vec2{0, 6}, hw, hh, hh), Palette::Outline.WithAlpha(0.3f), 10);
    pen.FillOutlined(RoundRect(centre, hw, hh, hh),
                     Linear(centre + Vec2{0, -hh}, centre + Vec2{0, hh}, Hex(0xFF9C8C), kTab),
                     Palette::Outline, 5);
    pen.Fill(Intersect(Grown(RoundRect(centre, hw, hh, hh), -6),
                       Shape{[c = centre](Vec2 p) { return p.Y - c.Y + 6; }, Box::Around(centre, hw, hh)}),
             Palette::White.WithAlpha(0.18f));
    LabelStyle label{
        {.CapHeight = 34, .Weight = 0.14f, .Tracking = 0.16f}, Solid(Palette::White), kTabDeep, 5, 0};
    Label(pen, word, centre + Vec2{0, 1}, label);
}

Picture Panel() {
    Canvas c(192, 192);
    PaperPanel(Pen{c}, Mid(c), 90, 88, 44);
    return ToPicture(c, NineSlice{64, 64, 64, 64});
}

enum class ButtonLook { Normal, Highlighted, Pressed };

Picture Button(ButtonLook look) {
    Canvas c(384, 136);
    const Pen pen{c};
    const float lip = look == ButtonLook::Pressed ? 3.0f : 10.0f;
    const Vec2 top{192, 60 + (10.0f - lip)};
    const float hw = 178, hh = 50;
    if (look == ButtonLook::Highlighted)
        pen.Soft(RoundRect(top + Vec2{0, lip * 0.5f}, hw + 6, hh + 10, hh + 8), Hex(0xFFF2B0).WithAlpha(0.9f),
                 14);
    pen.Soft(RoundRect(top + Vec2{0, lip + 6}, hw - 6, hh, hh), Palette::Outline.WithAlpha(0.35f), 10);
    pen.Fill(RoundRect(top + Vec2{0, lip}, hw, hh, hh), Palette::Outline);
    pen.Fill(RoundRect(top + Vec2{0, lip}, hw - 4, hh - 4, hh - 4), Hex(0xC46A1E));
    const Color a = look == ButtonLook::Highlighted
                        ? Hex(0xFFE58A)
                        : (look == ButtonLook::Pressed ? Hex(0xF2A93B) : Hex(0xFFD465));
    const Color b = look == ButtonLook::Highlighted
                        ? Hex(0xFFB347)
                        : (look == ButtonLook::Pressed ? Hex(0xE08A25) : Hex(0xF7A035));
    pen.Fill(RoundRect(top, hw, hh, hh), Palette::Outline);
    const Shape face = RoundRect(top, hw - 4, hh - 4, hh - 4);
    pen.Fill(face, Linear(top + Vec2{0, -hh}, top + Vec2{0, hh}, a, b));
    pen.Fill(Intersect(face, RoundRect(top + Vec2{0, -hh * 0.45f}, hw - 18, hh * 0.38f, hh * 0.38f)),
             Palette::White.WithAlpha(0.4f));
    if (look == ButtonLook::Highlighted) {
        pen.Fill(Outline(Grown(face, -3), 2.5f), Palette::White.WithAlpha(0.85f));
        pen.Fill(Twinkle(top + Vec2{hw - 34, -hh + 12}, 16), Palette::White);
        pen.Fill(Twinkle(top + Vec2{-hw + 40, hh - 14}, 10), Palette::White.WithAlpha(0.9f));
    }
    return ToPicture(c, NineSlice{68, 60, 68, 64});
}

Picture SliderTrack() {
    Canvas c(600, 56);
    const Pen pen{c};
    pen.Fill(RoundRect(Mid(c), 296, 24, 24), Palette::Outline);
    pen.Fill(RoundRect(Mid(c), 292, 20, 20), Linear({0, 8}, {0, 48}, Hex(0xB98060), Hex(0xE9C9A2)));
    pen.Soft(RoundRect(Mid(c) + Vec2{0, -6}, 286, 10, 10), Palette::Outline.WithAlpha(0.35f), 8, Blend::Atop);
    return ToPicture(c, NineSlice{28, 28, 28, 28});
}

Picture SliderFill() {
    Canvas c(600, 56);
    const Pen pen{c};
    const Shape bar = RoundRect(Mid(c), 292, 20, 20);
    pen.Fill(bar, Linear({0, 8}, {0, 48}, Hex(0xFFB0C8), Hex(0xFF6F8E)));
    pen.Fill(Intersect(bar, RoundRect(Mid(c) + Vec2{0, -8}, 280, 6, 6)), Palette::White.WithAlpha(0.5f));
    return ToPicture(c, NineSlice{28, 28, 28, 28});
}

Picture SliderHandle() {
    Canvas c(88, 88);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    pen.Soft(Circle(m + Vec2{0, 4}, 34), Palette::Outline.WithAlpha(0.35f), 8);
    pen.FillOutlined(
        Circle(m, 34),
        Radial(m + Vec2{-10, -12}, 48, {{0, Palette::White}, {0.6f, Hex(0xFFF1D6)}, {1, Hex(0xF2C88E)}}),
        Palette::Outline, 5);
    pen.FillOutlined(Heart(m + Vec2{0, 1}, 15),
                     Linear(m + Vec2{0, -14}, m + Vec2{0, 14}, Hex(0xFF9CB5), Palette::Rose),
                     Palette::Outline, 3);
    return ToPicture(c);
}

Picture SkipGauge(bool back) {
    Canvas c(200, 200);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const Shape ring = Outline(Circle(m, 82), 14);
    if (back) {
        pen.Fill(Grown(ring, 4), Palette::Outline.WithAlpha(0.55f));
        pen.Fill(ring, Hex(0xFFF3DC).WithAlpha(0.35f));
        pen.Fill(Circle(m, 62), Palette::Outline.WithAlpha(0.35f));
        Label(pen, "SKIP", m,
              {{.CapHeight = 30, .Weight = 0.14f}, Solid(Palette::White), Palette::Outline, 4, 0});
    } else {
        pen.Fill(ring, Linear(m + Vec2{0, -90}, m + Vec2{0, 90}, Hex(0xFFF4B0), Palette::Honey));
        pen.Fill(Intersect(ring, Outline(Circle(m, 86), 3)), Palette::White.WithAlpha(0.8f));
    }
    return ToPicture(c);
}

Picture HudPanel(std::string_view word, int w, int h) {
    Canvas c(w, h);
    const Pen pen{c};
    const Vec2 m = Mid(c) + Vec2{0, 16};
    PaperPanel(pen, m, w * 0.5f - 10, h * 0.5f - 26, 34);
    HeaderTab(
        pen, {w * 0.5f, 36},
        std::max(70.0f, TextWidth(word, {.CapHeight = 34, .Weight = 0.14f, .Tracking = 0.16f}) * 0.5f + 34),
        word);
    return ToPicture(c);
}

Picture NextPanel() {
    Canvas c(260, 300);
    const Pen pen{c};
    const Vec2 m{130, 166};
    PaperPanel(pen, m, 120, 124, 40);
    // A little nest cup the next egg sits in.
    pen.Fill(Circle(m + Vec2{0, 6}, 84), Hex(0xF2D3A4));
    pen.Fill(Outline(Circle(m + Vec2{0, 6}, 84), 3), kBorderLight.WithAlpha(0.8f));
    pen.Fill(Intersect(Circle(m + Vec2{0, 6}, 84),
                       Shape{[m](Vec2 p) { return m.Y + 52 - p.Y; }, Box::Around(m, 90, 90)}),
             Palette::Straw.WithAlpha(0.8f));
    HeaderTab(pen, {130, 36}, 68, "NEXT");
    return ToPicture(c);
}

// A ribbon banner with folded tails and a word.
Picture Banner(std::string_view word, int w, int h, Color face, Color deep, float cap) {
    Canvas c(w, h);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const float hw = w * 0.5f - 110, hh = h * 0.5f - 36;
    for (const float s : {-1.0f, 1.0f}) {
        const float x0 = m.X + s * (hw - 30), x1 = m.X + s * (hw + 90);
        const Shape tail = Polygon({{x0, m.Y - hh + 30},
                                    {x1, m.Y - hh + 30},
                                    {x1 - s * 40, m.Y + 14},
                                    {x1, m.Y + hh + 30},
                                    {x0, m.Y + hh + 30}});
        pen.Soft(Transformed(tail, Affine::Translate({0, 8})), Palette::Outline.WithAlpha(0.3f), 10);
        pen.FillOutlined(tail, Linear({0, m.Y - hh}, {0, m.Y + hh + 30}, deep, Darker(deep, 0.25f)),
                         Palette::Outline, 6);
        pen.FillOutlined(Polygon({{m.X + s * hw, m.Y + hh},
                                  {m.X + s * (hw - 30), m.Y + hh + 30},
                                  {m.X + s * (hw - 30), m.Y + hh}}),
                         Darker(deep, 0.45f), Palette::Outline, 4);
    }
    pen.Soft(RoundRect(m + Vec2{0, 10}, hw, hh, 18), Palette::Outline.WithAlpha(0.35f), 14);
    const Shape body = RoundRect(m, hw, hh, 18);
    pen.FillOutlined(body, Linear({0, m.Y - hh}, {0, m.Y + hh}, Lighter(face, 0.25f), face), Palette::Outline,
                     6);
    pen.Fill(Intersect(Grown(body, -8), Outline(Grown(body, -14), 2.0f)), Palette::White.WithAlpha(0.45f));
    pen.Fill(Intersect(Grown(body, -4), Shape{[m](Vec2 p) { return p.Y - m.Y + 4; }, body.Bounds}),
             Palette::White.WithAlpha(0.15f));
    // Shrink the word to fit between the two stars.
    cap = std::min(
        cap, (2.0f * hw - 170.0f) / TextWidth(word, {.CapHeight = 1.0f, .Weight = 0.15f, .Tracking = 0.14f}));
    Label(pen, word, m + Vec2{0, 2},
          {{.CapHeight = cap, .Weight = 0.15f, .Tracking = 0.14f},
           Linear({0, m.Y - cap * 0.5f}, {0, m.Y + cap * 0.5f}, Palette::White, Hex(0xFFE9C8)),
           Palette::Outline,
           cap * 0.14f,
           6});
    for (const float s : {-1.0f, 1.0f})
        pen.FillOutlined(Star(m + Vec2{s * (hw - 46), 0}, 22, 10, 5, s * 10), Palette::Honey,
                         Palette::Outline, 4);
    return ToPicture(c);
}

Picture BigPanel(int w, int h, std::string_view header) {
    Canvas c(w, h);
    const Pen pen{c};
    const float top = header.empty() ? 0.0f : 34.0f;
    PaperPanel(pen, Mid(c) + Vec2{0, top * 0.5f}, w * 0.5f - 14, (h - top) * 0.5f - 16, 48, 16);
    if (!header.empty())
        HeaderTab(
            pen, {w * 0.5f, 42},
            std::max(110.0f,
                     TextWidth(header, {.CapHeight = 34, .Weight = 0.14f, .Tracking = 0.16f}) * 0.5f + 44),
            header);
    std::optional<NineSlice> slice;
    if (header.empty()) slice = NineSlice{72, 72, 72, 72};
    return ToPicture(c, slice);
}

Picture JoystickBase() {
    Canvas c(320, 320);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    pen.Fill(Circle(m, 150), Palette::Outline.WithAlpha(0.45f));
    pen.Fill(
        Circle(m, 144),
        Radial(m, 144, {{0, Hex(0xFFF6E6, 0.25f)}, {0.8f, Hex(0xFFF6E6, 0.45f)}, {1, Hex(0xFFF6E6, 0.7f)}}));
    pen.Fill(Outline(Circle(m, 118), 2.5f), Palette::White.WithAlpha(0.6f));
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 tip = m + Vec2{s * 128, 0};
        const Shape arrow = Grown(Polygon({tip, tip + Vec2{-s * 26, -22}, tip + Vec2{-s * 26, 22}}), 3);
        pen.FillOutlined(arrow, Palette::White.WithAlpha(0.95f), Palette::Outline.WithAlpha(0.7f), 4);
    }
    return ToPicture(c);
}

Picture JoystickKnob() {
    Canvas c(160, 160);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    pen.Soft(Circle(m + Vec2{0, 6}, 66), Palette::Outline.WithAlpha(0.4f), 12);
    pen.FillOutlined(
        Circle(m, 66),
        Radial(m + Vec2{-20, -22}, 96, {{0, Hex(0xFFF2C0)}, {0.5f, Palette::Honey}, {1, Hex(0xE0892A)}}),
        Palette::Outline, 6);
    pen.Fill(Outline(Circle(m, 44), 3), Hex(0xE0892A).WithAlpha(0.7f));
    // A paw print: friendly and clearly "grab me".
    pen.Fill(Ellipse(m + Vec2{0, 10}, 20, 16), Hex(0xB86A22));
    for (int k = 0; k < 4; ++k)
        pen.Fill(Circle(m + Vec2{-24.0f + 16.0f * k, -14.0f - (k == 1 || k == 2 ? 8.0f : 0.0f)}, 7.5f),
                 Hex(0xB86A22));
    Shine(pen, m + Vec2{-26, -30}, 9, 18, 40, 0.8f);
    return ToPicture(c);
}

Picture RoundButton(int size, Color a, Color b, int icon) {
    Canvas c(size, size);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const float r = size * 0.5f - 12;
    pen.Soft(Circle(m + Vec2{0, 7}, r), Palette::Outline.WithAlpha(0.4f), 12);
    pen.Fill(Circle(m + Vec2{0, 6}, r), Palette::Outline);
    pen.Fill(Circle(m + Vec2{0, 6}, r - 4), Darker(b, 0.3f));
    pen.Fill(Circle(m, r), Palette::Outline);
    pen.Fill(Circle(m, r - 4), Radial(m + Vec2{-r * 0.3f, -r * 0.35f}, r * 1.5f, {{0, a}, {1, b}}));
    pen.Fill(Intersect(Circle(m, r - 4), Ellipse(m + Vec2{0, -r * 0.5f}, r * 0.7f, r * 0.35f)),
             Palette::White.WithAlpha(0.3f));
    const float u = r / 80.0f;
    if (icon == 0) {  // fire: a drop arrow under a light spot where the game shows the egg a press drops
        pen.Fill(Circle(m + Vec2{0, -10 * u}, 46 * u), Palette::White.WithAlpha(0.35f));
        const Shape arrow =
            Polygon({m + Vec2{-28 * u, 40 * u}, m + Vec2{28 * u, 40 * u}, m + Vec2{0, 62 * u}});
        pen.FillOutlined(Grown(arrow, 3 * u), Palette::White, Palette::Outline, 4);
    } else {  // menu: three bars
        for (int k = -1; k <= 1; ++k)
            pen.FillOutlined(RoundRect(m + Vec2{0, k * 22 * u}, 36 * u, 6 * u, 6 * u), Palette::White,
                             Palette::Outline, 4);
    }
    return ToPicture(c);
}

Picture Logo() {
    Canvas c(1400, 460);
    const Pen pen{c};
    const Vec2 m{700, 168};
    const std::string word = "NESTFALL";
    TextStyle style{.CapHeight = 1.0f, .Weight = 0.2f, .Tracking = 0.05f};
    style.CapHeight = std::min(190.0f, 1240.0f / TextWidth(word, style));
    const Shape letters = TextShape(word, m, style);
    // A straw nest cradling three eggs under the word.
    const Vec2 nest{700, 398};
    for (int k = 0; k < 3; ++k)
        DrawEgg(pen, 2 + k * 4, nest + Vec2{-100.0f + 100.0f * k, -40 - (k == 1 ? 12.0f : 0.0f)},
                k == 1 ? 56.0f : 46.0f);
    const Shape cup = Intersect(Ellipse(nest, 220, 60), Shape{[nest](Vec2 p) { return nest.Y - 20 - p.Y; },
                                                              Box::Around(nest, 260, 80)});
    pen.FillOutlined(cup, Linear(nest + Vec2{0, -20}, nest + Vec2{0, 72}, Palette::Straw, Palette::StrawDeep),
                     Palette::Outline, 8);
    for (int k = 0; k < 14; ++k) {
        const float x = -220.0f + 34.0f * k;
        pen.Fill(Intersect(Capsule(nest + Vec2{x, -10}, nest + Vec2{x + 40, 60}, 4), Grown(cup, -6)),
                 Palette::StrawDeep.WithAlpha(0.7f));
        pen.Fill(Intersect(Capsule(nest + Vec2{x + 30, -10}, nest + Vec2{x - 10, 60}, 3), Grown(cup, -6)),
                 Hex(0xF6D58E).WithAlpha(0.8f));
    }
    pen.Soft(Transformed(Grown(letters, 26), Affine::Translate({0, 14})), Palette::Outline.WithAlpha(0.4f),
             16);
    pen.Fill(Grown(letters, 26), Palette::Outline);
    pen.Fill(Grown(letters, 16), Palette::White);
    // Each letter a warm colour of its own, lit from above.
    const Color tints[] = {Hex(0xFF7A6B), Hex(0xFFB347), Hex(0xFFD34D), Hex(0x8FD46A),
                           Hex(0x5FC6E8), Hex(0xB38BEF), Hex(0xFF8FB8), Hex(0xFF7A6B)};
    float x = m.X - TextWidth(word, style) * 0.5f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string one(1, word[i]);
        const float w = TextWidth(one, style);
        const Vec2 lc{x + w * 0.5f, m.Y};
        const Shape letter = TextShape(one, lc, style);
        pen.Fill(letter, Linear(lc + Vec2{0, -95}, lc + Vec2{0, 95}, Lighter(tints[i], 0.45f),
                                Darker(tints[i], 0.15f)));
        pen.Fill(Intersect(letter, Shape{[lc](Vec2 p) { return p.Y - lc.Y + 30; }, letter.Bounds}),
                 Palette::White.WithAlpha(0.22f));
        x += w + style.Tracking * style.CapHeight / 10.0f * 10.0f;
    }
    for (const auto& [at, r] : {std::pair{Vec2{170, 70}, 30.0f},
                                {Vec2{1250, 90}, 36.0f},
                                {Vec2{1300, 300}, 22.0f},
                                {Vec2{110, 310}, 20.0f}})
        pen.FillOutlined(Twinkle(at, r), Palette::Honey, Palette::Outline, 5);
    return ToPicture(c);
}

Picture LoadingBar(bool fill) {
    Canvas c(840, 64);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    if (!fill) {
        pen.Fill(RoundRect(m, 416, 28, 28), Palette::Outline);
        pen.Fill(RoundRect(m, 410, 22, 22), Linear({0, 10}, {0, 54}, Hex(0xB98060), Hex(0xE9C9A2)));
    } else {
        const Shape bar = RoundRect(m, 410, 22, 22);
        pen.Fill(bar, Linear({0, 10}, {0, 54}, Hex(0xFFE58A), Hex(0xF7A035)));
        // Candy stripes.
        pen.Fill(
            Intersect(bar, Shape{[](Vec2 p) { return std::sin((p.X - p.Y) * 0.2f) * 4.0f; }, bar.Bounds}),
            Palette::White.WithAlpha(0.25f));
        pen.Fill(Intersect(bar, RoundRect(m + Vec2{0, -9}, 400, 5, 5)), Palette::White.WithAlpha(0.5f));
    }
    return ToPicture(c, NineSlice{32, 32, 32, 32});
}

Picture Lock() {
    Canvas c(128, 128);
    const Pen pen{c};
    pen.Soft(RoundRect({64, 88}, 40, 30, 12), Palette::Outline.WithAlpha(0.35f), 10);
    pen.FillOutlined(
        Outline(Intersect(Circle({64, 52}, 28), Shape{[](Vec2 p) { return p.Y - 64; }, Box{30, 20, 98, 70}}),
                7),
        Palette::SilverDeep, Palette::Outline, 5);
    const Shape body = RoundRect({64, 84}, 40, 30, 12);
    pen.FillOutlined(body, Linear({64, 54}, {64, 114}, Hex(0xFFE27A), Palette::GoldDeep), Palette::Outline,
                     6);
    pen.Fill(Intersect(Grown(body, -3), RoundRect({64, 66}, 34, 6, 6)), Palette::White.WithAlpha(0.4f));
    pen.Fill(Union({Circle({64, 80}, 8), RoundRect({64, 92}, 3.5f, 10, 3)}), Palette::Outline);
    return ToPicture(c);
}

Picture Solid4() {
    Canvas c(4, 4, Palette::White);
    return ToPicture(c);
}

Picture Arrow(float dir) {
    Canvas c(96, 96);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    const Shape a =
        Grown(Polygon({m + Vec2{dir * 26, 0}, m + Vec2{-dir * 18, -30}, m + Vec2{-dir * 18, 30}}), 6);
    pen.Soft(Transformed(a, Affine::Translate({0, 5})), Palette::Outline.WithAlpha(0.35f), 8);
    pen.FillOutlined(a, Linear(m + Vec2{0, -34}, m + Vec2{0, 34}, Hex(0xFFE58A), Hex(0xF7A035)),
                     Palette::Outline, 6);
    return ToPicture(c);
}

Picture GalleryFrame(bool selected) {
    Canvas c(360, 280);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    if (selected) {
        pen.Soft(Outline(RoundRect(m, 164, 124, 26), 10), Hex(0xFFE58A).WithAlpha(0.95f), 18);
        pen.Fill(Outline(RoundRect(m, 164, 124, 26), 6), Palette::Honey);
        pen.Fill(Outline(RoundRect(m, 164, 124, 26), 2), Palette::White);
        for (const Vec2 at : {m + Vec2{-150, -110}, m + Vec2{152, 108}})
            pen.Fill(Twinkle(at, 22), Palette::White);
    } else {
        const Shape frame = Subtract(RoundRect(m, 160, 120, 24), RoundRect(m, 144, 104, 14));
        pen.Soft(Transformed(frame, Affine::Translate({0, 6})), Palette::Outline.WithAlpha(0.35f), 10);
        pen.FillOutlined(frame, Linear(m + Vec2{0, -120}, m + Vec2{0, 120}, kBorderLight, kBorder),
                         Palette::Outline, 5);
        pen.Fill(Intersect(frame, Outline(RoundRect(m, 152, 112, 19), 1.5f)), Palette::White.WithAlpha(0.4f));
    }
    return ToPicture(c);
}

Picture CharacterCard(bool selected) {
    Canvas c(380, 520);
    const Pen pen{c};
    const Vec2 m = Mid(c);
    if (selected) pen.Soft(RoundRect(m, 178, 248, 40), Hex(0xFFE58A).WithAlpha(0.95f), 24);
    PaperPanel(pen, m, 170, 240, 40, 12, !selected);
    pen.Fill(Intersect(RoundRect(m, 152, 222, 28), Circle(m + Vec2{0, -20}, 150)),
             Radial(m + Vec2{0, -20}, 150, {{0, Hex(0xFFFFFF, 0.8f)}, {1, Hex(0xFFE3B0, 0.5f)}}));
    if (selected) {
        pen.Fill(Outline(RoundRect(m, 166, 236, 38), 4), Palette::Honey);
        pen.FillOutlined(Heart(m + Vec2{132, -202}, 24), Palette::Rose, Palette::Outline, 4);
    }
    return ToPicture(c);
}

}  // namespace

void AddInterface(Catalogue& out) {
    const auto add = [&](std::string name, std::function<Picture()> make) {
        out.push_back({"sprites/ui/" + name + ".png", [make] { return AssetContent{make()}; }});
    };
    add("Panel", Panel);
    add("Button_Normal", [] { return Button(ButtonLook::Normal); });
    add("Button_Highlighted", [] { return Button(ButtonLook::Highlighted); });
    add("Button_Pressed", [] { return Button(ButtonLook::Pressed); });
    add("SliderTrack", SliderTrack);
    add("SliderFill", SliderFill);
    add("SliderHandle", SliderHandle);
    add("SkipGauge", [] { return SkipGauge(false); });
    add("SkipGaugeBack", [] { return SkipGauge(true); });
    add("ScorePanel", [] { return HudPanel("SCORE", 460, 170); });
    add("BestPanel", [] { return HudPanel("BEST", 460, 170); });
    add("NextPanel", NextPanel);
    add("RetryBanner", [] { return Banner("RETRY!", 1000, 250, Hex(0x5FC6E8), Hex(0x3D95C9), 110); });
    add("GameOverAlert", [] { return Banner("GAME OVER", 1240, 280, Hex(0xFF7A8A), Hex(0xD9505F), 130); });
    add("GameOverPanel", [] { return BigPanel(900, 640, ""); });
    add("PauseMenuPanel", [] { return BigPanel(720, 860, "PAUSE"); });
    add("ConfirmPanel", [] { return BigPanel(860, 460, ""); });
    add("OptionPanel", [] { return BigPanel(1000, 940, "OPTIONS"); });
    add("CharaSelectPanel", [] { return BigPanel(1360, 1000, "GET READY"); });
    add("CreditPanel", [] { return BigPanel(1180, 1000, "CREDITS"); });
    add("JoystickBase", JoystickBase);
    add("JoystickKnob", JoystickKnob);
    add("BtnFire", [] { return RoundButton(220, Hex(0xFFB3A6), Palette::Coral, 0); });
    add("BtnMenu", [] { return RoundButton(150, Hex(0xFFF8EA), Hex(0xF2C88E), 1); });
    add("Logo", Logo);
    add("LoadingBar", [] { return LoadingBar(false); });
    add("LoadingBarFill", [] { return LoadingBar(true); });
    add("Lock", Lock);
    add("Dimmer", Solid4);
    add("White", Solid4);
    add("ArrowLeft", [] { return Arrow(-1); });
    add("ArrowRight", [] { return Arrow(1); });
    add("GalleryFrame", [] { return GalleryFrame(false); });
    add("GallerySelect", [] { return GalleryFrame(true); });
    add("CharacterCard", [] { return CharacterCard(false); });
    add("CharacterCardSelected", [] { return CharacterCard(true); });
}

}  // namespace Tovarin::Nestfall::AssetGen
