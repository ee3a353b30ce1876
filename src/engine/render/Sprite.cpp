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
    PixelSize Size;
    std::string FilePath;
    unsigned AskedIn = 0;  // the count it was last asked for in
    // Keyed by the definition as asked, before clamping, so a repeat load matches.
    std::vector<std::pair<SpriteDef, std::unique_ptr<Sprite>>> Sprites;
};

// Per context: every sprite made so far, grouped by the texture's asset path.
struct SpriteCache {
    std::set<std::string, std::less<>> Reported;  // missing files already logged
    std::map<std::string, TextureSprites, std::less<>> ByPath;
    // Texture files asked for in the current count (see TakeSpriteFilesAsked).
    unsigned Count = 1;
    std::vector<const std::string*> Asked;
    int OnDemand = 0;  // OnDemandSprites alive
};

bool SameDef(const SpriteDef& a, const SpriteDef& b) {
    return a.Source == b.Source && a.Pivot == b.Pivot && a.PixelsPerUnit == b.PixelsPerUnit;
}

std::unique_ptr<Sprite> MakeSprite(std::string_view path, const TextureSprites& texture,
                                   const SpriteDef& def) {
    auto sprite = std::make_unique<Sprite>();
    sprite->Path = std::string(path);
    sprite->FilePath = texture.FilePath;
    sprite->TextureWidth = texture.Size.width;
    sprite->TextureHeight = texture.Size.height;
    const auto w = static_cast<float>(texture.Size.width);
    const auto h = static_cast<float>(texture.Size.height);
    // A picture stored smaller than its design size: rectangles and pixels per unit
    // are asked in design pixels, so it is drawn as large as ever.
    const float scale = texture.Size.Scale;
    Rect r = def.Source;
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
        Log::Warning("Sprite {0}: source rectangle cut to the {1}x{2} texture", path, texture.Size.width,
                     texture.Size.height);
    }
    sprite->Source = {x0, y0, x1 - x0, y1 - y0};
    sprite->Pivot = def.Pivot;
    if (def.PixelsPerUnit > 0.0f && std::isfinite(def.PixelsPerUnit)) {
        sprite->PixelsPerUnit = def.PixelsPerUnit * scale;
    } else {
        Log::Error("Sprite {0}: pixels per unit must be above 0, using 100", path);
    }
    return sprite;
}

}  // namespace

const Sprite* LoadSprite(Context& context, std::string_view path, const SpriteDef& def) {
    SpriteCache& cache = context.Extension<SpriteCache>();
    auto it = cache.ByPath.find(path);
    if (it == cache.ByPath.end()) {
        auto full = context.GetResources().AssetPath(path);
        if (!full) return nullptr;  // refused, already logged
        std::string error;
        auto size = ReadPngSize(*full, &error);
        if (!size) {
            // Not cached: a file written later (a generated picture) still loads. Said
            // once per path, though: a pool of fifty eggs need not say it fifty times.
            if (cache.Reported.insert(std::string(path)).second) {
                Log::Error("Sprite {0} not loaded: {1}", path, error);
            }
            return nullptr;
        }
        if (size->width > kMaxTextureSide || size->height > kMaxTextureSide) {
            if (cache.Reported.insert(std::string(path)).second) {
                Log::Error(
                    "Sprite {0} not loaded: the picture is {1} x {2} pixels, more than the {3} x {3} a "
                    "texture may have",
                    path, size->width, size->height, kMaxTextureSide);
            }
            return nullptr;
        }
        TextureSprites texture;
        texture.Size = *size;
        texture.FilePath = std::move(*full);
        it = cache.ByPath.emplace(std::string(path), std::move(texture)).first;
    }
    TextureSprites& texture = it->second;
    if (cache.OnDemand == 0 && texture.AskedIn != cache.Count) {
        texture.AskedIn = cache.Count;
        cache.Asked.push_back(&texture.FilePath);
    }
    for (const auto& [asked, sprite] : texture.Sprites) {
        if (SameDef(asked, def)) return sprite.get();
    }
    texture.Sprites.emplace_back(def, MakeSprite(path, texture, def));
    return texture.Sprites.back().second.get();
}

void TakeSpriteFilesAsked(Context& context, std::vector<const std::string*>& out) {
    SpriteCache& cache = context.Extension<SpriteCache>();
    out.insert(out.end(), cache.Asked.begin(), cache.Asked.end());
    cache.Asked.clear();
    ++cache.Count;
}

void AskSprite(Context& context, const Sprite& sprite) {
    SpriteCache& cache = context.Extension<SpriteCache>();
    if (cache.OnDemand != 0) return;
    auto it = cache.ByPath.find(sprite.Path);
    if (it == cache.ByPath.end() || it->second.AskedIn == cache.Count) return;
    it->second.AskedIn = cache.Count;
    cache.Asked.push_back(&it->second.FilePath);
}

OnDemandSprites::OnDemandSprites(Context& context) : context_(context) {
    ++context_.Extension<SpriteCache>().OnDemand;
}

OnDemandSprites::~OnDemandSprites() { --context_.Extension<SpriteCache>().OnDemand; }

}  // namespace Engine
