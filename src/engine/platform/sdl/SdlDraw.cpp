/*
 * Turns a draw list into SDL render calls, pass by pass, clipping each pass to its viewport and
 * drawing its commands in list order, so later ones cover earlier ones. Pictures, opened fonts and
 * rendered texts are cached: a text command looks for its finished texture first and opens a font
 * only when there is none. The frame counter stamps font and text entries at each use, and a full
 * cache replaces the entry with the oldest stamp. Each drawing call also adds to the frame's call
 * and pixel figures.
 */
#include "engine/platform/sdl/SdlDraw_local.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The font used when the assets bring none (Debian's fonts-dejavu-core).
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxFontPixels = 512;

// Rounds to nearest: 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Rect ToSdl(const Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

// The modulation stays on the texture after the draw, and cached textures are shared between
// commands, so it must be set again before every copy.
void Tint(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

// The result depends on the order of the calls, so the same values mixed in another order give a
// different hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Both helpers rely on TextAlign listing three columns for each of three rows: MiddleRight is 5,
// so 5 % 3 = 2 is right and 5 / 3 = 1 is middle.
int Horizontal(TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Vertical(TextAlign a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

// Must run while the renderer and SDL_ttf are still up: destroying the renderer frees its
// textures, and fonts have to be closed before TTF_Quit. Null entries are remembered failures.
SdlDrawer::~SdlDrawer() {
    for (auto& [path, texture] : textures_) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    for (TextEntry& t : texts_) {
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
    for (FontEntry& f : fonts_) {
        if (f.font != nullptr) TTF_CloseFont(f.font);
    }
}

// Counts four bytes a pixel whatever the texture's format. Additions and subtractions on
// textureBytes_ both use this figure, so they cancel out. Null or a failed query gives 0.
std::size_t SdlDrawer::Bytes(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// One call covering a width x height rectangle (turned by rotation) inside the clip.
void SdlDrawer::Count(float width, float height, float rotation, const SDL_Rect& dst) {
    ++drawCalls_;
    const SDL_Rect& c = clip_;
    // A turned rectangle is counted by its bounding box, but never above its own area.
    const double ox = std::max(0, std::min(dst.x + dst.w, c.x + c.w) - std::max(dst.x, c.x));
    const double oy = std::max(0, std::min(dst.y + dst.h, c.y + c.h) - std::max(dst.y, c.y));
    // The max with 0 above keeps a rectangle outside the clip from counting negative. With a clip
    // starting at x = 0, a rectangle at x = -20 that is 50 wide covers 30 columns.
    double area = ox * oy;
    // A 100 x 100 square turned by 45 degrees has a bounding box of 142 x 142 = 20164 pixels, but
    // counts as 10000.
    if (rotation != 0.0f) area = std::min(area, static_cast<double>(width) * static_cast<double>(height));
    pixels_ += area;
}

namespace {

// The screen rectangle a command covers, turned ones by their bounding box.
SDL_Rect Bounds(Vector2 center, Vector2 size, float rotation) {
    float hw = size.x * 0.5f;
    float hh = size.y * 0.5f;
    if (rotation != 0.0f) {
        const float a = rotation * kDegToRad;
        const float cs = std::abs(std::cos(a));
        const float sn = std::abs(std::sin(a));
        // Each new half side adds up the reach of both old ones along that axis; 40 x 20 turned by
        // 90 degrees gives halves of about 10 and 20. The result waits in w because the next line
        // still needs the old hw.
        const float w = hw * cs + hh * sn;
        hh = hw * sn + hh * cs;
        hw = w;
    }
    return {static_cast<int>(std::floor(center.x - hw)), static_cast<int>(std::floor(center.y - hh)),
            static_cast<int>(std::ceil(2 * hw)), static_cast<int>(std::ceil(2 * hh))};
}

}  // namespace

void SdlDrawer::Draw(const DrawList& list, const std::string& assetRoot) {
    // Serves as the clock of the font and text caches, so it advances once per frame and is not
    // reset with the figures below.
    ++frame_;
    drawCalls_ = 0;
    pixels_ = 0.0;
    // Settled before any command runs, since Text falls back to it when a command names no font.
    currentDefaultFont_ = DefaultFont(assetRoot);
    for (const DrawPass& pass : list.Passes()) {
        const SDL_Rect clip = ToSdl(pass.viewport);
        // A viewport that rounds to no width or height drops the whole pass, its clear included.
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        // Kept for Count, which measures against the clip of the current pass.
        clip_ = clip;
        if (pass.clear) {
            // A clear replaces what is there; it is always opaque.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, ToByte(pass.clearColor.r), ToByte(pass.clearColor.g),
                                   ToByte(pass.clearColor.b), 255);
            // A fill is used because SDL_RenderClear ignores the clip rectangle and would wipe the
            // other passes' areas too.
            SDL_RenderFillRect(renderer_, &clip);
            Count(static_cast<float>(clip.w), static_cast<float>(clip.h), 0.0f, clip);
        }
        // The clear above may have switched blending off, and the mode stays on the renderer;
        // without this line translucent rects would be drawn opaque.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& c : pass.commands) {
            switch (c.kind) {
                case DrawKind::Quad: DrawQuad(c); break;
                case DrawKind::Rect: DrawRect(c); break;
                case DrawKind::Text: DrawText(c); break;
            }
        }
    }
    // The clip is renderer state that outlives this call, so it is lifted for whatever draws next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::DrawQuad(const DrawCommand& c) {
    // Written as negated comparisons so that NaN is skipped along with zero and negative values.
    if (!(c.color.a > 0.0f) || !(c.size.x > 0.0f) || !(c.size.y > 0.0f)) return;
    SDL_Texture* texture = Texture(c.texture);
    if (texture == nullptr) return;
    Tint(texture, c.color);
    const SDL_Rect source = ToSdl(c.source);
    // A source without width or height means the whole texture, which SDL takes as a null
    // rectangle.
    const SDL_Rect* src = source.w > 0 && source.h > 0 ? &source : nullptr;
    const SDL_FRect dst{c.center.x - c.size.x * 0.5f, c.center.y - c.size.y * 0.5f, c.size.x, c.size.y};
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (c.rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, src, &dst);
    } else {
        // The null centre makes SDL turn the quad about the middle of dst; its angles are
        // clockwise degrees, as in the command.
        SDL_RenderCopyExF(renderer_, texture, src, &dst, c.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    Count(c.size.x, c.size.y, c.rotation, Bounds(c.center, c.size, c.rotation));
}

void SdlDrawer::DrawRect(const DrawCommand& c) {
    if (!(c.color.a > 0.0f) || !(c.size.x > 0.0f) || !(c.size.y > 0.0f)) return;
    const SDL_Color color{ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)};
    // SDL's rectangle fill cannot turn, so only upright rects take this path; the others are built
    // from triangles below.
    if (c.rotation == 0.0f) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_FRect r{c.center.x - c.size.x * 0.5f, c.center.y - c.size.y * 0.5f, c.size.x, c.size.y};
        SDL_RenderFillRectF(renderer_, &r);
        Count(c.size.x, c.size.y, 0.0f, Bounds(c.center, c.size, 0.0f));
        return;
    }
    // Screen y points down, so this turns clockwise as the command asks.
    const float a = c.rotation * kDegToRad;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    const float hx = c.size.x * 0.5f;
    const float hy = c.size.y * 0.5f;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // At 90 degrees cs is 0 and sn is 1, so the top-left corner (-hx, -hy) lands at (hy, -hx),
        // the top right of the turned rect.
        v[i].position = {c.center.x + corners[i][0] * cs - corners[i][1] * sn,
                         c.center.y + corners[i][0] * sn + corners[i][1] * cs};
        v[i].color = color;
        v[i].tex_coord = {0, 0};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    Count(c.size.x, c.size.y, c.rotation, Bounds(c.center, c.size, c.rotation));
}

void SdlDrawer::DrawText(const DrawCommand& c) {
    if (c.text.empty() || !(c.color.a > 0.0f)) return;
    const TextEntry* t = Text(c);
    // An entry without a texture is a text that failed to render; it stays cached but draws
    // nothing.
    if (t == nullptr || t->texture == nullptr) return;
    const float w = static_cast<float>(t->width);
    const float h = static_cast<float>(t->height);
    float x = c.box.x;
    float y = c.box.y;
    // With a box at x = 100 that is 200 wide and a text 80 wide, centred text starts at 160 and
    // right-aligned text at 220. A text larger than its box gives a negative remainder and sticks
    // out, on both sides when centred.
    if (Horizontal(c.align) == 1) x += (c.box.width - w) * 0.5f;
    if (Horizontal(c.align) == 2) x += c.box.width - w;
    if (Vertical(c.align) == 1) y += (c.box.height - h) * 0.5f;
    if (Vertical(c.align) == 2) y += c.box.height - h;
    // Whole pixels keep the glyphs sharp.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width,
                       t->height};
    Tint(t->texture, c.color);
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
    Count(w, h, 0.0f, dst);
}

SDL_Texture* SdlDrawer::Texture(std::string_view path) {
    // A stored null is a hit as well and is returned as it is, so callers must check for it.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::string file(path);
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (texture == nullptr) {
        // Kept as missing, so the error is logged once and the file not read every frame.
        Log::Error("Texture {0} not loaded: {1}", file, IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textureBytes_ += Bytes(texture);
    }
    textures_.emplace(std::move(file), texture);
    return texture;
}

// An opened font has one size, so path and size together form the key. The caller must use the
// pointer before asking for another font, because a later call may close this one to reuse its
// slot.
TTF_Font* SdlDrawer::Font(std::string_view path, int size) {
    for (FontEntry& f : fonts_) {
        if (f.size == size && f.path == path) {
            f.lastUsed = frame_;
            return f.font;
        }
    }
    FontEntry* slot = nullptr;
    if (fonts_.size() < kFontCacheSize) {
        slot = &fonts_.emplace_back();
    } else {
        slot = &*std::min_element(fonts_.begin(), fonts_.end(), [](const FontEntry& a, const FontEntry& b) {
            return a.lastUsed < b.lastUsed;
        });
        if (slot->font != nullptr) TTF_CloseFont(slot->font);
    }
    slot->path.assign(path);
    slot->size = size;
    slot->lastUsed = frame_;
    // A failed open keeps its slot with a null font, so it is not tried again until the slot is
    // reused.
    slot->font = TTF_OpenFont(slot->path.c_str(), size);
    // Reported paths are remembered apart from the cache, so a font missing at several sizes, or
    // tried again after its slot was reused, is logged once.
    if (slot->font == nullptr &&
        std::find(reported_.begin(), reported_.end(), slot->path) == reported_.end()) {
        reported_.push_back(slot->path);
        Log::Error("Font {0} not loaded: {1}", slot->path, TTF_GetError());
    }
    return slot->font;
}

const SdlDrawer::TextEntry* SdlDrawer::Text(const DrawCommand& c) {
    const std::string_view font = c.font.empty() ? currentDefaultFont_ : c.font;
    if (font.empty()) return nullptr;
    // Keeps the size within 1 to 512: 0.4 rounds to 0 and is opened at 1.
    const int size = std::clamp(static_cast<int>(std::lround(c.pixelSize)), 1, kMaxFontPixels);
    // Rounded down so that lines never get wider than the box; 0 stands for no width limit.
    const int wrap = c.wrap ? std::max(0, static_cast<int>(std::floor(c.box.width))) : 0;
    // Only the horizontal part changes the rendered lines. The vertical part just moves the
    // texture in DrawText, so upper and lower text share one entry.
    const int align = Horizontal(c.align);
    std::uint64_t hash = std::hash<std::string_view>{}(c.text);
    hash = Mix(hash, std::hash<std::string_view>{}(font));
    // Size fills the upper 32 bits and wrap the lower 32, so the two cannot overlap.
    hash = Mix(hash, static_cast<std::uint64_t>(size) << 32 | static_cast<std::uint32_t>(wrap));
    hash = Mix(hash, static_cast<std::uint64_t>(align));
    for (TextEntry& t : texts_) {
        // The hash is only a quick filter; comparing every field keeps two texts with equal hashes
        // apart.
        if (t.hash == hash && t.size == size && t.wrap == wrap && t.align == align && t.text == c.text &&
            t.font == font) {
            t.lastUsed = frame_;
            return &t;
        }
    }
    // Fetched before a slot is picked, so a missing font pushes no finished text out of the cache.
    TTF_Font* ttf = Font(font, size);
    if (ttf == nullptr) return nullptr;

    TextEntry* slot = nullptr;
    if (texts_.size() < kTextCacheSize) {
        slot = &texts_.emplace_back();
    } else {
        slot = &*std::min_element(texts_.begin(), texts_.end(), [](const TextEntry& a, const TextEntry& b) {
            return a.lastUsed < b.lastUsed;
        });
        if (slot->texture != nullptr) {
            // Must come before the destroy, as the size is read from the texture itself.
            textureBytes_ -= Bytes(slot->texture);
            SDL_DestroyTexture(slot->texture);
        }
    }
    slot->hash = hash;
    slot->text.assign(c.text);
    slot->font.assign(font);
    slot->size = size;
    slot->wrap = wrap;
    slot->align = align;
    slot->lastUsed = frame_;
    // Cleared before rendering, so a failure below cannot leave the entry pointing at the
    // destroyed texture.
    slot->texture = nullptr;
    slot->width = 0;
    slot->height = 0;

    // Rendered white and tinted when drawn, so a fading or recoloured text reuses it.
    TTF_SetFontWrappedAlign(ttf, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : TTF_WRAPPED_ALIGN_RIGHT);
    // A wrap width of 0 still breaks at newlines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        ttf, slot->text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (surface == nullptr) {
        Log::Warning("Text not drawn: {0}", TTF_GetError());
        // The empty entry stays under its key, so the same text is neither rendered nor warned
        // about again while it is cached.
        return slot;
    }
    slot->texture = SDL_CreateTextureFromSurface(renderer_, surface);
    slot->width = surface->w;
    slot->height = surface->h;
    SDL_FreeSurface(surface);
    if (slot->texture != nullptr) {
        SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
        textureBytes_ += Bytes(slot->texture);
    }
    return slot;
}

// Searches the disk once per asset root and then answers from the stored choice. The returned view
// points into defaultFont_, so it holds until a different root is given.
std::string_view SdlDrawer::DefaultFont(const std::string& assetRoot) {
    if (defaultFontChosen_ && defaultFontRoot_ == assetRoot) return defaultFont_;
    // Set before the search, so finding no font is remembered too and its error is not logged
    // every frame.
    defaultFontChosen_ = true;
    defaultFontRoot_ = assetRoot;
    defaultFont_.clear();
    // A font shipped with the assets wins over the system's.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    // The error_code forms do not throw: a missing fonts folder sets ec, the loop body never runs
    // and the system font is tried.
    for (fs::directory_iterator it(fs::path(assetRoot) / "fonts", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if ((ext == ".ttf" || ext == ".otf") && it->is_regular_file(ec)) {
            found.push_back(it->path().string());
        }
    }
    // Directory order is unspecified; sorting makes the pick repeatable. With b.ttf and a.otf
    // present, a.otf is chosen.
    std::sort(found.begin(), found.end());
    if (!found.empty()) {
        defaultFont_ = found.front();
    } else if (fs::is_regular_file(kSystemFont, ec)) {
        defaultFont_ = kSystemFont;
    } else {
        Log::Error(
            "No font found: text is not drawn (put a .ttf under {0}/fonts or install "
            "fonts-dejavu-core)",
            assetRoot);
    }
    return defaultFont_;
}

}  // namespace Engine
