#include "engine/backends/sdl/SdlDraw_local.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// The font used when the assets bring none (Debian's fonts-dejavu-core).
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxFontPixels = 512;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Rect ToSdl(const Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

void Tint(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

int Horizontal(TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Vertical(TextAlign a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

SdlDrawer::~SdlDrawer() {
    for (auto& [path, texture] : textures_) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    for (TextEntry& t : texts_) {
        if (t.Texture != nullptr) SDL_DestroyTexture(t.Texture);
    }
    for (FontEntry& f : fonts_) {
        if (f.Font != nullptr) TTF_CloseFont(f.Font);
    }
}

void SdlDrawer::Draw(const DrawList& list, const std::string& assetRoot) {
    ++frame_;
    currentDefaultFont_ = DefaultFont(assetRoot);
    for (const DrawPass& pass : list.Passes()) {
        const SDL_Rect clip = ToSdl(pass.Viewport);
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        if (pass.Clear) {
            // A clear replaces what is there; it is always opaque.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, ToByte(pass.ClearColor.r), ToByte(pass.ClearColor.g),
                                   ToByte(pass.ClearColor.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& c : pass.Commands) {
            switch (c.Kind) {
                case DrawKind::Quad: DrawQuad(c); break;
                case DrawKind::Rect: DrawRect(c); break;
                case DrawKind::Text: DrawText(c); break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::DrawQuad(const DrawCommand& c) {
    if (!(c.Color.a > 0.0f) || !(c.Size.x > 0.0f) || !(c.Size.y > 0.0f)) return;
    SDL_Texture* texture = Texture(c.Texture);
    if (texture == nullptr) return;
    Tint(texture, c.Color);
    const SDL_Rect source = ToSdl(c.Source);
    const SDL_Rect* src = source.w > 0 && source.h > 0 ? &source : nullptr;
    const SDL_FRect dst{c.Center.x - c.Size.x * 0.5f, c.Center.y - c.Size.y * 0.5f, c.Size.x, c.Size.y};
    const int flip = (c.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.FlipY ? SDL_FLIP_VERTICAL : 0);
    if (c.Rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, src, &dst, c.Rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlDrawer::DrawRect(const DrawCommand& c) {
    if (!(c.Color.a > 0.0f) || !(c.Size.x > 0.0f) || !(c.Size.y > 0.0f)) return;
    const SDL_Color color{ToByte(c.Color.r), ToByte(c.Color.g), ToByte(c.Color.b), ToByte(c.Color.a)};
    if (c.Rotation == 0.0f) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_FRect r{c.Center.x - c.Size.x * 0.5f, c.Center.y - c.Size.y * 0.5f, c.Size.x, c.Size.y};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Screen y points down, so this turns clockwise as the command asks.
    const float a = c.Rotation * kDegToRad;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    const float hx = c.Size.x * 0.5f;
    const float hy = c.Size.y * 0.5f;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c.Center.x + corners[i][0] * cs - corners[i][1] * sn,
                         c.Center.y + corners[i][0] * sn + corners[i][1] * cs};
        v[i].color = color;
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlDrawer::DrawText(const DrawCommand& c) {
    if (c.Text.empty() || !(c.Color.a > 0.0f)) return;
    const TextEntry* t = Text(c);
    if (t == nullptr || t->Texture == nullptr) return;
    const float w = static_cast<float>(t->width);
    const float h = static_cast<float>(t->height);
    float x = c.Box.x;
    float y = c.Box.y;
    if (Horizontal(c.Align) == 1) x += (c.Box.width - w) * 0.5f;
    if (Horizontal(c.Align) == 2) x += c.Box.width - w;
    if (Vertical(c.Align) == 1) y += (c.Box.height - h) * 0.5f;
    if (Vertical(c.Align) == 2) y += c.Box.height - h;
    // Whole pixels keep the glyphs sharp.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width,
                       t->height};
    Tint(t->Texture, c.Color);
    SDL_RenderCopy(renderer_, t->Texture, nullptr, &dst);
}

SDL_Texture* SdlDrawer::Texture(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::string file(path);
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (texture == nullptr) {
        // Kept as missing, so the error is logged once and the file not read every frame.
        Log::Error("Texture {0} not loaded: {1}", file, IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures_.emplace(std::move(file), texture);
    return texture;
}

TTF_Font* SdlDrawer::Font(std::string_view path, int size) {
    for (FontEntry& f : fonts_) {
        if (f.Size == size && f.Path == path) {
            f.LastUsed = frame_;
            return f.Font;
        }
    }
    FontEntry* slot = nullptr;
    if (fonts_.size() < kFontCacheSize) {
        slot = &fonts_.emplace_back();
    } else {
        slot = &*std::min_element(fonts_.begin(), fonts_.end(), [](const FontEntry& a, const FontEntry& b) {
            return a.LastUsed < b.LastUsed;
        });
        if (slot->Font != nullptr) TTF_CloseFont(slot->Font);
    }
    slot->Path.assign(path);
    slot->Size = size;
    slot->LastUsed = frame_;
    slot->Font = TTF_OpenFont(slot->Path.c_str(), size);
    if (slot->Font == nullptr &&
        std::find(reported_.begin(), reported_.end(), slot->Path) == reported_.end()) {
        reported_.push_back(slot->Path);
        Log::Error("Font {0} not loaded: {1}", slot->Path, TTF_GetError());
    }
    return slot->Font;
}

const SdlDrawer::TextEntry* SdlDrawer::Text(const DrawCommand& c) {
    const std::string_view font = c.Font.empty() ? currentDefaultFont_ : c.Font;
    if (font.empty()) return nullptr;
    const int size = std::clamp(static_cast<int>(std::lround(c.PixelSize)), 1, kMaxFontPixels);
    const int wrap = c.Wrap ? std::max(0, static_cast<int>(std::floor(c.Box.width))) : 0;
    const int align = Horizontal(c.Align);
    std::uint64_t hash = std::hash<std::string_view>{}(c.Text);
    hash = Mix(hash, std::hash<std::string_view>{}(font));
    hash = Mix(hash, static_cast<std::uint64_t>(size) << 32 | static_cast<std::uint32_t>(wrap));
    hash = Mix(hash, static_cast<std::uint64_t>(align));
    for (TextEntry& t : texts_) {
        if (t.Hash == hash && t.Size == size && t.Wrap == wrap && t.Align == align && t.Text == c.Text &&
            t.Font == font) {
            t.LastUsed = frame_;
            return &t;
        }
    }
    TTF_Font* ttf = Font(font, size);
    if (ttf == nullptr) return nullptr;

    TextEntry* slot = nullptr;
    if (texts_.size() < kTextCacheSize) {
        slot = &texts_.emplace_back();
    } else {
        slot = &*std::min_element(texts_.begin(), texts_.end(), [](const TextEntry& a, const TextEntry& b) {
            return a.LastUsed < b.LastUsed;
        });
        if (slot->Texture != nullptr) SDL_DestroyTexture(slot->Texture);
    }
    slot->Hash = hash;
    slot->Text.assign(c.Text);
    slot->Font.assign(font);
    slot->Size = size;
    slot->Wrap = wrap;
    slot->Align = align;
    slot->LastUsed = frame_;
    slot->Texture = nullptr;
    slot->width = 0;
    slot->height = 0;

    // Rendered white and tinted when drawn, so a fading or recoloured text reuses it.
    TTF_SetFontWrappedAlign(ttf, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : TTF_WRAPPED_ALIGN_RIGHT);
    // A wrap width of 0 still breaks at newlines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        ttf, slot->Text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (surface == nullptr) {
        Log::Warning("Text not drawn: {0}", TTF_GetError());
        return slot;
    }
    slot->Texture = SDL_CreateTextureFromSurface(renderer_, surface);
    slot->width = surface->w;
    slot->height = surface->h;
    SDL_FreeSurface(surface);
    if (slot->Texture != nullptr) SDL_SetTextureBlendMode(slot->Texture, SDL_BLENDMODE_BLEND);
    return slot;
}

std::string_view SdlDrawer::DefaultFont(const std::string& assetRoot) {
    if (defaultFontChosen_ && defaultFontRoot_ == assetRoot) return defaultFont_;
    defaultFontChosen_ = true;
    defaultFontRoot_ = assetRoot;
    defaultFont_.clear();
    // A font shipped with the assets wins over the system's.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::directory_iterator it(fs::path(assetRoot) / "fonts", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if ((ext == ".ttf" || ext == ".otf") && it->is_regular_file(ec)) {
            found.push_back(it->path().string());
        }
    }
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
