#include "engine/backends/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlDraw_local.h"
#include "engine/backends/sdl/SdlInput_local.h"
#include "engine/backends/sdl/SdlWindowManager_local.h"
#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"

namespace Engine {
namespace {

constexpr int kMaxSide = 16384;
constexpr int kVsyncProbeFrames = 60;

Vector2 Size(int w, int h) { return {static_cast<float>(w), static_cast<float>(h)}; }

}  // namespace

struct SdlPlatform::Impl {
    SdlPlatformOptions options;
    bool videoUp = false;
    bool padsUp = false;
    bool ttfUp = false;
    bool forcedDummyVideo = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless output
    SDL_Renderer* renderer = nullptr;
    int maxTexture = kMaxSide;
    bool vsync = false;
    SDL_Texture* canvas = nullptr;
    int canvasWidth = 0;
    int canvasHeight = 0;
    bool canvasHasFrame = false;
    std::unique_ptr<SdlDrawer> drawer;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<AudioDevice> audio;
    ScreenMapping mapping;
    bool drawThisFrame = false;  // CanvasSize found something to draw into
    int requestedWidth = 0;      // 0: follow the window
    bool skipHeadlessDrawing = false;
    int requestedHeight = 0;
    bool headlessFullScreen = false;
    // Full screen done by hand where no window manager would do it: a borderless
    // window over the whole display, and the window it was before.
    bool manualFullScreen = false;
    SDL_Rect windowedRect{0, 0, 0, 0};
    bool minimized = false;
    Uint64 lastFrame = 0;
    // Vsync asked for and granted, but frames come far faster than any display
    // refreshes (some drivers ignore it): the target rate paces instead.
    bool vsyncBroken = false;
    int vsyncFrames = 0;
    int vsyncFast = 0;

    void CheckVsync(float seconds) {
        if (vsyncFrames >= kVsyncProbeFrames || minimized) return;
        ++vsyncFrames;
        int hz = 0;
        SDL_DisplayMode mode{};
        if (window != nullptr && SDL_GetWindowDisplayMode(window, &mode) == 0) hz = mode.refresh_rate;
        if (hz <= 0) hz = 60;
        // Half a refresh or less is sooner than any vsync'd present can return.
        if (seconds < 0.5f / static_cast<float>(hz)) ++vsyncFast;
        if (vsyncFrames == kVsyncProbeFrames && vsyncFast * 2 > kVsyncProbeFrames) {
            vsyncBroken = true;
            Log::Info("Vsync does not pace presenting here; keeping the target frame rate instead");
        }
    }
    long long framesRendered = 0;
    DrawStats lastStats;
    bool windowHasFrame = false;
    const DrawList* lastList = nullptr;  // the list of the last frame shown

    // Draws the list into `target` (nullptr: the window) of that size.
    void DrawInto(const DrawList& frame, SDL_Texture* target, int width, int height, bool clearAll);
    // The letterbox in whole output pixels.
    SDL_Rect Box() const;

