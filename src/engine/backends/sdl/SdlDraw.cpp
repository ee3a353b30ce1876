#include "engine/backends/sdl/SdlDraw_local.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/PictureOpacity.h"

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

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    // The software renderer puts every quad on whole pixels and whole texels, so
    // the parts of one picture would not meet exactly: it draws pictures whole.
    SDL_RendererInfo info{};
    exactParts_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SdlDrawer::~SdlDrawer() {
    FreeTurned(true);
    for (auto& [path, entry] : textures_) {
        if (entry.Texture != nullptr) SDL_DestroyTexture(entry.Texture);
    }
    for (TextEntry& t : texts_) {
        if (t.Texture != nullptr) SDL_DestroyTexture(t.Texture);
    }
    for (FontEntry& f : fonts_) {
        if (f.Font != nullptr) TTF_CloseFont(f.Font);
    }
}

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
    double area = ox * oy;
    if (rotation != 0.0f) area = std::min(area, static_cast<double>(width) * static_cast<double>(height));
    pixels_ += area;
}

void SdlDrawer::Count(const SDL_FRect& dst) {
    ++drawCalls_;
    const SDL_Rect& c = clip_;
    const double ox = std::min<double>(dst.x + dst.w, c.x + c.w) - std::max<double>(dst.x, c.x);
    const double oy = std::min<double>(dst.y + dst.h, c.y + c.h) - std::max<double>(dst.y, c.y);
    if (ox > 0.0 && oy > 0.0) pixels_ += ox * oy;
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
        const float w = hw * cs + hh * sn;
        hh = hw * sn + hh * cs;
        hw = w;
    }
    return {static_cast<int>(std::floor(center.x - hw)), static_cast<int>(std::floor(center.y - hh)),
            static_cast<int>(std::ceil(2 * hw)), static_cast<int>(std::ceil(2 * hh))};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Quads at most this many pixels go into one geometry call with their neighbours
// of the same texture (particles, small sprites).
constexpr float kBatchPixels = 96.0f * 96.0f;

// Where the part `part` of a quad's source rectangle `src` lands on screen, for a
// quad drawn at `dst` (flips mirror the part).
SDL_FRect Portion(const SDL_FRect& dst, const SDL_Rect& src, const SDL_Rect& part, bool flipX, bool flipY) {
    float x0 = static_cast<float>(part.x - src.x) / static_cast<float>(src.w);
    float x1 = static_cast<float>(part.x + part.w - src.x) / static_cast<float>(src.w);
    float y0 = static_cast<float>(part.y - src.y) / static_cast<float>(src.h);
    float y1 = static_cast<float>(part.y + part.h - src.y) / static_cast<float>(src.h);
    if (flipX) std::swap(x0 = 1.0f - x0, x1 = 1.0f - x1);
    if (flipY) std::swap(y0 = 1.0f - y0, y1 = 1.0f - y1);
    return {dst.x + x0 * dst.w, dst.y + y0 * dst.h, (x1 - x0) * dst.w, (y1 - y0) * dst.h};
}

// Edges a hair off whole pixels (from the world-to-screen arithmetic) put on them:
// the software renderer truncates, so 319.9999 would lose a column.
SDL_FRect Snapped(const SDL_FRect& r) {
    auto snap = [](float v) {
        const float whole = std::round(v);
        return std::fabs(v - whole) < 1e-3f ? whole : v;
    };
    const float x0 = snap(r.x);
    const float y0 = snap(r.y);
    return {x0, y0, snap(r.x + r.w) - x0, snap(r.y + r.h) - y0};
}

SDL_FRect ToFloat(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

SDL_Rect SourceOf(const DrawCommand& c, int width, int height) {
    const SDL_Rect source = ToSdl(c.Source);
    if (source.w > 0 && source.h > 0) return source;
    return {0, 0, width, height};
}

SDL_FRect DestinationOf(const DrawCommand& c) {
    return {c.Center.x - c.Size.x * 0.5f, c.Center.y - c.Size.y * 0.5f, c.Size.x, c.Size.y};
}

// Whether every texel of `texels` lies in `solid`, the picture's wholly opaque rectangle.
bool AllOpaque(const SDL_Rect& texels, const SDL_Rect& solid) {
    SDL_Rect inside{};
    return SDL_IntersectRect(&texels, &solid, &inside) == SDL_TRUE &&
           SDL_RectEquals(&inside, &texels) == SDL_TRUE;
}

}  // namespace

