// The busy screen (150 eggs, 10 stacked cut scenes, 30 live effects, the heads-up
// display) drawn by the real SDL back end, frame after frame, against a bare SDL
// loop making the same SDL calls the back end made for that frame into the same
// kind of target (the limit for the back end), and against one drawing every
// command of the list whole. Software renderer on an offscreen surface by default;
// NF_BENCH_RENDERER=gl draws into a window of the current video driver instead
// (under Xvfb, or SDL_VIDEODRIVER=offscreen), with vsync off.
// NF_BENCH_SHOT=file.png writes the busy frame as the engine drew it;
// NF_BENCH_COVERS=0 draws mostly clear pictures whole instead of by their parts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BusyScreen.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/platform/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Tovarin::Nestfall;
using Bench::Field;
using Bench::RestingField;

// An unset variable or any value but "gl" means software. The back end's Drawer and the bare
// replay's Open and Texture ask the same question here, so both sides of the comparison draw the
// same way. The last argument 0 of setenv keeps an SDL_RENDER_DRIVER the user has already set; the
// variable has to be in place before SDL creates a renderer, so this runs first.
bool WantGl() {
    const char* env = std::getenv("NF_BENCH_RENDERER");
    const bool gl = env != nullptr && std::string(env) == "gl";
    // On llvmpipe the back end would pick software in a window otherwise.
    if (gl) setenv("SDL_RENDER_DRIVER", "opengl", 0);
    return gl;
}

// The SDL back end the field draws through while a render benchmark runs.
Engine::SdlPlatform* Drawer(RestingField& f) {
    // One back end serves every render benchmark of the run. The static pointer owns it, while the
    // field's platform gets only a raw pointer.
    static std::unique_ptr<Engine::SdlPlatform> sdl;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed creation is neither tried again nor reported twice:
        // later calls skip the block and return the null pointer.
        tried = true;
        Engine::SdlPlatformOptions o;
        o.width = static_cast<int>(f.platform.ScreenSize().x);
        o.height = static_cast<int>(f.platform.ScreenSize().y);
        o.Headless = !WantGl();
        // With vsync on, presenting would wait for the display, and the time measured would be the
        // refresh interval (about 16.7 ms at 60 Hz) instead of the drawing.
        o.Vsync = false;
        o.Resizable = false;
        o.OpenAudio = false;
        o.HonourFullScreenRequests = false;
        // NF_BENCH_COVERS=0: every picture drawn whole, to compare.
        const char* covers = std::getenv("NF_BENCH_COVERS");
        o.DrawCovers = covers == nullptr || std::string(covers) != "0";
        std::string error;
        sdl = Engine::SdlPlatform::Create(o, &error);
        if (sdl == nullptr) {
            std::fprintf(stderr, "render benchmarks skipped: %s\n", error.c_str());
            return nullptr;
        }
        f.platform.Attach(sdl.get());
        Engine::Rendering(*f.ctx);
        // Comes after Attach because BenchPlatform passes the request on only to an attached
        // drawer; this way the headless screen and the SDL target take the same size.
        f.platform.RequestResolution(o.width, o.height, false);
    }
    return sdl.get();
}