    ~Impl() {
        // Everything that holds SDL objects goes before the subsystems it needs.
        audio.reset();
        input.reset();
        drawer.reset();
        if (canvas != nullptr) SDL_DestroyTexture(canvas);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (ttfUp) TTF_Quit();
        IMG_Quit();
        if (padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (forcedDummyVideo) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

    void UpdateMapping() {
        int ow = 0;
        int oh = 0;
        int ww = 0;
        int wh = 0;
        if (window != nullptr) {
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            SDL_GetWindowSize(window, &ww, &wh);
            minimized = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
        } else {
            ow = ww = surface->w;
            oh = wh = surface->h;
        }
        const int lw = requestedWidth > 0 ? requestedWidth : ow;
        const int lh = requestedHeight > 0 ? requestedHeight : oh;
        mapping.Update(Size(ww, wh), Size(ow, oh), Size(lw, lh));
    }

    // The canvas the frame is drawn into, at the logical size.
    bool EnsureCanvas() {
        const int w = std::min(static_cast<int>(mapping.logicalSize.x), maxTexture);
        const int h = std::min(static_cast<int>(mapping.logicalSize.y), maxTexture);
        if (w < 1 || h < 1) return false;
        if (canvas != nullptr && w == canvasWidth && h == canvasHeight) return true;
        if (canvas != nullptr) SDL_DestroyTexture(canvas);
        canvasHasFrame = false;
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (canvas == nullptr) {
            Log::Error("Canvas of {0}x{1} not made: {2}", w, h, SDL_GetError());
            canvasWidth = canvasHeight = 0;
            return false;
        }
        SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
        canvasWidth = w;
        canvasHeight = h;
        return true;
    }

    bool Start(std::string* error) {
        const bool headless = options.headless;
        if (headless) {
            // No window: the dummy driver needs no display. It is put back on exit.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
            forcedDummyVideo = true;
            // With no window there is no focus; pads must still report.
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        }
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also reads SDL_VIDEODRIVER
        const bool driverAsked = asked != nullptr && asked[0] != '\0';
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *error = std::string("SDL video could not start: ") + SDL_GetError();
            return false;
        }
        videoUp = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string driverName = driver != nullptr ? driver : "";
        if (!headless && !driverAsked && (driverName == "offscreen" || driverName == "dummy")) {
            // SDL falls back on drivers without a screen; a window there is never seen.
            *error = "no display found (SDL fell back on its " + driverName + " video driver)";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            padsUp = true;
        } else {
            Log::Warning("Game controllers unavailable: {0}", SDL_GetError());
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() == 0) {
            ttfUp = true;
        } else {
            Log::Warning("Text unavailable: {0}", TTF_GetError());
        }

        const int w = std::clamp(options.width, 1, kMaxSide);
        const int h = std::clamp(options.height, 1, kMaxSide);
        if (headless) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        } else {
            Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
            if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
            window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, flags);
            if (window == nullptr) {
                *error = std::string("no window could be opened: ") + SDL_GetError();
                return false;
            }
            SDL_SetWindowMinimumSize(window, 1, 1);
            // Should drawing be in software, its pixels go straight to the window
            // system; by default SDL would hand them to OpenGL as a texture each
            // frame, a second full-screen pass (on a software GL, 20-50 ms a frame
            // at 1920x1080). An environment setting still wins.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
            renderer = SDL_CreateRenderer(window, -1, rflags);
            if (renderer == nullptr) {
                Log::Warning("No accelerated renderer ({0}); drawing in software", SDL_GetError());
                renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
        }
        if (renderer == nullptr) {
            *error = std::string("no renderer could be made: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
            *error = std::string("the renderer ") + info.name + " cannot draw into textures";
            return false;
        }
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (info.max_texture_width > 0) maxTexture = std::min(maxTexture, info.max_texture_width);
        if (info.max_texture_height > 0) maxTexture = std::min(maxTexture, info.max_texture_height);
        Log::Info("Video: {0}, renderer {1}{2}{3}", driverName, info.name, vsync ? ", vsync" : "",
                  headless ? ", headless" : "");

        drawer = std::make_unique<SdlDrawer>(renderer);
        input = std::make_unique<SdlInput>();
        if (options.openAudio) {
            audio = CreateSdlAudioDevice();
        } else {
            audio = std::make_unique<SilentAudioDevice>();
        }
        UpdateMapping();
        return true;
    }

    bool FullScreen() const {
        if (window == nullptr) return headlessFullScreen;
        return manualFullScreen ||
               (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    void SetFullScreen(bool fullScreen) {
        if (window == nullptr) {
            headlessFullScreen = fullScreen;
            return;
        }
        if (FullScreen() == fullScreen) return;
        if (manualFullScreen) {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, windowedRect.w, windowedRect.h);
            SDL_SetWindowPosition(window, windowedRect.x, windowedRect.y);
            manualFullScreen = false;
        } else if (fullScreen && !WindowManagerHandlesFullScreen(window)) {
            SDL_GetWindowPosition(window, &windowedRect.x, &windowedRect.y);
            SDL_GetWindowSize(window, &windowedRect.w, &windowedRect.h);
            SDL_Rect display{0, 0, 0, 0};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) {
                Log::Warning("Full screen not switched: {0}", SDL_GetError());
                return;
            }
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
            manualFullScreen = true;
            Log::Info("No window manager: full screen as a borderless {0}x{1} window", display.w, display.h);
        } else if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("Full screen not switched: {0}", SDL_GetError());
        }
        UpdateMapping();
    }
};

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    std::string why;
    if (!impl->Start(&why)) {
        if (error != nullptr) *error = why;
        return nullptr;
    }
    // The window opens as a window; full screen goes the one way that works here.
    if (options.fullScreen && !options.headless) impl->SetFullScreen(true);
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::Headless() const { return impl_->options.headless; }
long long SdlPlatform::FramesRendered() const { return impl_->framesRendered; }
DrawStats SdlPlatform::LastDrawStats() const { return impl_->lastStats; }
const DrawList& SdlPlatform::LastDrawList() const {
    static const DrawList kNone;
    return impl_->lastList != nullptr ? *impl_->lastList : kNone;
}
AudioDevice& SdlPlatform::Audio() { return *impl_->audio; }

float SdlPlatform::NextFrameSeconds(int targetFrameRate) {
    Impl& m = *impl_;
    const float target = targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 0.0f;
    // Headless frames run as fast as they can and each counts as one target frame.
    if (m.options.headless) return target > 0.0f ? target : 1.0f / 60.0f;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    if (m.lastFrame == 0) {
        m.lastFrame = now;
        return target > 0.0f ? target : 1.0f / 60.0f;
    }
    if (m.vsync && !m.vsyncBroken) {
        // Presenting waited for the display: it paces the loop at its own refresh
        // rate, and waiting for the target rate as well would make frames miss
        // refreshes unevenly. Fixed physics steps keep the game the same at any rate.
        const float seconds = static_cast<float>(static_cast<double>(now - m.lastFrame) / frequency);
        m.lastFrame = now;
        m.CheckVsync(seconds);
        return seconds;
    }
    if (target > 0.0f) {
        // Without vsync: sleep, then spin the last millisecond.
        const double end = static_cast<double>(m.lastFrame) + target * frequency;
        const double left = (end - static_cast<double>(now)) / frequency;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        while (static_cast<double>(now = SDL_GetPerformanceCounter()) < end) {
        }
    }
    const float seconds = static_cast<float>(static_cast<double>(now - m.lastFrame) / frequency);
    m.lastFrame = now;
    return seconds;
}

void SdlPlatform::PollInput(InputState& state) {
    Impl& m = *impl_;
    m.input->BeginPoll();
    bool focusLost = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The key-up events now go to another window.
                        m.input->ReleaseKeysAndMouse();
                        focusLost = true;
                        break;
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    default: m.UpdateMapping(); break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                    (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                    // The window's own shortcut, not a key for the game.
                    if (e.key.repeat == 0) SetFullScreen(!FullScreen());
                    continue;
                }
                break;
            case SDL_RENDER_TARGETS_RESET: m.canvasHasFrame = false; break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is lost: start the caches and the canvas afresh.
                m.drawer = std::make_unique<SdlDrawer>(m.renderer);
                m.canvas = nullptr;
                m.canvasWidth = m.canvasHeight = 0;
                m.canvasHasFrame = false;
                break;
            default: break;
        }
        m.input->Handle(e, m.mapping);
    }
    m.input->Write(state);
    state.focusLost = focusLost;
}