SDL_Rect SdlDrawer::SolidArea(const DrawCommand& c) const {
    if (c.Rotation != 0.0f || ToByte(c.Color.a) != 255) return {};
    SDL_FRect f{};
    if (c.Kind == DrawKind::Rect) {
        f = DestinationOf(c);  // an opaque fill (a screen-wide cover)
    } else if (c.Kind == DrawKind::Quad) {
        auto it = textures_.find(c.Texture);
        if (it == textures_.end() || it->second.Texture == nullptr || it->second.Solid.w <= 0) return {};
        const TextureEntry& t = it->second;
        const SDL_Rect src = SourceOf(c, t.width, t.height);
        SDL_Rect part{};
        if (!SDL_IntersectRect(&src, &t.Solid, &part)) return {};
        f = Portion(DestinationOf(c), src, part, c.FlipX, c.FlipY);
    } else {
        return {};
    }
    // Whole pixels inside the covered area only; a pixel covered but for a
    // hundredth counts (what shows through it is below one step of colour).
    constexpr float kSlack = 0.01f;
    const int x0 = static_cast<int>(std::ceil(f.x - kSlack));
    const int y0 = static_cast<int>(std::ceil(f.y - kSlack));
    const int x1 = static_cast<int>(std::floor(f.x + f.w + kSlack));
    const int y1 = static_cast<int>(std::floor(f.y + f.h + kSlack));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether an opaque quad of the pass from command `from` on covers `bounds` wholly.
bool SdlDrawer::Hidden(const SDL_Rect& bounds, std::size_t from) const {
    for (const Occluder& o : occluders_) {
        if (o.Index >= from && Contains(o.Rect, bounds)) return true;
    }
    return false;
}

void SdlDrawer::Draw(const DrawList& list, const std::string& assetRoot) {
    ++frame_;
    drawCalls_ = 0;
    pixels_ = 0.0;
    picturesLoaded_ = 0;
    if (log_ != nullptr) log_->Clear();
    currentDefaultFont_ = DefaultFont(assetRoot);
    if (list.Scene() != scene_ && loader_ != nullptr) {
        // The scene loaded ahead takes over: what the loader has decoded is used
        // rather than read again.
        while (loader_->Take(decoded_)) {
            if (textures_.find(decoded_.File) == textures_.end()) Keep(decoded_)->KeepFor = list.Scene();
        }
    }
    if (list.Scene() != scene_) LoadMissing(list);
    // Large opaque quads, and the clears of later passes, hide whatever was drawn
    // before them under them: that is never drawn (a background over the clear,
    // cut scenes stacked under the top one, the field under a panel). Commands are
    // numbered over every pass in drawing order.
    occluders_.clear();
    std::size_t first = 0;  // number of the pass's first command
    for (const DrawPass& pass : list.Passes()) {
        const SDL_Rect clip = ToSdl(pass.Viewport);
        if (clip.w <= 0 || clip.h <= 0) continue;
        if (pass.Clear) occluders_.push_back({clip, first});
        const double minimum = static_cast<double>(clip.w) * clip.h / 64.0;
        for (std::size_t i = 0; i < pass.Commands.size(); ++i) {
            const DrawCommand& c = pass.Commands[i];
            if (c.Kind == DrawKind::Quad) Texture(c.Texture);  // loaded, so its opacity is known
            SDL_Rect solid = SolidArea(c);
            if (!SDL_IntersectRect(&solid, &clip, &solid)) continue;
            if (static_cast<double>(solid.w) * solid.h >= minimum)
                occluders_.push_back({solid, first + i + 1});
        }
        first += pass.Commands.size() + 1;
    }
    first = 0;
    for (const DrawPass& pass : list.Passes()) {
        const SDL_Rect clip = ToSdl(pass.Viewport);
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        clip_ = clip;
        if (pass.Clear && !Hidden(clip, first + 1)) {
            // A clear replaces what is there; it is always opaque.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, ToByte(pass.ClearColor.r), ToByte(pass.ClearColor.g),
                                   ToByte(pass.ClearColor.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
            if (log_ != nullptr) {
                Log(SdlLoggedCall::Kind::Clear, {}, nullptr, ToFloat(clip),
                    {ToByte(pass.ClearColor.r), ToByte(pass.ClearColor.g), ToByte(pass.ClearColor.b), 255});
            }
            Count(static_cast<float>(clip.w), static_cast<float>(clip.h), 0.0f, clip);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (std::size_t i = 0; i < pass.Commands.size(); ++i) {
            const DrawCommand& c = pass.Commands[i];
            const std::size_t later = first + i + 2;  // occluders drawn after this command
            if (c.Kind == DrawKind::Text) {
                FlushBatch();
                DrawText(c);
                continue;
            }
            if (!(c.Color.a > 0.0f) || !(c.Size.x > 0.0f) || !(c.Size.y > 0.0f)) continue;
            if (c.Kind == DrawKind::Rect) {
                SDL_Rect bounds = Bounds(c.Center, c.Size, c.Rotation);
                if (!SDL_IntersectRect(&bounds, &clip, &bounds) || Hidden(bounds, later)) continue;
                FlushBatch();
                DrawRect(c);
                continue;
            }
            const TextureEntry* t = Texture(c.Texture);
            if (t != nullptr && t->Texture != nullptr) DrawQuad(c, *t, later);
        }
        FlushBatch();
        first += pass.Commands.size() + 1;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (list.Scene() != scene_) {
        // A new scene: the pictures only the old one drew go (they load again
        // should this scene draw them later), but for those loaded ahead for it.
        scene_ = list.Scene();
        FreeUnused();
    } else if (frame_ == sceneStart_ + kAheadGraceFrames) {
        FreeUndrawnAhead();
    }
    FreeTurned(false);
    LoadAhead(list);
    LoadAsked(list);
}

template <typename Pred>
void SdlDrawer::FreeTexturesUnless(Pred keep) {
    FreeTurned(true);  // they name their pictures' textures, which may go
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (keep(it->second)) {
            ++it;
            continue;
        }
        if (it->second.Texture != nullptr) {
            textureBytes_ -= Bytes(it->second.Texture);
            SDL_DestroyTexture(it->second.Texture);
        }
        it = textures_.erase(it);
    }
}

void SdlDrawer::FreeUndrawnAhead() {
    FreeTexturesUnless([this](TextureEntry& t) {
        const bool undrawn = t.Ahead && t.LastUsed <= sceneStart_;
        t.Ahead = false;
        return !undrawn;
    });
}

void SdlDrawer::LoadAhead(const DrawList& list) {
    const int scene = list.UpcomingScene();
    aheadScene_ = scene;
    aheadDone_ = true;
    if (scene < 0 || scene == scene_) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double budget = kLoadAheadMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency());
    auto overBudget = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) > budget; };
    const bool threaded = PictureLoader::Available();
    if (threaded && loader_ == nullptr) loader_ = std::make_unique<PictureLoader>();
    for (const std::string* file : list.Upcoming()) {
        auto it = textures_.find(*file);
        if (it != textures_.end()) {
            it->second.KeepFor = scene;
        } else if (textureBytes_ >= kLoadAheadBytes) {
            break;  // the rest loads when drawn
        } else if (threaded) {
            aheadDone_ = false;
            loader_->Ask(*file);
        } else if (!overBudget()) {
            // No threads: decoded here, a few a frame.
            Load(*file)->KeepFor = scene;
        } else {
            aheadDone_ = false;
        }
    }
    // Decoded on the loader's thread; only the texture is made here.
    while (threaded && !overBudget() && textureBytes_ < kLoadAheadBytes && loader_->Take(decoded_)) {
        if (textures_.find(decoded_.File) == textures_.end()) Keep(decoded_)->KeepFor = scene;
    }
    if (aheadDone_ || textureBytes_ >= kLoadAheadBytes) {
        aheadDone_ = true;
        return;
    }
    aheadDone_ = std::all_of(list.Upcoming().begin(), list.Upcoming().end(),
                             [this](const std::string* file) { return textures_.contains(*file); });
}