// NF_BENCH_DUMP=1: the list's textures by pixels covered, to see where a frame goes.
void DumpList(const Engine::DrawList& list) {
    struct Use {
        int calls = 0;
        double pixels = 0.0;
        float width = 0.0f;  // the largest it is drawn
        float height = 0.0f;
    };
    std::map<std::string, Use> uses;
    // Totals are printed as multiples of this area: on a 1000x500 screen, two quads of 500x500
    // come to 1.000 screens. Sizes are counted as the commands give them, without cutting at the
    // viewport.
    const double screen = static_cast<double>(list.ScreenSize().x) * list.ScreenSize().y;
    for (const Engine::DrawPass& pass : list.Passes()) {
        std::fprintf(stderr, "pass %s: viewport %.0f,%.0f %.0fx%.0f, %zu commands%s\n",
                     pass.Camera != nullptr ? pass.Camera->GetGameObject().Name().c_str() : "(overlay)",
                     pass.Viewport.x, pass.Viewport.y, pass.Viewport.width, pass.Viewport.height,
                     pass.Commands.size(), pass.Clear ? ", cleared" : "");
        // A cleared pass adds its pixels but no call, so the "(clear)" row shows 0 calls.
        if (pass.Clear)
            uses["(clear)"].pixels += static_cast<double>(pass.Viewport.width) * pass.Viewport.height;
        for (const Engine::DrawCommand& c : pass.Commands) {
            // Quads are grouped by texture; plain rectangles share one row and texts another,
            // since they have no picture to be named by.
            const std::string key = c.Kind == Engine::DrawKind::Quad   ? std::string(c.Texture)
                                    : c.Kind == Engine::DrawKind::Rect ? "(rect)"
                                                                       : "(text)";
            Use& u = uses[key];
            ++u.calls;
            u.pixels += static_cast<double>(c.Size.x) * c.Size.y;
            u.width = std::max(u.width, c.Size.x);
            u.height = std::max(u.height, c.Size.y);
        }
    }
    // The map is ordered by name, so its entries are copied out to be sorted by pixels, largest
    // first.
    std::vector<std::pair<std::string, Use>> sorted(uses.begin(), uses.end());
    std::sort(sorted.begin(), sorted.end(),
              [](auto& a, auto& b) { return a.second.pixels > b.second.pixels; });
    for (auto& [key, u] : sorted)
        std::fprintf(stderr, "%6d calls %7.3f screens, drawn up to %4.0fx%-4.0f %s\n", u.calls,
                     u.pixels / screen, u.width, u.height, key.c_str());
}

// The busy screen on show and drawn through the SDL back end, every texture loaded;
// nullptr (the benchmark skipped) without a renderer.
Engine::SdlPlatform* StartBusyDrawing(benchmark::State& state, RestingField& f) {
    // Asked for before the scene is touched: without a renderer the field stays as it was, and the
    // caller has nothing to undo.
    Engine::SdlPlatform* sdl = Drawer(f);
    if (sdl == nullptr) {
        state.SkipWithError("no SDL renderer");
        return nullptr;
    }
    // The scene is built while drawing is still off, so the frames MakeBusy runs cost no
    // rendering. The two frames after drawing is switched on then load the textures, which keeps
    // file reading out of the timed loop.
    f.MakeBusy();
    f.platform.SetDrawing(true);
    f.Run(2);
    return sdl;
}

