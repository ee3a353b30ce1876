/*
 * Turns a camera's definition and transform into a CameraView for one screen size, and uses that
 * view to convert points between world units and screen pixels. ComputeView does the checking and
 * derives viewport, scale and world bounds; the view's own methods use those numbers unchecked, so
 * a view has to come from a ComputeView that returned true. The point conversions on Camera
 * compute a fresh view on each call, so they follow a change of screen size, transform or
 * definition at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// Positive angles turn counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Vector2 CameraView::WorldToScreen(Vector2 world) const {
    // Turning by the negative angle puts the offset into the view's own axes. Screen y grows
    // downwards, so d.y is subtracted: at 100 pixels per unit, a point 1 unit above the centre of
    // an unrotated 1080-pixel-high viewport at y 0 lands at 540 - 100 = 440.
    const Vector2 d = Rotate(world - Center, -Rotation);
    return {Viewport.x + Viewport.width * 0.5f + d.x * PixelsPerUnit,
            Viewport.y + Viewport.height * 0.5f - d.y * PixelsPerUnit};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
    // Undoes WorldToScreen in reverse order: pixels to view units, then the rotation, then the
    // centre. The division needs a PixelsPerUnit other than 0.
    const Vector2 d{(screen.x - Viewport.x - Viewport.width * 0.5f) / PixelsPerUnit,
                    (Viewport.y + Viewport.height * 0.5f - screen.y) / PixelsPerUnit};
    return Center + Rotate(d, Rotation);
}

bool CameraView::MaySee(Vector2 c, float radius) const {
    // Tests the square around the circle, so a circle just off a corner may still pass; touching
    // an edge counts as seen.
    return c.x + radius >= WorldBounds.x && c.x - radius <= WorldBounds.x + WorldBounds.width &&
           c.y + radius >= WorldBounds.y && c.y - radius <= WorldBounds.y + WorldBounds.height;
}

Camera::Camera(CameraDef def) : def_(def) {}

bool Camera::ComputeView(Vector2 screenPixels, CameraView& out) const {
    // NaN makes every `<` comparison false, so the size tests alone would let it through.
    if (!Finite(screenPixels) || screenPixels.x < 1.0f || screenPixels.y < 1.0f) return false;
    const float size = def_.OrthographicSize;
    if (!std::isfinite(size) || size <= 0.0f) return false;
    const Rect v = def_.Viewport;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.width) || !std::isfinite(v.height)) {
        return false;
    }
    // Cut to the screen and round to whole pixels, so what the back end clips to
    // is exactly what was projected into.
    const float x0 = std::round(std::clamp(v.x, 0.0f, 1.0f) * screenPixels.x);
    // The edges are rounded, not the width, so viewports sharing an edge leave no gap or overlap:
    // on 1001 pixels, 0 to 0.5 ends at 501 and 0.5 to 1 starts there.
    const float x1 = std::round(std::clamp(v.x + v.width, 0.0f, 1.0f) * screenPixels.x);
    // Flips y from bottom-up to top-down: y 0 with height 0.25 on 1000 pixels gives top 750 and
    // bottom 1000.
    const float top = std::round((1.0f - std::clamp(v.y + v.height, 0.0f, 1.0f)) * screenPixels.y);
    const float bottom = std::round((1.0f - std::clamp(v.y, 0.0f, 1.0f)) * screenPixels.y);
    // Also catches negative sizes and viewports wholly off the screen, whose edges clamp to the
    // same value. It is the last way to fail, so `out` is written only after it.
    if (x1 - x0 < 1.0f || bottom - top < 1.0f) return false;

    const Transform& t = GetTransform();
    out.Camera = this;
    out.Viewport = {x0, top, x1 - x0, bottom - top};
    out.Center = t.Position().XY();
    out.Rotation = t.Rotation();
    // The full height shows 2 * size units: 1080 pixels at size 5.4 give 100 pixels per unit. The
    // viewport's width only decides how much is seen sideways.
    out.PixelsPerUnit = out.Viewport.height / (2.0f * size);
    // The rotated view's corners bound what can be seen.
    const float hw = out.Viewport.width * 0.5f / out.PixelsPerUnit;
    const float hh = size;
    const float r = out.Rotation * kDegToRad;
    // Half sides of the upright box around the turned view; the absolute values make it hold for
    // any angle. With hw 8 and hh 5, a turn of 90 degrees gives ex 5 and ey 8.
    const float ex = std::fabs(hw * std::cos(r)) + std::fabs(hh * std::sin(r));
    const float ey = std::fabs(hw * std::sin(r)) + std::fabs(hh * std::cos(r));
    out.WorldBounds = {out.Center.x - ex, out.Center.y - ey, 2.0f * ex, 2.0f * ey};
    return true;
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screenPixel) const {
    CameraView view;
    if (!ComputeView(GetContext().GetPlatform().ScreenSize(), view)) {
        return GetTransform().Position().XY();
    }
    return view.ScreenToWorld(screenPixel);
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    CameraView view;
    if (!ComputeView(GetContext().GetPlatform().ScreenSize(), view)) return {};
    return view.WorldToScreen(world);
}

Camera* Camera::Main(Context& context) {
    Camera* first = nullptr;
    for (const auto& obj : context.Objects()) {
        if (!obj->ActiveInHierarchy()) continue;
        for (const auto& c : obj->Components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (cam == nullptr || !cam->Enabled()) continue;
            // Returns at once, so a tagged camera wins even over an untagged one met earlier.
            if (obj->CompareTag("MainCamera")) return cam;
            if (first == nullptr) first = cam;
        }
    }
    return first;
}

}  // namespace Engine