void SdlDrawer::LoadAsked(const DrawList& list) {
    // Where there are no threads they load when drawn, as any picture. While a scene
    // waits to take over, the loader is LoadAhead's.
    if (!PictureLoader::Available() || (list.UpcomingScene() >= 0 && list.UpcomingScene() != scene_)) return;
    for (const std::string* file : list.Asked()) {
        if (!textures_.contains(*file)) askedQueue_.push_back(file);
    }
    if (askedQueue_.empty() && askedDecoding_ == 0) return;
    if (loader_ == nullptr) loader_ = std::make_unique<PictureLoader>();
    // A picture drawn before it came in was read then; the copy decoded here goes.
    const Uint64 start = SDL_GetPerformanceCounter();
    const double budget = kLoadAheadMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency());
    while (askedDecoding_ > 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) <= budget &&
           loader_->Take(decoded_)) {
        --askedDecoding_;
        if (!textures_.contains(decoded_.File) && textureBytes_ < kAskedBytes) Keep(decoded_);
    }
    // Two at a time, one for each of the loader's threads.
    while (askedDecoding_ < 2 && !askedQueue_.empty() && textureBytes_ < kAskedBytes) {
        const std::string* file = askedQueue_.front();
        askedQueue_.pop_front();
        if (!textures_.contains(*file) && loader_->Ask(*file)) ++askedDecoding_;
    }
}

void SdlDrawer::LoadMissing(const DrawList& list) {
    if (!PictureLoader::Available()) return;
    missing_.clear();
    for (const DrawPass& pass : list.Passes()) {
        for (const DrawCommand& c : pass.Commands) {
            if (c.Kind != DrawKind::Quad || textures_.find(c.Texture) != textures_.end()) continue;
            if (std::find(missing_.begin(), missing_.end(), c.Texture) == missing_.end())
                missing_.push_back(c.Texture);
        }
    }
    // One alone is read where it is drawn, as any picture is.
    if (missing_.size() < 2) return;
    if (loader_ == nullptr) loader_ = std::make_unique<PictureLoader>();
    for (std::string_view file : missing_)
        loader_->Ask(std::string(file));
    picturesLoaded_ += static_cast<int>(missing_.size());
    auto keep = [this] {
        if (textures_.find(decoded_.File) == textures_.end()) Keep(decoded_);
    };
    // This thread decodes too while any is queued, then waits for the last ones.
    while (loader_->DecodeOne(fileBytes_, decoded_)) {
        keep();
        while (loader_->Take(decoded_))
            keep();
    }
    while (loader_->WaitTake(decoded_))
        keep();
}

void SdlDrawer::FreeUnused() {
    // The scene's own pictures are loaded by now; the buffers go until the next.
    decoded_ = DecodedPicture{};
    if (loader_ != nullptr) loader_->Forget();
    askedQueue_.clear();
    askedDecoding_ = 0;
    sceneStart_ = frame_;
    aheadScene_ = -1;
    FreeTexturesUnless([this](TextureEntry& t) {
        const bool keptFor = t.KeepFor == scene_;
        t.KeepFor = -1;
        t.Ahead = keptFor && t.LastUsed != frame_;
        return t.LastUsed == frame_ || keptFor;
    });
}

void SdlDrawer::Log(SdlLoggedCall::Kind kind, std::string_view file, const SDL_FRect* source,
                    const SDL_FRect& dst, SDL_Color color, double angle, SDL_FPoint pivot, int flip) {
    SdlLoggedCall call;
    call.Op = kind;
    call.Clip[0] = clip_.x;
    call.Clip[1] = clip_.y;
    call.Clip[2] = clip_.w;
    call.Clip[3] = clip_.h;
    call.Texture = file;
    if (source != nullptr) {
        call.Source[0] = source->x;
        call.Source[1] = source->y;
        call.Source[2] = source->w;
        call.Source[3] = source->h;
    }
    call.Dst[0] = dst.x;
    call.Dst[1] = dst.y;
    call.Dst[2] = dst.w;
    call.Dst[3] = dst.h;
    call.Angle = angle;
    call.Pivot[0] = pivot.x;
    call.Pivot[1] = pivot.y;
    call.Flip = flip;
    call.Color[0] = color.r;
    call.Color[1] = color.g;
    call.Color[2] = color.b;
    call.Color[3] = color.a;
    log_->Calls.push_back(call);
}

