#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

Vector2 Turn(Vector2 d, bool clockwise) { return clockwise ? Vector2{d.y, -d.x} : Vector2{-d.y, d.x}; }

Vector2 OriginDirection(ImageFillOrigin origin) {
    switch (origin) {
        case ImageFillOrigin::Left: return {-1.0f, 0.0f};
        case ImageFillOrigin::Right: return {1.0f, 0.0f};
        case ImageFillOrigin::Bottom: return {0.0f, -1.0f};
        case ImageFillOrigin::Top: return {0.0f, 1.0f};
    }
    return {0.0f, -1.0f};
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite_ == nullptr) return;
    GetRectTransform().SetSize({sprite_->Source.width, sprite_->Source.height});
}

template <typename F>
void Image::ForEachFilledPiece(F&& piece) const {
    const float f = fillAmount_;
    switch (Fill) {
        case ImageFill::None: piece(0.0f, 0.0f, 1.0f, 1.0f); return;
        case ImageFill::Horizontal:
            if (FillOrigin == ImageFillOrigin::Right) {
                piece(1.0f - f, 0.0f, 1.0f, 1.0f);
            } else {
                piece(0.0f, 0.0f, f, 1.0f);
            }
            return;
        case ImageFill::Vertical:
            if (FillOrigin == ImageFillOrigin::Top) {
                piece(0.0f, 1.0f - f, 1.0f, 1.0f);
            } else {
                piece(0.0f, 0.0f, 1.0f, f);
            }
            return;
        case ImageFill::Radial360: break;
    }
    // Each quarter of the sweep is one quarter of the rectangle, spanned by the
    // ray it starts on (a) and the ray it ends on (b), both 0..1 from the centre.
    const float sweep = f * 360.0f;
    Vector2 start = OriginDirection(FillOrigin);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Vector2 end = Turn(start, FillClockwise);
        const float phi = std::clamp(sweep - 90.0f * static_cast<float>(quarter), 0.0f, 90.0f);
        // A region a0..a1 x b0..b1 of the quarter as fractions of the rectangle.
        auto emit = [&](float a0, float a1, float b0, float b1) {
            const Vector2 p0 = Vector2{0.5f, 0.5f} + (start * a0 + end * b0) * 0.5f;
            const Vector2 p1 = Vector2{0.5f, 0.5f} + (start * a1 + end * b1) * 0.5f;
            piece(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y));
        };
        if (phi >= 90.0f) {
            emit(0.0f, 1.0f, 0.0f, 1.0f);
        } else if (phi > 0.0f) {
            // Covered: b <= a tan(phi). Strips run along the axis the edge is flatter to.
            const float t = std::tan(phi * kDegToRad);
            const int n = kRadialStrips;
            for (int i = 0; i < n; ++i) {
                const float s0 = static_cast<float>(i) / n;
                const float s1 = static_cast<float>(i + 1) / n;
                const float mid = (s0 + s1) * 0.5f;
                if (phi <= 45.0f) {
                    emit(s0, s1, 0.0f, std::min(1.0f, mid * t));
                } else {
                    emit(std::min(1.0f, mid / t), 1.0f, s0, s1);
                }
            }
        }
        start = end;
    }
}

void Image::Emit(const UiDrawArgs& args, std::vector<DrawCommand>& out) const {
    if (args.Canvas == nullptr) return;
    if (Fill != ImageFill::None && fillAmount_ <= 0.0f) return;
    const Color color = DrawColor(args.Alpha);
    if (color.a <= 0.0f) return;
    const UiQuad quad = CanvasQuad(*args.Canvas);
    DrawCommand cmd;
    cmd.Color = color;
    if (sprite_ != nullptr) {
        cmd.Kind = DrawKind::Quad;
        cmd.Texture = sprite_->FilePath;
    } else {
        cmd.Kind = DrawKind::Rect;
    }
    const Rect* source = sprite_ != nullptr ? &sprite_->Source : nullptr;
    ForEachFilledPiece([&](float u0, float v0, float u1, float v1) {
        if (UiGeometry::Piece(args, quad, u0, v0, u1, v1, source, cmd)) out.push_back(cmd);
    });
}

}  // namespace Engine
