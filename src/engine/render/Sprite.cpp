#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/Context.h"

namespace Engine {
namespace {

struct TextureSprites {
    PixelSize size;
    std::string filePath;
    // Keyed by the definition as asked, before clamping, so a repeat load matches.
    std::vector<std::pair<SpriteDef, std::unique_ptr<Sprite>>> sprites;
};

// Per context: every sprite made so far, grouped by the texture's asset path.
struct SpriteCache {
    std::set<std::string, std::less<>> reported;  // missing files already logged
    std::map<std::string, TextureSprites, std::less<>> byPath;
};

bool SameDef(const SpriteDef& a, const SpriteDef& b) {
    return a.source == b.source && a.pivot == b.pivot && a.pixelsPerUnit == b.pixelsPerUnit;
}

std::unique_ptr<Sprite> MakeSprite(std::string_view path, const TextureSprites& texture,
                                   const SpriteDef& def) {
    auto sprite = std::make_unique<Sprite>();
    sprite->path = std::string(path);
    sprite->filePath = texture.filePath;
    sprite->textureWidth = texture.size.width;
    sprite->textureHeight = texture.size.height;
    const auto w = static_cast<float>(texture.size.width);
    const auto h = static_cast<float>(texture.size.height);
    // A picture stored smaller than its design size: rectangles and pixels per unit
    // are asked in design pixels, so it is drawn as large as ever.
    const float scale = texture.size.scale;
    Rect r = def.source;
    if (r.width <= 0.0f || r.height <= 0.0f) {
        r = {0.0f, 0.0f, w, h};
    } else {
        r = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    }
    const float x0 = std::clamp(r.x, 0.0f, w);
    const float y0 = std::clamp(r.y, 0.0f, h);
    const float x1 = std::clamp(r.x + r.width, x0, w);
    const float y1 = std::clamp(r.y + r.height, y0, h);
    if (x1 - x0 < r.width || y1 - y0 < r.height) {
        Log::Warning("Sprite {0}: source rectangle cut to the {1}x{2} texture", path, texture.size.width,
                     texture.size.height);
    }
    sprite->source = {x0, y0, x1 - x0, y1 - y0};
    sprite->pivot = def.pivot;
    if (def.pixelsPerUnit > 0.0f && std::isfinite(def.pixelsPerUnit)) {
        sprite->pixelsPerUnit = def.pixelsPerUnit * scale;
    } else {
        Log::Error("Sprite {0}: pixels per unit must be above 0, using 100", path);
    }
    return sprite;
}

}  // namespace

const Sprite* LoadSprite(Context& context, std::string_view path, const SpriteDef& def) {
    SpriteCache& cache = context.Extension<SpriteCache>();
    auto it = cache.byPath.find(path);
    if (it == cache.byPath.end()) {
        auto full = context.GetResources().AssetPath(path);
        if (!full) return nullptr;  // refused, already logged
        std::string error;
        auto size = ReadPngSize(*full, &error);
        if (!size) {
            // Not cached: a file written later (a generated picture) still loads. Said
            // once per path, though: a pool of fifty eggs need not say it fifty times.
            if (cache.reported.insert(std::string(path)).second) {
                Log::Error("Sprite {0} not loaded: {1}", path, error);
            }
            return nullptr;
        }
        if (size->width > kMaxTextureSide || size->height > kMaxTextureSide) {
            if (cache.reported.insert(std::string(path)).second) {
                Log::Error(
                    "Sprite {0} not loaded: the picture is {1} x {2} pixels, more than the {3} x {3} a "
                    "texture may have",
                    path, size->width, size->height, kMaxTextureSide);
            }
            return nullptr;
        }
        TextureSprites texture;
        texture.size = *size;
        texture.filePath = std::move(*full);
        it = cache.byPath.emplace(std::string(path), std::move(texture)).first;
    }
    TextureSprites& texture = it->second;
    for (const auto& [asked, sprite] : texture.sprites) {
        if (SameDef(asked, def)) return sprite.get();
    }
    texture.sprites.emplace_back(def, MakeSprite(path, texture, def));
    return texture.sprites.back().second.get();
}

}  // namespace Engine