void SdlDrawer::FlushBatch() {
    if (batchTexture_ == nullptr) return;
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    if (log_ != nullptr) {
        SdlLoggedCall call;
        call.Op = SdlLoggedCall::Kind::Geometry;
        call.Texture = batchFile_;
        call.FirstVertex = log_->Vertices.size();
        call.VertexCount = batchVertices_.size();
        call.FirstIndex = log_->Indices.size();
        call.IndexCount = batchIndices_.size();
        for (const SDL_Vertex& v : batchVertices_) {
            log_->Vertices.push_back({v.position.x,
                                      v.position.y,
                                      v.tex_coord.x,
                                      v.tex_coord.y,
                                      {v.color.r, v.color.g, v.color.b, v.color.a}});
        }
        log_->Indices.insert(log_->Indices.end(), batchIndices_.begin(), batchIndices_.end());
        call.Clip[0] = clip_.x;
        call.Clip[1] = clip_.y;
        call.Clip[2] = clip_.w;
        call.Clip[3] = clip_.h;
        log_->Calls.push_back(call);
    }
    ++drawCalls_;
    batchTexture_ = nullptr;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlDrawer::Batch(const DrawCommand& c, const TextureEntry& t, const SDL_FRect& part,
                      const SDL_FRect& dst, SDL_Color color) {
    if (batchTexture_ != t.Texture) FlushBatch();
    batchTexture_ = t.Texture;
    batchFile_ = c.Texture;
    // Corners turned about the quad's own centre; y points down, so clockwise.
    const float a = c.Rotation * kDegToRad;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    // SDL refuses a whole geometry call if any coordinate leaves [0, 1], and a part
    // worked out at a fractional scale can end a rounding error past the edge.
    const auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float u0 = unit(part.x / static_cast<float>(t.width));
    float u1 = unit((part.x + part.w) / static_cast<float>(t.width));
    float v0 = unit(part.y / static_cast<float>(t.height));
    float v1 = unit((part.y + part.h) / static_cast<float>(t.height));
    if (c.FlipX) std::swap(u0, u1);
    if (c.FlipY) std::swap(v0, v1);
    const float xs[4] = {dst.x, dst.x + dst.w, dst.x + dst.w, dst.x};
    const float ys[4] = {dst.y, dst.y, dst.y + dst.h, dst.y + dst.h};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    const int first = static_cast<int>(batchVertices_.size());
    for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - c.Center.x;
        const float dy = ys[i] - c.Center.y;
        SDL_Vertex v;
        v.position = {c.Center.x + dx * cs - dy * sn, c.Center.y + dx * sn + dy * cs};
        v.color = color;
        v.tex_coord = {us[i], vs[i]};
        batchVertices_.push_back(v);
    }
    for (int i : {0, 1, 2, 0, 2, 3})
        batchIndices_.push_back(first + i);
    if (c.Rotation == 0.0f) {
        Count(dst);
    } else {
        const SDL_FPoint mid{dst.x + dst.w * 0.5f - c.Center.x, dst.y + dst.h * 0.5f - c.Center.y};
        const Vector2 at{c.Center.x + mid.x * cs - mid.y * sn, c.Center.y + mid.x * sn + mid.y * cs};
        Count(dst.w, dst.h, c.Rotation, Bounds(at, {dst.w, dst.h}, c.Rotation));
    }
    --drawCalls_;  // counted when the batch goes out
}

// A large upright picture partly under opaque ones drawn later: only the bands of
// it that show are drawn. Where the renderer cannot join parts exactly, only a
// picture drawn at its own size on whole pixels is split (its parts are plain
// copies then). False when the picture is to be drawn whole.
bool SdlDrawer::DrawUncovered(const DrawCommand& c, const TextureEntry& t, const SDL_Rect& part,
                              const SDL_FRect& quad, std::size_t coveredFrom, SDL_Color color) {
    const double area = static_cast<double>(quad.w) * quad.h;
    if (area < static_cast<double>(clip_.w) * clip_.h / 16.0) return false;
    SDL_FRect dst = quad;
    if (!exactParts_) {
        // The software renderer puts a quad on whole pixels as below; at the
        // picture's own size that is a plain copy, which parts repeat exactly.
        const SDL_Rect at{static_cast<int>(quad.x), static_cast<int>(quad.y), static_cast<int>(quad.w),
                          static_cast<int>(quad.h)};
        if (at.w != part.w || at.h != part.h) return false;
        dst = ToFloat(at);
    }
    const float x0 = std::max(dst.x, static_cast<float>(clip_.x));
    const float y0 = std::max(dst.y, static_cast<float>(clip_.y));
    const float x1 = std::min(dst.x + dst.w, static_cast<float>(clip_.x + clip_.w));
    const float y1 = std::min(dst.y + dst.h, static_cast<float>(clip_.y + clip_.h));
    if (!(x1 > x0) || !(y1 > y0)) return false;
    holes_.clear();
    bandEdges_.clear();
    for (const Occluder& o : occluders_) {
        if (o.Index < coveredFrom) continue;
        const float hx0 = std::max(x0, static_cast<float>(o.Rect.x));
        const float hy0 = std::max(y0, static_cast<float>(o.Rect.y));
        const float hx1 = std::min(x1, static_cast<float>(o.Rect.x + o.Rect.w));
        const float hy1 = std::min(y1, static_cast<float>(o.Rect.y + o.Rect.h));
        if (!(hx1 > hx0) || !(hy1 > hy0)) continue;
        holes_.push_back({hx0, hy0, hx1 - hx0, hy1 - hy0});
        bandEdges_.push_back(hy0);
        bandEdges_.push_back(hy1);
    }
    if (holes_.empty()) return false;
    bandEdges_.push_back(y0);
    bandEdges_.push_back(y1);
    std::sort(bandEdges_.begin(), bandEdges_.end());
    bandEdges_.erase(std::unique(bandEdges_.begin(), bandEdges_.end()), bandEdges_.end());
    std::sort(holes_.begin(), holes_.end(), [](const SDL_FRect& a, const SDL_FRect& b) { return a.x < b.x; });
    // Bands between the holes' edges; in each, the runs between the holes across it.
    pieces_.clear();
    double shown = 0.0;
    for (std::size_t b = 0; b + 1 < bandEdges_.size(); ++b) {
        const float top = bandEdges_[b];
        const float bottom = bandEdges_[b + 1];
        auto add = [&](float left, float right) {
            if (!(right > left)) return;
            shown += static_cast<double>(right - left) * (bottom - top);
            for (SDL_FRect& p : pieces_) {
                if (p.x == left && p.x + p.w == right && p.y + p.h == top) {
                    p.h = bottom - p.y;  // the same run as in the band above: it grows
                    return;
                }
            }
            pieces_.push_back({left, top, right - left, bottom - top});
        };
        float from = x0;
        for (const SDL_FRect& h : holes_) {
            if (h.y > top || h.y + h.h < bottom || h.x + h.w <= from) continue;
            add(from, h.x);
            from = std::max(from, h.x + h.w);
        }
        add(from, x1);
    }
    if (shown > 0.9 * area) return false;
    const float sx = static_cast<float>(part.w) / dst.w;
    const float sy = static_cast<float>(part.h) / dst.h;
    for (const SDL_FRect& p : pieces_) {
        const SDL_FRect texels{static_cast<float>(part.x) + (p.x - dst.x) * sx,
                               static_cast<float>(part.y) + (p.y - dst.y) * sy, p.w * sx, p.h * sy};
        if (exactParts_) {
            Batch(c, t, texels, p, color);
            continue;
        }
        FlushBatch();
        SDL_SetTextureColorMod(t.Texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t.Texture, color.a);
        const SDL_Rect from{static_cast<int>(texels.x), static_cast<int>(texels.y), static_cast<int>(p.w),
                            static_cast<int>(p.h)};
        const SDL_Rect to{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
                          static_cast<int>(p.h)};
        const bool copied = CopyOpaque(t, from, color.a);
        SDL_RenderCopy(renderer_, t.Texture, &from, &to);
        SDL_SetTextureBlendMode(t.Texture, SDL_BLENDMODE_BLEND);
        if (log_ != nullptr) {
            const SDL_FRect fromF = ToFloat(from);
            Log(SdlLoggedCall::Kind::Copy, c.Texture, &fromF, ToFloat(to), color);
            log_->Calls.back().Blend = !copied;
        }
        Count(p);
    }
    return true;
}

