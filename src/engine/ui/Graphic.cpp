/*
 * Places a UI graphic's rectangle on its canvas, cuts drawable pieces out of it and tests the
 * pointer against it. CanvasQuad carries the rectangle from local space through world space into
 * canvas units, and UiGeometry::Piece trims a part of that quad and converts it to pixels. Raycast
 * goes the other way, from canvas to local space, so a rotated graphic is hit by its real shape.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Color Graphic::DrawColor(float inheritedAlpha) const {
    return {Clamp01(color_.r * tint_.r), Clamp01(color_.g * tint_.g), Clamp01(color_.b * tint_.b),
            Clamp01(color_.a * tint_.a * inheritedAlpha)};
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

// Adding the rectangle now keeps drawing, which only reads, from adding it later.
void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

bool Graphic::Raycast(const Canvas& canvas, Vector2 canvasPoint) const {
    const Vector3 world = canvas.GetTransform().TransformPoint(canvasPoint);
    const Vector3 local = GetTransform().InverseTransformPoint(world);
    return GetRectTransform().LocalRect().Contains(local.XY());
}

UiQuad Graphic::CanvasQuad(const Canvas& canvas) const {
    const Engine::Rect local = GetRectTransform().LocalRect();
    const Transform& self = GetTransform();
    const Transform& root = canvas.GetTransform();
    // The rectangle need not be centred on the object's origin, so its middle is worked out before
    // transforming.
    const Vector3 centerLocal{local.x + local.width * 0.5f, local.y + local.height * 0.5f};
    const Vector3 center = root.InverseTransformPoint(self.TransformPoint(centerLocal));
    const Vector3 scale = self.LossyScale();
    const Vector3 rootScale = root.LossyScale();
    UiQuad quad;
    quad.CanvasCenter = center.XY();
    // Sizes stay positive under a mirrored scale, and a zero root scale counts as 1 to avoid
    // dividing by zero.
    quad.CanvasSize = {std::fabs(local.width * scale.x / (rootScale.x != 0.0f ? rootScale.x : 1.0f)),
                       std::fabs(local.height * scale.y / (rootScale.y != 0.0f ? rootScale.y : 1.0f))};
    quad.CanvasRotation = self.Rotation() - root.Rotation();
    return quad;
}

namespace UiGeometry {

bool Piece(const UiDrawArgs& args, const UiQuad& quad, float u0, float v0, float u1, float v1,
           const Rect* source, DrawCommand& out) {
    const float w = quad.CanvasSize.x;
    const float h = quad.CanvasSize.y;
    if (w <= 0.0f || h <= 0.0f || args.Canvas == nullptr) return false;
    const bool rotated = std::fabs(quad.CanvasRotation) > 1e-4f;
    if (args.Clipped) {
        const Rect& c = args.Clip;
        if (!rotated) {
            const float x0 = quad.CanvasCenter.x - w * 0.5f;
            const float y0 = quad.CanvasCenter.y - h * 0.5f;
            // Turns the clip edges into fractions of the quad. For a quad 200 wide starting at
            // -100 and a clip starting at -50, u0 rises from 0 to 0.25.
            u0 = std::max(u0, (c.x - x0) / w);
            u1 = std::min(u1, (c.x + c.width - x0) / w);
            v0 = std::max(v0, (c.y - y0) / h);
            v1 = std::min(v1, (c.y + c.height - y0) / h);
        } else {
            // Bounding circle test: a rotated piece is drawn whole or not at all.
            const float r = 0.5f * std::sqrt(w * w + h * h);
            const Vector2 p = quad.CanvasCenter;
            if (p.x + r < c.x || p.x - r > c.x + c.width || p.y + r < c.y || p.y - r > c.y + c.height) {
                return false;
            }
        }
    }
    // A piece wholly outside the clip ends with its bounds crossed and is dropped here, as are
    // slivers.
    if (u1 - u0 <= 1e-6f || v1 - v0 <= 1e-6f) return false;

    // From the quad's centre to the piece's: u from 0.25 to 1 on a width of 200 gives 25.
    Vector2 offset{((u0 + u1) * 0.5f - 0.5f) * w, ((v0 + v1) * 0.5f - 0.5f) * h};
    if (rotated) {
        const float r = quad.CanvasRotation * kDegToRad;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        offset = {offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs};
    }
    const float scale = args.Scale;
    out.Center = args.ToScreen(quad.CanvasCenter + offset);
    out.Size = {(u1 - u0) * w * scale, (v1 - v0) * h * scale};
    out.Rotation = -quad.CanvasRotation;  // y flips between canvas and screen
    if (source != nullptr) {
        // v runs up but the source runs down, so the piece's top edge v1 sets the source's y. The
        // upper half of a 64-high source at y 0 gives y 0, height 32.
        out.Source = {source->x + u0 * source->width, source->y + (1.0f - v1) * source->height,
                      (u1 - u0) * source->width, (v1 - v0) * source->height};
    }
    return true;
}

}  // namespace UiGeometry

}  // namespace Engine
