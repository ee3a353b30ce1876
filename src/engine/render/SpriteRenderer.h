#pragma once
// Draws a sprite at its object's transform. World size: the sprite's pixels over its
// pixels per unit, times the world scale (a negative scale mirrors); the sprite
// turns with the transform about its pivot.
#include "engine/base/Math.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tween.h"

namespace Engine {

struct Sprite;

class SpriteRenderer : public Renderable, public AlphaTarget {
public:
    explicit SpriteRenderer(const Sprite* sprite = nullptr) : sprite_(sprite) {}

    /// nullptr draws nothing.
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    /// Multiplies the texture; alpha 0 draws nothing.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }

    /// Mirror the picture about the pivot; the transform is left as it is.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    /// Hidden renderers draw nothing but keep updating (unlike a disabled one).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    /// Size in world units (sprite size times world scale, unsigned); (0, 0) without a sprite.
    Vector2 WorldSize() const;

    void DrawWorld(const CameraView& view, DrawPass& pass) const override;

private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    bool visible_ = true;
};

}  // namespace Engine