void BM_RenderBusyFrame(benchmark::State& state) {
    RestingField& f = Field();
    Engine::SdlPlatform* sdl = StartBusyDrawing(state, f);
    if (sdl == nullptr) return;
    // The picture and the dump are both taken before the loop starts, so neither the file nor the
    // printing counts as frame time.
    if (const char* shot = std::getenv("NF_BENCH_SHOT")) sdl->SaveScreenshot(shot);
    if (std::getenv("NF_BENCH_DUMP") != nullptr) DumpList(sdl->LastDrawList());
    // The figures are means over the frames timed: the effects' particles come
    // and go, so one frame alone says little.
    double overdraw = 0.0;
    double calls = 0.0;
    for (auto _ : state) {
        // Runs the whole game frame, yet only the drawing is reported: BenchPlatform starts its
        // clock when the renderer asks for the canvas size and stops it once the SDL back end has
        // presented. UseManualTime makes the library take that figure instead of timing the loop
        // body.
        f.Run(1);
        state.SetIterationTime(f.platform.LastRenderSeconds());
        const Engine::DrawStats frame = sdl->LastDrawStats();
        overdraw += frame.Overdraw();
        calls += static_cast<double>(frame.DrawCalls);
    }
    // At least 1, so the divisions below hold even when no iteration ran. Three frames with
    // overdraw 2.0, 2.5 and 3.0 report 2.5.
    const double frames = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["overdraw"] = overdraw / frames;
    state.counters["draw_calls"] = calls / frames;
    // Taken from the last frame's statistics, not averaged like the two counters above.
    state.counters["texture_bytes"] = static_cast<double>(sdl->LastDrawStats().TextureBytes);
    // Drawing goes off first, so the frames ClearBusy runs stay headless and the shared field is
    // handed on without a renderer at work.
    f.platform.SetDrawing(false);
    f.ClearBusy();
}
BENCHMARK(BM_RenderBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// ----------------------------------------------------------------- bare replay

// One SDL call of the replayed list, everything resolved beforehand.
struct BareCall {
    // Chooses the SDL function in Frame, and with it which of the fields below are read: Fill uses
    // dst and color, for example, while Clear fills the clip rectangle itself.
    enum Kind { Clear, Copy, CopyEx, Fill, Geometry } kind = Copy;
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    // False passes a null source to SDL, which then draws the whole texture.
    bool hasSource = false;
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_FPoint pivot{};
    // False passes a null centre to SDL, which then turns the picture about the middle of dst.
    bool hasPivot = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
    bool blend = true;  // Copy: false when the back end copied rather than blended
    // Geometry: into BareReplay's vertices and indices.
    std::size_t firstVertex = 0;
    int vertexCount = 0;
    std::size_t firstIndex = 0;
    int indexCount = 0;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToColor(const Engine::Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
// Position and size are rounded separately, halves away from zero: x 10.5 with width 20.4 becomes
// 11 and 20.
SDL_Rect ToRect(const Engine::Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

std::string DefaultFont(const std::string& assetRoot) {
    namespace fs = std::filesystem;
    // With an error code a missing fonts folder does not throw: the loop ends at once and the
    // system font's path is returned.
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::directory_iterator it(fs::path(assetRoot) / "fonts", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF")
            found.push_back(it->path().string());
    }
    // The order of a directory listing is unspecified; sorting makes the same file come first on
    // each run, so text costs stay comparable.
    std::sort(found.begin(), found.end());
    return found.empty() ? "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" : found.front();
}

// Used in three steps: Open creates the renderer, one of the Build overloads turns a recorded
// frame into `calls` with textures and text ready made, and Frame plays them back as often as
// wanted. Loading and text rendering belong in Build, so that Frame times SDL drawing alone. The
// object owns its SDL handles and is handed on by reference, as a copy would destroy them a second
// time.
struct BareReplay {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // A null entry marks a picture that could not be loaded, so it is not tried again. The
    // transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, SDL_Texture*, std::less<>> textures;
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_Texture*> kept;  // copies made once, as the back end keeps them
    std::vector<BareCall> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Textures go before the renderer, because SDL_DestroyRenderer frees whatever textures it
    // still has and their pointers would then be stale. The renderer goes before the surface or
    // window it draws into.
    ~BareReplay() {
        for (auto& [path, t] : textures)
            if (t != nullptr) SDL_DestroyTexture(t);
        for (SDL_Texture* t : texts)
            SDL_DestroyTexture(t);
        for (SDL_Texture* t : kept)
            SDL_DestroyTexture(t);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    // On failure, whatever was created stays in its member for the destructor to free. The window
    // is created without the vsync flag, so presenting is not asked to wait for the display.
    bool Open(int w, int h) {
        if (WantGl()) {
            window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_HIDDEN);
            renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        return renderer != nullptr;
    }

    SDL_Texture* Texture(std::string_view path) {
        if (auto it = textures.find(path); it != textures.end()) return it->second;
        // In the format the back end gives its textures: SDL would otherwise keep the
        // file's byte order, which the software renderer blends far more slowly; and,
        // as the back end does there, a wholly opaque picture without alpha.
        SDL_Texture* t = nullptr;
        if (SDL_Surface* loaded = IMG_Load(std::string(path).c_str())) {
            if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
                // Starts false for OpenGL, which skips the scan and keeps the alpha format. In
                // software the first pixel that is not fully opaque ends both loops.
                bool opaque = !WantGl();
                for (int y = 0; opaque && y < argb->h; ++y) {
                    // Rows are found by pitch, which is in bytes and may be longer than four times
                    // the width; hence the step on a byte pointer before the cast. In ARGB8888
                    // alpha is the top byte, so 0xFF102030 shifted by 24 gives 255.
                    const auto* row =
                        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * argb->pitch);
                    for (int x = 0; opaque && x < argb->w; ++x)
                        opaque = (row[x] >> 24) == 255;
                }
                // RGB888 in SDL is also 32 bits per pixel with the top byte unused, so the
                // converted pixels and their pitch can be uploaded unchanged to either format.
                t = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
                if (t != nullptr) SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(loaded);
        }
        if (t != nullptr) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        textures.emplace(std::string(path), t);
        return t;
    }

    // The back end's kept copy of a turned or scaled picture, made as it makes it.
    SDL_Texture* Kept(const Engine::SdlLoggedCall& l, SDL_Texture* picture) {
        // The copy has the size of its place on screen, so Frame can draw it without turning or
        // scaling anything.
        const int w = static_cast<int>(l.Dst[2]);
        const int h = static_cast<int>(l.Dst[3]);
        SDL_Texture* copy =
            SDL_CreateTexture(renderer, l.Opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_TARGET, w, h);
        if (copy == nullptr) return nullptr;
        SDL_SetRenderTarget(renderer, copy);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Blending is off so that colour and alpha land in the copy unchanged. Blended onto the
        // transparent ground, a white pixel of alpha 128 would be stored with colour 128 and be
        // dimmed again when the copy is drawn: about 64 over black instead of 128.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        const SDL_Rect source{static_cast<int>(l.Source[0]), static_cast<int>(l.Source[1]),
                              static_cast<int>(l.Source[2]), static_cast<int>(l.Source[3])};
        const SDL_FRect within{l.Within[0], l.Within[1], l.Within[2], l.Within[3]};
        const SDL_FPoint pivot{l.Pivot[0], l.Pivot[1]};
        SDL_RenderCopyExF(renderer, picture, &source, &within, l.Angle, &pivot,
                          static_cast<SDL_RendererFlip>(l.Flip));
        // The picture comes from the shared texture map and other calls may draw it directly, so
        // its blend mode is put back; the render target must return to the default as well, or
        // later drawing would land in this copy.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        kept.push_back(copy);
        return copy;
    }

    void AddText(const Engine::DrawCommand& c, const SDL_Rect& clip, const std::string& defaultFont) {
        const std::string font = c.Font.empty() ? defaultFont : std::string(c.Font);
        // Rounded to whole points and held between 1 and 512: 0.3 becomes 1.
        const int size = std::clamp(static_cast<int>(std::lround(c.PixelSize)), 1, 512);
        TTF_Font* ttf = TTF_OpenFont(font.c_str(), size);
        if (ttf == nullptr) return;
        // Splits a three by three grid of alignments numbered row by row: 5 gives h = 2 and v = 1,
        // which is right and middle. Reordering the enumerators would break this.
        const int h = static_cast<int>(c.Align) % 3;
        const int v = static_cast<int>(c.Align) / 3;
        TTF_SetFontWrappedAlign(ttf, h == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                     : h == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : TTF_WRAPPED_ALIGN_RIGHT);
        // Width 0 tells SDL_ttf to break only at line ends in the text. Rounding down keeps a
        // wrapped line within its box: 200.7 becomes 200.
        const int wrap = c.Wrap ? std::max(0, static_cast<int>(std::floor(c.Box.width))) : 0;
        // Rendered in white, because Frame applies the command's colour as a texture modulation,
        // and white times a colour is that colour.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(ttf, std::string(c.Text).c_str(),
                                                        {255, 255, 255, 255}, static_cast<Uint32>(wrap));
        TTF_CloseFont(ttf);
        if (s == nullptr) return;
        BareCall call;
        call.clip = clip;
        call.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
        texts.push_back(call.texture);
        // The box's top left corner serves left and top alignment; the others shift by the room
        // left over. In a box at x 100, 200 wide, a text 50 wide starts at 175 when centred and at
        // 250 when right aligned.
        float x = c.Box.x;
        float y = c.Box.y;
        if (h == 1) x += (c.Box.width - static_cast<float>(s->w)) * 0.5f;
        if (h == 2) x += c.Box.width - static_cast<float>(s->w);
        if (v == 1) y += (c.Box.height - static_cast<float>(s->h)) * 0.5f;
        if (v == 2) y += c.Box.height - static_cast<float>(s->h);
        // Placed on whole pixels at the surface's own size, so the glyphs are copied one to one
        // instead of being smeared by the linear filter.
        call.dst = {std::round(x), std::round(y), static_cast<float>(s->w), static_cast<float>(s->h)};
        call.color = ToColor(c.Color);
        SDL_FreeSurface(s);
        calls.push_back(call);
    }

    void Build(const Engine::DrawList& list, const std::string& assetRoot) {
        const std::string defaultFont = DefaultFont(assetRoot);
        for (const Engine::DrawPass& pass : list.Passes()) {
            const SDL_Rect clip = ToRect(pass.Viewport);
            // A viewport that rounds to nothing shows nothing, so neither its clear nor its
            // commands are kept.
            if (clip.w <= 0 || clip.h <= 0) continue;
            if (pass.Clear) {
                BareCall call;
                call.kind = BareCall::Clear;
                call.clip = clip;
                call.color = ToColor(pass.ClearColor);
                calls.push_back(call);
            }
            for (const Engine::DrawCommand& c : pass.Commands) {
                // Written as a negated comparison so that a NaN is skipped along with zero and
                // negative values; the size test below does the same.
                if (!(c.Color.a > 0.0f)) continue;
                if (c.Kind == Engine::DrawKind::Text) {
                    if (!c.Text.empty()) AddText(c, clip, defaultFont);
                    continue;
                }
                if (!(c.Size.x > 0.0f) || !(c.Size.y > 0.0f)) continue;
                BareCall call;
                call.clip = clip;
                call.color = ToColor(c.Color);
                // Commands give the centre, SDL wants the top left corner: centre 50 with size 20
                // starts at 40.
                call.dst = {c.Center.x - c.Size.x * 0.5f, c.Center.y - c.Size.y * 0.5f, c.Size.x, c.Size.y};
                if (c.Kind == Engine::DrawKind::Quad) {
                    call.texture = Texture(c.Texture);
                    if (call.texture == nullptr) continue;
                    call.source = ToRect(c.Source);
                    // An empty source rectangle stands for the whole texture.
                    call.hasSource = call.source.w > 0 && call.source.h > 0;
                    call.flip = static_cast<SDL_RendererFlip>((c.FlipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                              (c.FlipY ? SDL_FLIP_VERTICAL : 0));
                    call.angle = c.Rotation;
                    // Copy takes neither angle nor flip, so either one calls for CopyEx. No pivot
                    // is set here: SDL's default, the middle of dst, is the command's centre.
                    call.kind =
                        c.Rotation == 0.0f && call.flip == SDL_FLIP_NONE ? BareCall::Copy : BareCall::CopyEx;
                } else if (c.Rotation == 0.0f) {
                    call.kind = BareCall::Fill;
                } else {
                    // SDL cannot fill a turned rectangle, so it is made of two triangles with its
                    // corners worked out here.
                    call.kind = BareCall::Geometry;
                    call.firstVertex = vertices.size();
                    call.vertexCount = 4;
                    call.firstIndex = indices.size();
                    call.indexCount = 6;
                    const float a = c.Rotation * 3.14159265f / 180.0f;
                    const float cs = std::cos(a);
                    const float sn = std::sin(a);
                    const float hx = c.Size.x * 0.5f;
                    const float hy = c.Size.y * 0.5f;
                    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
                    for (int i = 0; i < 4; ++i) {
                        SDL_Vertex v{};
                        // Turns each corner about the centre, clockwise on screen as y points
                        // down. For a 20x10 rectangle at 90 degrees, the corner (-10, -5) moves to
                        // (5, -10).
                        v.position = {c.Center.x + corners[i][0] * cs - corners[i][1] * sn,
                                      c.Center.y + corners[i][0] * sn + corners[i][1] * cs};
                        v.color = call.color;
                        vertices.push_back(v);
                    }
                    // Counted from the call's own first vertex, not from the start of `vertices`,
                    // because Frame passes SDL a pointer already moved on by firstVertex.
                    indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
                }
                calls.push_back(call);
            }
        }
    }

    // The calls the back end made for its frame, after what was hidden or clear was
    // left out, each made again with plain SDL.
    void Build(const Engine::SdlCallLog& log, const std::string& assetRoot) {
        const std::string defaultFont = DefaultFont(assetRoot);
        using Kind = Engine::SdlLoggedCall::Kind;
        for (const Engine::SdlLoggedCall& l : log.Calls) {
            const SDL_Rect clip{l.Clip[0], l.Clip[1], l.Clip[2], l.Clip[3]};
            // Text is logged as the command rather than as a texture, so it is rendered anew here,
            // through the same function as the list replay uses.
            if (l.Op == Kind::Text) {
                if (l.Text != nullptr) AddText(*l.Text, clip, defaultFont);
                continue;
            }
            BareCall call;
            call.clip = clip;
            call.color = {l.Color[0], l.Color[1], l.Color[2], l.Color[3]};
            call.dst = {l.Dst[0], l.Dst[1], l.Dst[2], l.Dst[3]};
            // Clears, fills and untextured geometry have no name here. A call whose picture will
            // not load is dropped, as Frame sets modulation on the texture of each copy it makes.
            if (!l.Texture.empty()) {
                call.texture = Texture(l.Texture);
                if (call.texture == nullptr) continue;
            }
            // The turning and scaling are done once, now, and what remains per frame is a plain
            // blended copy of the prepared texture.
            if (l.Op == Kind::Kept) {
                call.kind = BareCall::Copy;
                call.texture = Kept(l, call.texture);
                if (call.texture == nullptr) continue;
                calls.push_back(call);
                continue;
            }
            switch (l.Op) {
                case Kind::Clear: call.kind = BareCall::Clear; break;
                case Kind::FillRect: call.kind = BareCall::Fill; break;
                case Kind::Copy:
                case Kind::CopyEx:
                    call.kind = l.Op == Kind::Copy ? BareCall::Copy : BareCall::CopyEx;
                    call.source = {static_cast<int>(l.Source[0]), static_cast<int>(l.Source[1]),
                                   static_cast<int>(l.Source[2]), static_cast<int>(l.Source[3])};
                    call.hasSource = true;
                    call.angle = l.Angle;
                    call.pivot = {l.Pivot[0], l.Pivot[1]};
                    call.hasPivot = true;
                    call.flip = static_cast<SDL_RendererFlip>(l.Flip);
                    // Carried over because an unblended copy is cheaper than a blended one;
                    // blending it here would make the bare loop do more work than the back end
                    // did.
                    call.blend = l.Blend;
                    break;
                case Kind::Geometry:
                    call.kind = BareCall::Geometry;
                    call.firstVertex = vertices.size();
                    call.vertexCount = static_cast<int>(l.VertexCount);
                    call.firstIndex = indices.size();
                    call.indexCount = static_cast<int>(l.IndexCount);
                    for (std::size_t i = 0; i < l.VertexCount; ++i) {
                        const Engine::SdlLoggedVertex& v = log.Vertices[l.FirstVertex + i];
                        SDL_Vertex s{};
                        s.position = {v.x, v.y};
                        s.tex_coord = {v.U, v.V};
                        s.color = {v.Rgba[0], v.Rgba[1], v.Rgba[2], v.Rgba[3]};
                        vertices.push_back(s);
                    }
                    // Copied without an offset, as they count from the call's first vertex: with
                    // firstVertex 8, the indices 0, 1, 2 reach vertices 8, 9 and 10.
                    indices.insert(
                        indices.end(), log.Indices.begin() + static_cast<std::ptrdiff_t>(l.FirstIndex),
                        log.Indices.begin() + static_cast<std::ptrdiff_t>(l.FirstIndex + l.IndexCount));
                    break;
                // Both were dealt with before the switch and cannot arrive here.
                case Kind::Text:
                case Kind::Kept: break;
            }
            calls.push_back(call);
        }
    }

    void Frame() {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // A rectangle of negative size matches no real clip, so the first call sets its own. After
        // that the clip changes only when a call needs another one, which spares SDL calls.
        SDL_Rect clip{-1, -1, -1, -1};
        for (const BareCall& c : calls) {
            if (!SDL_RectEquals(&clip, &c.clip)) {
                clip = c.clip;
                SDL_RenderSetClipRect(renderer, &clip);
            }
            switch (c.kind) {
                case BareCall::Clear:
                    // A filled rectangle instead of SDL_RenderClear, which ignores the clip and
                    // would wipe what earlier passes drew outside this viewport. Blending is off
                    // so the colour replaces what was there.
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
                    SDL_RenderFillRect(renderer, &c.clip);
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    break;
                case BareCall::Copy:
                case BareCall::CopyEx:
                    // Modulation stays on a texture until it is changed, and several calls can
                    // share one texture, so it is set anew for each copy.
                    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                    SDL_SetTextureAlphaMod(c.texture, c.color.a);
                    if (c.kind == BareCall::Copy) {
                        if (!c.blend) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
                        SDL_RenderCopyF(renderer, c.texture, c.hasSource ? &c.source : nullptr, &c.dst);
                        // Put back at once, since a later call may need the same texture blended.
                        if (!c.blend) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    } else {
                        SDL_RenderCopyExF(renderer, c.texture, c.hasSource ? &c.source : nullptr, &c.dst,
                                          c.angle, c.hasPivot ? &c.pivot : nullptr, c.flip);
                    }
                    break;
                case BareCall::Fill:
                    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderFillRectF(renderer, &c.dst);
                    break;
                case BareCall::Geometry:
                    if (c.texture != nullptr) {
                        // A batch: the texture's own modulation off, as the back end sets it.
                        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(c.texture, 255);
                    }
                    SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                                       indices.data() + c.firstIndex, c.indexCount);
                    break;
            }
        }
        // SDL may queue drawing commands. Presenting or flushing makes the queued work run within
        // this call; without it the timer in TimeBare could stop before the software renderer had
        // drawn the pixels.
        if (window != nullptr) {
            SDL_RenderPresent(renderer);
        } else {
            SDL_RenderFlush(renderer);
        }
    }
};

// Times a bare replay built by `build` from the busy frame just drawn.
template <typename Build>
void TimeBare(benchmark::State& state, Build build) {
    RestingField& f = Field();
    Engine::SdlPlatform* sdl = StartBusyDrawing(state, f);
    if (sdl == nullptr) return;
    Engine::SdlCallLog log;
    // The log is attached for exactly one frame and detached again, because it is a local object
    // the back end must not write to later.
    sdl->SetCallLog(&log);
    f.Run(1);
    sdl->SetCallLog(nullptr);
    const Engine::Vector2 size = sdl->LastDrawList().ScreenSize();
    BareReplay bare;
    if (!bare.Open(static_cast<int>(size.x), static_cast<int>(size.y))) {
        state.SkipWithError("no bare renderer");
        return;
    }
    // Must come before the busy screen is cleared: the log refers to its text commands by pointer,
    // and the draw list is the back end's own last one. Once built, the replay needs neither, and
    // the field can be put back before timing starts.
    build(bare, *sdl, log, f.ctx->GetResources().AssetRoot());
    f.platform.SetDrawing(false);
    f.ClearBusy();
    // One frame outside the timing, so that work SDL leaves to the first use of a texture or
    // target is not counted.
    bare.Frame();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bare.Frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The extra one is the clear of the whole target that opens each Frame: 200 replayed calls are
    // reported as 201.
    state.counters["draw_calls"] = static_cast<double>(bare.calls.size() + 1);
}

// The limit for the back end: the very calls it made for the frame, after what was
// hidden or clear was left out, made with plain SDL.
void BM_RenderBare(benchmark::State& state) {
    TimeBare(state, [](BareReplay& bare, Engine::SdlPlatform&, const Engine::SdlCallLog& log,
                       const std::string& assetRoot) { bare.Build(log, assetRoot); });
}
BENCHMARK(BM_RenderBare)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every command of the list drawn whole: what leaving parts out spares.
void BM_RenderBareWhole(benchmark::State& state) {
    // The list belongs to the same frame as the log, so this benchmark and BM_RenderBare differ in
    // what is drawn, not in how the scene was set up.
    TimeBare(state, [](BareReplay& bare, Engine::SdlPlatform& sdl, const Engine::SdlCallLog&,
                       const std::string& assetRoot) { bare.Build(sdl.LastDrawList(), assetRoot); });
}
BENCHMARK(BM_RenderBareWhole)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