void SdlPlatform::SetHeadlessDrawing(bool draw) { impl_->skipHeadlessDrawing = !draw; }

namespace {

// Whether the list's first pass clears all of a target of that size, so that
// nothing of the frame before can show.
bool ClearsAll(const DrawList& list, int width, int height) {
    const auto passes = list.Passes();
    if (passes.empty() || !passes.front().clear) return false;
    const Rect& v = passes.front().viewport;
    return v.x <= 0.0f && v.y <= 0.0f && v.width >= static_cast<float>(width) &&
           v.height >= static_cast<float>(height);
}

}  // namespace

SDL_Rect SdlPlatform::Impl::Box() const {
    const Rect& lb = mapping.letterbox;
    return {static_cast<int>(std::lround(lb.x)), static_cast<int>(std::lround(lb.y)),
            std::max(1, static_cast<int>(std::lround(lb.width))),
            std::max(1, static_cast<int>(std::lround(lb.height)))};
}

void SdlPlatform::Impl::DrawInto(const DrawList& frame, SDL_Texture* target, int width, int height,
                                 bool clearAll) {
    SDL_SetRenderTarget(renderer, target);
    const bool covered = ClearsAll(frame, width, height);
    if (!covered || clearAll) {
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    drawer->Draw(frame, frame.AssetRoot());
    lastStats.ScreenPixels = static_cast<double>(width) * height;
    lastStats.DrawCalls = drawer->DrawCalls() + (covered ? 0 : 1);
    lastStats.PixelsWritten = drawer->PixelsWritten() + (covered ? 0.0 : lastStats.ScreenPixels);
    lastStats.TextureBytes =
        drawer->TextureBytes() +
        (canvas != nullptr ? static_cast<std::size_t>(canvasWidth) * canvasHeight * 4 : 0);
}

Vector2 SdlPlatform::CanvasSize() {
    Impl& m = *impl_;
    m.drawThisFrame = false;
    if (m.window == nullptr && m.skipHeadlessDrawing) return {};
    m.UpdateMapping();
    if (m.minimized || m.mapping.letterbox.width < 1 || m.mapping.letterbox.height < 1) return {};
    if (m.window == nullptr) {
        // Headless: the canvas at the logical size is the picture; nobody looks at it
        // but screenshots.
        if (!m.EnsureCanvas()) return {};
        m.drawThisFrame = true;
        return Size(m.canvasWidth, m.canvasHeight);
    }
    // A window: the frame is drawn straight at the letterbox's size in output
    // pixels, which is sharper than scaling a logical-size canvas up and cheaper
    // than scaling it down.
    const SDL_Rect box = m.Box();
    m.drawThisFrame = true;
    return Size(box.w, box.h);
}

void SdlPlatform::Present(const DrawList& list) {
    Impl& m = *impl_;
    if (!m.drawThisFrame) return;
    m.drawThisFrame = false;
    m.lastList = &list;
    ++m.framesRendered;
    if (m.window == nullptr) {
        m.DrawInto(list, m.canvas, m.canvasWidth, m.canvasHeight, false);
        SDL_SetRenderTarget(m.renderer, nullptr);
        m.canvasHasFrame = true;
        return;
    }
    const SDL_Rect box = m.Box();
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
    if (box.x > 0 || box.y > 0 || box.w < ow || box.h < oh) {
        // The black bars.
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderSetViewport(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
    }
    SDL_RenderSetViewport(m.renderer, &box);
    m.DrawInto(list, nullptr, box.w, box.h, false);
    SDL_RenderSetViewport(m.renderer, nullptr);
    m.windowHasFrame = true;
    SDL_RenderPresent(m.renderer);
}

Vector2 SdlPlatform::ScreenSize() const { return impl_->mapping.logicalSize; }

void SdlPlatform::RequestResolution(int width, int height, bool fullScreen) {
    Impl& m = *impl_;
    m.requestedWidth = std::clamp(width, 1, kMaxSide);
    m.requestedHeight = std::clamp(height, 1, kMaxSide);
    if (!m.options.honourFullScreenRequests) fullScreen = FullScreen();  // keep whatever the player chose
    SetFullScreen(fullScreen);
    if (m.window != nullptr && !fullScreen) {
        // Never larger than the display can show.
        SDL_Rect usable{0, 0, m.requestedWidth, m.requestedHeight};
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(m.window)), &usable);
        SDL_SetWindowSize(m.window, std::min(m.requestedWidth, usable.w),
                          std::min(m.requestedHeight, usable.h));
        // A grown window would hang off the screen where the smaller one stood.
        SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(m.window)),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(m.window)));
    }
    m.UpdateMapping();
}