void SdlDrawer::DrawQuad(const DrawCommand& c, const TextureEntry& t, std::size_t coveredFrom) {
    const SDL_Rect src = SourceOf(c, t.width, t.height);
    // Only the part of the picture that shows is drawn: transparent margins cost
    // pixels and change nothing.
    SDL_Rect part{};
    if (!SDL_IntersectRect(&src, &t.Content, &part)) return;
    const SDL_FRect full = DestinationOf(c);
    const SDL_FRect dst =
        Snapped(SDL_RectEquals(&part, &src) ? full : Portion(full, src, part, c.FlipX, c.FlipY));
    // Off screen, or under an opaque picture drawn later: nothing of it would show.
    // (A turned quad is judged by all of its box.)
    SDL_Rect bounds = c.Rotation == 0.0f
                          ? Bounds({dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, {dst.w, dst.h}, 0.0f)
                          : Bounds(c.Center, c.Size, c.Rotation);
    if (!SDL_IntersectRect(&bounds, &clip_, &bounds) || Hidden(bounds, coveredFrom)) return;
    const SDL_Color color{ToByte(c.Color.r), ToByte(c.Color.g), ToByte(c.Color.b), ToByte(c.Color.a)};
    if (c.Rotation == 0.0f && !c.FlipX && !c.FlipY && DrawUncovered(c, t, part, dst, coveredFrom, color))
        return;
    if (covers_ && exactParts_ && !t.Cover.empty() && c.Rotation == 0.0f) {
        // Only the parts that show, each at its place in the quad.
        for (const SDL_Rect& r : t.Cover) {
            SDL_Rect piece{};
            if (!SDL_IntersectRect(&r, &part, &piece)) continue;
            Batch(c, t, ToFloat(piece), Portion(full, src, piece, c.FlipX, c.FlipY), color);
        }
        return;
    }
    // The software renderer scales and turns a picture afresh at every draw: one
    // that stays the same is drawn from a copy made so once.
    const bool scaled = std::fabs(dst.w - static_cast<float>(part.w)) > 0.5f ||
                        std::fabs(dst.h - static_cast<float>(part.h)) > 0.5f;
    if (!exactParts_ && (c.Rotation != 0.0f || c.FlipX || c.FlipY || scaled) &&
        DrawTurned(c, t, part, dst, color))
        return;
    if (c.Size.x * c.Size.y <= kBatchPixels) {
        Batch(c, t, ToFloat(part), dst, color);
        return;
    }
    FlushBatch();
    SDL_SetTextureColorMod(t.Texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t.Texture, color.a);
    const int flip = (c.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.FlipY ? SDL_FLIP_VERTICAL : 0);
    if (c.Rotation == 0.0f && flip == 0) {
        const bool copied = CopyOpaque(t, part, color.a);
        SDL_RenderCopyF(renderer_, t.Texture, &part, &dst);
        SDL_SetTextureBlendMode(t.Texture, SDL_BLENDMODE_BLEND);
        if (log_ != nullptr) {
            const SDL_FRect partF = ToFloat(part);
            Log(SdlLoggedCall::Kind::Copy, c.Texture, &partF, dst, color);
            log_->Calls.back().Blend = !copied;
        }
    } else {
        // Turned about the centre of the whole quad, wherever the drawn part lies.
        const SDL_FPoint pivot{c.Center.x - dst.x, c.Center.y - dst.y};
        SDL_RenderCopyExF(renderer_, t.Texture, &part, &dst, c.Rotation, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
        if (log_ != nullptr) {
            const SDL_FRect partF = ToFloat(part);
            Log(SdlLoggedCall::Kind::CopyEx, c.Texture, &partF, dst, color, c.Rotation, pivot, flip);
        }
    }
    if (c.Rotation == 0.0f) {
        Count(dst);
    } else {
        Count(dst.w, dst.h, c.Rotation,
              Bounds({dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, {dst.w, dst.h}, c.Rotation));
    }
}

bool SdlDrawer::DrawTurned(const DrawCommand& c, const TextureEntry& t, const SDL_Rect& part,
                           const SDL_FRect& dst, SDL_Color color) {
    auto sixteenths = [](float v) { return static_cast<int>(std::lround(v * 16.0f)); };
    Turned key{t.Texture,
               part,
               sixteenths(dst.w),
               sixteenths(dst.h),
               sixteenths(c.Center.x - dst.x),
               sixteenths(c.Center.y - dst.y),
               static_cast<int>(std::lround(std::remainder(c.Rotation, 360.0f) * 4.0f)),
               (c.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.FlipY ? SDL_FLIP_VERTICAL : 0)};
    auto same = [&](const Turned& e) {
        return e.Source == key.Source && SDL_RectEquals(&e.Part, &key.Part) && e.Width == key.Width &&
               e.Height == key.Height && e.PivotX == key.PivotX && e.PivotY == key.PivotY &&
               e.Angle == key.Angle && e.Flip == key.Flip;
    };
    auto it = std::find_if(turned_.begin(), turned_.end(), same);
    if (it == turned_.end()) {
        // Seen for the first time (or it turned): drawn as usual, and noted.
        if (turned_.capacity() < kTurnedSlots) turned_.reserve(kTurnedSlots);
        if (turned_.size() < kTurnedSlots) {
            key.LastSeen = frame_;
            turned_.push_back(key);
        }
        return false;
    }
    Turned& e = *it;
    const bool again = e.LastSeen + 1 == frame_;
    if (e.LastSeen == frame_ && e.Texture == nullptr) return false;  // twice in one frame, not made yet
    e.LastSeen = frame_;
    const float cornerX = std::floor(dst.x);
    const float cornerY = std::floor(dst.y);
    if (e.Texture == nullptr) {
        if (!again) return false;
        // The box the turned quad covers, on whole pixels, from the quad's corner.
        const float angle = static_cast<float>(e.Angle) / 4.0f;
        const SDL_FPoint pivot{static_cast<float>(e.PivotX) / 16.0f, static_cast<float>(e.PivotY) / 16.0f};
        const SDL_FRect local{dst.x - cornerX, dst.y - cornerY, dst.w, dst.h};
        const float a = angle * kDegToRad;
        const float cs = std::cos(a);
        const float sn = std::sin(a);
        const float cx = local.x + pivot.x;
        const float cy = local.y + pivot.y;
        float x0 = cx, y0 = cy, x1 = cx, y1 = cy;
        for (const SDL_FPoint p :
             {SDL_FPoint{local.x, local.y}, SDL_FPoint{local.x + local.w, local.y},
              SDL_FPoint{local.x, local.y + local.h}, SDL_FPoint{local.x + local.w, local.y + local.h}}) {
            const float x = cx + (p.x - cx) * cs - (p.y - cy) * sn;
            const float y = cy + (p.x - cx) * sn + (p.y - cy) * cs;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        // An opaque picture scaled (not turned) stays opaque: kept without alpha, on
        // exactly the pixels it covers, it is then copied, or faded, by the
        // renderer's fast paths. Anything else keeps a clear pixel of margin.
        const bool opaque = e.Angle == 0 && AllOpaque(part, t.Solid);
        const SDL_Rect box =
            opaque ? SDL_Rect{0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)}
                   : SDL_Rect{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                              static_cast<int>(std::ceil(x1)) - static_cast<int>(std::floor(x0)) + 2,
                              static_cast<int>(std::ceil(y1)) - static_cast<int>(std::floor(y0)) + 2};
        if (box.w <= 0 || box.h <= 0) return false;
        const std::size_t bytes = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
        if (turnedBytes_ + bytes > kTurnedBytes) return false;
        SDL_Texture* made =
            SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        if (made == nullptr) return false;
        FlushBatch();
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_Rect viewport{};
        SDL_RenderGetViewport(renderer_, &viewport);
        const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        if (SDL_SetRenderTarget(renderer_, made) != 0) {
            SDL_DestroyTexture(made);
            return false;
        }
        // Drawn as it would be on screen, texels and their alpha copied, not blended.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(t.Texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t.Texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.Texture, 255);
        const SDL_FRect inBox = opaque ? ToFloat(box)
                                       : SDL_FRect{local.x - static_cast<float>(box.x),
                                                   local.y - static_cast<float>(box.y), local.w, local.h};
        SDL_RenderCopyExF(renderer_, t.Texture, &part, &inBox, angle, &pivot,
                          static_cast<SDL_RendererFlip>(e.Flip));
        SDL_SetTextureBlendMode(t.Texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetViewport(renderer_, &viewport);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip_ : nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        e.Texture = made;
        e.Box = box;
        e.Within = inBox;
        e.Opaque = opaque;
        turnedBytes_ += bytes;
    }
    FlushBatch();
    SDL_SetTextureColorMod(e.Texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e.Texture, color.a);
    const SDL_Rect at{static_cast<int>(cornerX) + e.Box.x, static_cast<int>(cornerY) + e.Box.y, e.Box.w,
                      e.Box.h};
    SDL_RenderCopy(renderer_, e.Texture, nullptr, &at);
    if (log_ != nullptr) {
        const SDL_FRect partF = ToFloat(part);
        Log(SdlLoggedCall::Kind::Kept, c.Texture, &partF, ToFloat(at), color,
            static_cast<double>(e.Angle) / 4.0,
            {static_cast<float>(e.PivotX) / 16.0f, static_cast<float>(e.PivotY) / 16.0f}, e.Flip);
        SdlLoggedCall& call = log_->Calls.back();
        call.Within[0] = e.Within.x;
        call.Within[1] = e.Within.y;
        call.Within[2] = e.Within.w;
        call.Within[3] = e.Within.h;
        call.Opaque = e.Opaque;
    }
    Count(ToFloat(at));
    return true;
}

void SdlDrawer::FreeTurned(bool all) {
    // Kept only while drawn: one not drawn this frame has moved or gone.
    auto gone = [&](const Turned& e) { return all || e.LastSeen != frame_; };
    for (Turned& e : turned_) {
        if (gone(e) && e.Texture != nullptr) {
            turnedBytes_ -= Bytes(e.Texture);
            SDL_DestroyTexture(e.Texture);
            e.Texture = nullptr;
        }
    }
    turned_.erase(std::remove_if(turned_.begin(), turned_.end(), gone), turned_.end());
}

bool SdlDrawer::CopyOpaque(const TextureEntry& t, const SDL_Rect& texels, Uint8 alpha) {
    // The software renderer blends every texel it is asked to, opaque or not;
    // copying the wholly opaque ones is several times faster and looks the same.
    if (exactParts_ || alpha != 255) return false;
    if (!AllOpaque(texels, t.Solid)) return false;
    SDL_SetTextureBlendMode(t.Texture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlDrawer::DrawRect(const DrawCommand& c) {
    if (!(c.Color.a > 0.0f) || !(c.Size.x > 0.0f) || !(c.Size.y > 0.0f)) return;
    const SDL_Color color{ToByte(c.Color.r), ToByte(c.Color.g), ToByte(c.Color.b), ToByte(c.Color.a)};
    if (c.Rotation == 0.0f) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_FRect r{c.Center.x - c.Size.x * 0.5f, c.Center.y - c.Size.y * 0.5f, c.Size.x, c.Size.y};
        SDL_RenderFillRectF(renderer_, &r);
        if (log_ != nullptr) Log(SdlLoggedCall::Kind::FillRect, {}, nullptr, r, color);
        Count(c.Size.x, c.Size.y, 0.0f, Bounds(c.Center, c.Size, 0.0f));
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
    if (log_ != nullptr) {
        SdlLoggedCall call;
        call.Op = SdlLoggedCall::Kind::Geometry;
        call.FirstVertex = log_->Vertices.size();
        call.VertexCount = 4;
        call.FirstIndex = log_->Indices.size();
        call.IndexCount = 6;
        for (const SDL_Vertex& x : v) {
            log_->Vertices.push_back(
                {x.position.x, x.position.y, 0, 0, {color.r, color.g, color.b, color.a}});
        }
        for (const int i : indices)
            log_->Indices.push_back(i);
        call.Clip[0] = clip_.x;
        call.Clip[1] = clip_.y;
        call.Clip[2] = clip_.w;
        call.Clip[3] = clip_.h;
        log_->Calls.push_back(call);
    }
    Count(c.Size.x, c.Size.y, c.Rotation, Bounds(c.Center, c.Size, c.Rotation));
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
    if (log_ != nullptr) {
        Log(SdlLoggedCall::Kind::Text, {}, nullptr, ToFloat(dst),
            {ToByte(c.Color.r), ToByte(c.Color.g), ToByte(c.Color.b), ToByte(c.Color.a)});
        log_->Calls.back().Text = &c;
    }
    Count(w, h, 0.0f, dst);
}

namespace {

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

SdlDrawer::TextureEntry* SdlDrawer::Texture(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        it->second.LastUsed = frame_;
        return &it->second;
    }
    ++picturesLoaded_;
    return Load(path);
}

SdlDrawer::TextureEntry* SdlDrawer::Load(std::string_view path) {
    DecodePicture(std::string(path), fileBytes_, decoded_);
    return Keep(decoded_);
}

SdlDrawer::TextureEntry* SdlDrawer::Keep(const DecodedPicture& picture) {
    TextureEntry entry;
    if (picture.Error.empty()) {
        entry.Content = ToSdl(picture.Opacity.Content);
        entry.Solid = ToSdl(picture.Opacity.Solid);
        entry.Cover.reserve(picture.Opacity.Cover.size());
        for (const PixelRect& r : picture.Opacity.Cover)
            entry.Cover.push_back(ToSdl(r));
        // A wholly opaque picture on the software renderer is kept in the screen's own
        // format, so that copying it is a plain copy of memory.
        const bool opaque = !exactParts_ && AllOpaque({0, 0, picture.Width, picture.Height}, entry.Solid);
        entry.Texture =
            SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STATIC, picture.Width, picture.Height);
        if (entry.Texture != nullptr &&
            SDL_UpdateTexture(entry.Texture, nullptr, picture.Surface->pixels, picture.Surface->pitch) != 0) {
            SDL_DestroyTexture(entry.Texture);
            entry.Texture = nullptr;
        }
        entry.width = picture.Width;
        entry.height = picture.Height;
    }
    if (entry.Texture == nullptr) {
        // Kept as missing, so the error is logged once and the file not read every frame.
        Log::Error("Texture {0} not loaded: {1}", picture.File,
                   picture.Error.empty() ? std::string(SDL_GetError()) : picture.Error);
    } else {
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.Texture, SDL_ScaleModeLinear);
        textureBytes_ += Bytes(entry.Texture);
    }
    entry.LastUsed = frame_;
    return &textures_.insert_or_assign(picture.File, std::move(entry)).first->second;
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

std::string BreakLines(std::string_view text, int width,
                       const std::function<int(std::string_view)>& measure) {
    std::string out;
    out.reserve(text.size());
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        line.clear();
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(at, space - at);
            if (line.empty()) {
                line.assign(word);
            } else {
                const std::string longer = line + ' ' + std::string(word);
                if (measure(longer) <= width) {
                    line = longer;
                } else {
                    out += line;
                    out += '\n';
                    line.assign(word);
                }
            }
            at = space + 1;
        }
        out += line;
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

const SdlDrawer::TextEntry* SdlDrawer::Text(const DrawCommand& c) {
    const std::string_view font = c.Font.empty() ? currentDefaultFont_ : c.Font;
    if (font.empty()) return nullptr;
    const int size = std::clamp(static_cast<int>(std::lround(c.PixelSize)), 1, kMaxFontPixels);
    int wrap = c.Wrap ? std::max(0, static_cast<int>(std::floor(c.Box.width))) : 0;
    // Lines break at the layout's own font size and width, not the screen's: a font
    // hinted at another size is a little wider or narrower, and would break a line
    // elsewhere at every resolution.
    int layoutSize = 0;
    int layoutWidth = 0;
    if (wrap > 0 && c.LayoutScale > 0.0f) {
        layoutSize =
            std::clamp(static_cast<int>(std::lround(c.PixelSize / c.LayoutScale)), 1, kMaxFontPixels);
        layoutWidth = std::max(1, static_cast<int>(std::floor(c.Box.width / c.LayoutScale)));
    }
    const int layout = layoutSize > 0 ? layoutSize * 65536 + std::min(layoutWidth, 65535) : -1;
    const int align = Horizontal(c.Align);
    std::uint64_t hash = std::hash<std::string_view>{}(c.Text);
    hash = Mix(hash, std::hash<std::string_view>{}(font));
    hash = Mix(hash, static_cast<std::uint64_t>(size) << 32 | static_cast<std::uint32_t>(wrap));
    hash = Mix(hash, static_cast<std::uint64_t>(align) << 32 | static_cast<std::uint32_t>(layout));
    for (TextEntry& t : texts_) {
        if (t.Hash == hash && t.Size == size && t.Wrap == wrap && t.Layout == layout && t.Align == align &&
            t.Text == c.Text && t.Font == font) {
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
        if (slot->Texture != nullptr) {
            textureBytes_ -= Bytes(slot->Texture);
            SDL_DestroyTexture(slot->Texture);
        }
    }
    slot->Hash = hash;
    slot->Text.assign(c.Text);
    slot->Font.assign(font);
    slot->Size = size;
    slot->Wrap = wrap;
    slot->Layout = layout;
    slot->Align = align;
    slot->LastUsed = frame_;
    slot->Texture = nullptr;
    slot->width = 0;
    slot->height = 0;

    std::string broken;
    const char* lines = slot->Text.c_str();
    if (layoutSize > 0) {
        if (TTF_Font* measuring = Font(font, layoutSize)) {
            broken = BreakLines(slot->Text, layoutWidth, [measuring](std::string_view line) {
                int w = 0;
                int h = 0;
                const std::string z(line);
                return TTF_SizeUTF8(measuring, z.c_str(), &w, &h) == 0 ? w : 0;
            });
            lines = broken.c_str();
            wrap = 0;  // the breaks are in the text now
        }
        ttf = Font(font, size);  // the measuring font may have taken the cache's slot
        if (ttf == nullptr) return slot;
    }
    // Rendered white and tinted when drawn, so a fading or recoloured text reuses it.
    TTF_SetFontWrappedAlign(ttf, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : TTF_WRAPPED_ALIGN_RIGHT);
    // A wrap width of 0 still breaks at newlines.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(ttf, lines, SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (surface == nullptr) {
        Log::Warning("Text not drawn: {0}", TTF_GetError());
        return slot;
    }
    slot->Texture = SDL_CreateTextureFromSurface(renderer_, surface);
    slot->width = surface->w;
    slot->height = surface->h;
    SDL_FreeSurface(surface);
    if (slot->Texture != nullptr) {
        SDL_SetTextureBlendMode(slot->Texture, SDL_BLENDMODE_BLEND);
        textureBytes_ += Bytes(slot->Texture);
    }
    return slot;
}

Vector2 SdlDrawer::MeasureText(std::string_view text, std::string_view font, const std::string& assetRoot,
                               int pixelSize, int wrapWidth) {
    const std::string path(font.empty() ? DefaultFont(assetRoot) : font);
    TTF_Font* ttf = path.empty() ? nullptr : Font(path, std::clamp(pixelSize, 1, kMaxFontPixels));
    if (ttf == nullptr) return {};
    const auto width = [ttf](std::string_view line) {
        int w = 0;
        int h = 0;
        const std::string z(line);
        return TTF_SizeUTF8(ttf, z.c_str(), &w, &h) == 0 ? w : 0;
    };
    const std::string broken = wrapWidth > 0 ? BreakLines(text, wrapWidth, width) : std::string(text);
    int widest = 0;
    int lines = 0;
    for (std::size_t at = 0; at <= broken.size(); ++lines) {
        std::size_t end = broken.find('\n', at);
        if (end == std::string::npos) end = broken.size();
        widest = std::max(widest, width(std::string_view(broken).substr(at, end - at)));
        at = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(ttf))};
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
