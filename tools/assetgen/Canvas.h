#pragma once
// A float RGBA picture (premultiplied alpha) that shapes are filled into with
// anti-aliased edges, plus the few whole-picture operations the art needs.
#include <functional>
#include <vector>

#include "Color.h"
#include "Image.h"
#include "Paint.h"
#include "Shapes.h"

namespace Tovarin::Nestfall::AssetGen {

enum class Blend {
    Over,    // paint on top
    Behind,  // paint only shows where the picture is not yet opaque
    Atop,    // paint on top, but only where the picture already has colour
    Add,     // light: colours add up
    Erase,   // cut away by the paint's alpha
};

struct FillStyle {
    Blend Mode = Blend::Over;
    float Opacity = 1.0f;
    /// Width of the soft edge in pixels; 1 is a crisp anti-aliased edge.
    float Feather = 1.0f;
};

struct Pixel {
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 0.0f;  // premultiplied
};

class Canvas {
public:
    Canvas(int width, int height, Color clear = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Pixel& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Pixel& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    void Fill(const Shape& shape, const Paint& paint, const FillStyle& style = {});
    void Fill(const Shape& shape, Color color, const FillStyle& style = {});
    /// Sets every pixel from `f(pixel centre, current)`, straight alpha in and out.
    void Shade(const std::function<Color(Vec2, Color)>& f);
    /// Draws `src` with `placement` mapping its pixels into this picture, filtered.
    void Draw(const Canvas& src, const Affine& placement, float opacity = 1.0f, Blend mode = Blend::Over);
    /// Gaussian-like blur (three box passes) of `radius` pixels.
    void Blur(float radius);
    /// Every pixel's colour replaced by `c`, alpha multiplied by c.A.
    void Tint(Color c);
    Color Get(int x, int y) const;

    /// 8-bit straight alpha. Colour is carried a few pixels into transparent areas
    /// so filtered scaling in the game shows no dark fringes.
    Image ToImage() const;

private:
    void Put(int x, int y, Color c, float coverage, Blend mode);

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

/// Draws local-unit shapes through a map into a canvas (a drawing context).
struct Pen {
    Canvas& Target;
    Affine M{};

    /// A pen whose local units are `local` inside this pen's units.
    Pen Then(const Affine& local) const { return {Target, M * local}; }
    float PixelsPerUnit() const { return M.MinStretch(); }

    void Fill(const Shape& s, Color c, FillStyle style = {}) const;
    void Fill(const Shape& s, const Paint& p, FillStyle style = {}) const;
    /// Outline band (of `width` local units, drawn outside and inside by half)
    /// under the fill, the cartoon look of every part.
    void FillOutlined(const Shape& s, const Paint& p, Color outline, float width) const;
    void FillOutlined(const Shape& s, Color c, Color outline, float width) const {
        FillOutlined(s, Solid(c), outline, width);
    }
    /// A soft-edged fill: `blur` local units of feather.
    void Soft(const Shape& s, Color c, float blur, Blend mode = Blend::Over) const;
};

}  // namespace Tovarin::Nestfall::AssetGen
