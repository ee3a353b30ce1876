/*
 * Turns a sprite and its transform into one quad command for a camera pass, or into none when
 * nothing would show. Size, pivot offset and turn are worked out in world units; the view then
 * culls the quad and maps it to screen pixels. The signs of the size matter until the offset is
 * taken, after which mirroring travels in the flip flags.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace Engine {

Vector2 SpriteRenderer::WorldSize() const {
    if (sprite_ == nullptr) return {};
    const Vector3 scale = GetTransform().LossyScale();
    const Vector2 size = sprite_->WorldSize();
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}

void SpriteRenderer::DrawWorld(const CameraView& view, DrawPass& pass) const {
    // Written as a negated test so that a NaN alpha is turned away too.
    if (!visible_ || sprite_ == nullptr || !(color_.a > 0.0f)) return;
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector2 unit = sprite_->WorldSize();
    float w = unit.x * scale.x;  // signed: a negative scale mirrors
    float h = unit.y * scale.y;
    if (w == 0.0f || h == 0.0f || !std::isfinite(w) || !std::isfinite(h)) return;

    // The pivot sits on the transform; the quad's centre is offset from it, and a
    // flip mirrors about the pivot.
    const float sx = flipX_ ? -1.0f : 1.0f;
    const float sy = flipY_ ? -1.0f : 1.0f;
    // With pivot (0.5, 0) and h = 2 the centre lies 1 unit above the transform, or 1 below when
    // flipped.
    const Vector2 offset{(0.5f - sprite_->Pivot.x) * w * sx, (0.5f - sprite_->Pivot.y) * h * sy};
    const float rotation = t.Rotation();
    const float r = rotation * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const Vector2 center =
        t.Position().XY() + Vector2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    w = std::fabs(w);
    h = std::fabs(h);
    // Half the diagonal is the radius of a circle that holds the quad at any rotation.
    if (!view.MaySee(center, 0.5f * std::sqrt(w * w + h * h))) return;

    DrawCommand cmd;
    cmd.Kind = DrawKind::Quad;
    cmd.Color = color_;
    cmd.Center = view.WorldToScreen(center);
    cmd.Size = {w * view.PixelsPerUnit, h * view.PixelsPerUnit};
    // World angles turn counter-clockwise, screen angles clockwise.
    cmd.Rotation = view.Rotation - rotation;
    cmd.Texture = sprite_->FilePath;
    cmd.Source = sprite_->Source;
    // A flip and a negative scale cancel out. The sign is taken afresh because `w` is unsigned by
    // now.
    cmd.FlipX = flipX_ != (unit.x * scale.x < 0.0f);
    cmd.FlipY = flipY_ != (unit.y * scale.y < 0.0f);
    pass.Add(cmd);
}

}  // namespace Engine
