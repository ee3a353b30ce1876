#pragma once
// A sprite: a rectangle of a texture file plus how it sits in the world. Sprites
// are assets, loaded once per context and shared; the pointer stays valid for the
// context's lifetime. Sizes come from the PNG header, so layout and draw lists work
// without a renderer (tests, headless runs).
//
//   const Sprite* egg = LoadSprite(ctx, "sprites/egg_0.png");
//   const Sprite* frame = LoadSprite(ctx, "sprites/sheet.png", {.Source = {64, 0, 64, 64}});
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Context;

struct SpriteDef {
    /// Design pixels (the texture's, unless its file says it is stored scaled), x and
    /// y of the top-left corner counted from the image's top-left. A width or
    /// height of 0 takes the whole texture.
    Rect Source{};
    /// Point the transform's position sits on, 0..1 of the sprite from its
    /// lower-left corner: (0.5, 0.5) is the centre, (0.5, 0) the bottom middle.
    Vector2 Pivot{0.5f, 0.5f};
    /// Design pixels per world unit; 100 pixels make one unit by default.
    float PixelsPerUnit = 100.0f;
};

struct Sprite {
    std::string Path;      // relative to the asset folder, as loaded
    std::string FilePath;  // the texture file the back end opens
    int TextureWidth = 0;
    int TextureHeight = 0;
    Rect Source{};  // texture pixels, clamped to the texture
    /// Texture pixels per world unit (the definition's, times the file's scale).
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100.0f;

    /// Size in world units at scale 1.
    Vector2 WorldSize() const { return {Source.width / PixelsPerUnit, Source.height / PixelsPerUnit}; }
};

/// The sprite for `path` (a PNG under the asset folder) with these settings, loaded
/// on first use and cached in the context. A missing or damaged file, or a path
/// leaving the asset folder, logs an error and returns nullptr.
const Sprite* LoadSprite(Context& context, std::string_view path, const SpriteDef& def = {});

/// Appends to `out` the texture files of the sprites asked for since the last call,
/// each once, and starts the next count. The names live as long as the context.
void TakeSpriteFilesAsked(Context& context, std::vector<const std::string*>& out);

/// Counts `sprite`'s texture as asked for again in the current count (a sprite
/// loaded in an earlier scene that this one will draw).
void AskSprite(Context& context, const Sprite& sprite);

/// While one lives, the sprites loaded are not counted as asked for: the scene shows
/// them only on demand (a viewer's pictures), so a back end does not load them ahead
/// of it. A sprite asked for otherwise in the same count still is.
class OnDemandSprites {
public:
    explicit OnDemandSprites(Context& context);
    ~OnDemandSprites();
    OnDemandSprites(const OnDemandSprites&) = delete;
    OnDemandSprites& operator=(const OnDemandSprites&) = delete;

private:
    Context& context_;
};

}  // namespace Engine