bool SdlPlatform::FullScreen() const { return impl_->FullScreen(); }

void SdlPlatform::SetFullScreen(bool fullScreen) { impl_->SetFullScreen(fullScreen); }

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (m.window != nullptr && m.windowHasFrame && m.lastList != nullptr) {
        // What the window showed can no longer be read back once presented: the
        // last frame's list (still the scene's between frames) is drawn again into a
        // canvas of its size.
        m.mapping.logicalSize = m.lastList->ScreenSize();
        if (m.EnsureCanvas()) {
            m.DrawInto(*m.lastList, m.canvas, m.canvasWidth, m.canvasHeight, true);
            SDL_SetRenderTarget(m.renderer, nullptr);
            m.canvasHasFrame = true;
        }
        m.UpdateMapping();
    }
    if (!m.canvasHasFrame) {
        Log::Error("Screenshot {0} not written: no frame has been drawn yet", path);
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, m.canvasWidth, m.canvasHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        Log::Error("Screenshot {0} not written: {1}", path, SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(m.renderer, m.canvas);
    const int read =
        SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(m.renderer, nullptr);
    bool ok = read == 0;
    if (ok) {
        // The picture is of an opaque screen, whatever alpha the blending left.
        auto* bytes = static_cast<Uint8*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y) {
            for (int x = 0; x < shot->w; ++x)
                bytes[y * shot->pitch + x * 4 + 3] = 255;
        }
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) Log::Error("Screenshot {0} not written: {1}", path, SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace Engine
