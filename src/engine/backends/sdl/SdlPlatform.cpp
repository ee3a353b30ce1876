#include "engine/backends/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>
#if defined(__linux__)
#include <time.h>
#endif

#include "engine/audio/SilentAudioDevice.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlDraw_local.h"
#include "engine/backends/sdl/SdlInput_local.h"
#include "engine/backends/sdl/SdlWeb_local.h"
#include "engine/backends/sdl/SdlWindowManager_local.h"
#include "engine/backends/sdl/SdlWindowPlace_local.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"

namespace Engine {
namespace {

constexpr int kMaxSide = 16384;
// A window manager frames a new window within a moment; one that has not after
// this long (on a busy machine) draws none.
constexpr Uint64 kFrameWaitMs = 5000;
// Vsync paces when the middle present interval lies this close (a share of the
// refresh) to a whole number of refreshes.
constexpr double kVsyncTolerance = 0.1;

Vector2 Size(int w, int h) { return {static_cast<float>(w), static_cast<float>(h)}; }

// OpenGL's own name for what draws: "llvmpipe (LLVM 15.0.6, 256 bits)" and the like;
// empty when the renderer is not an OpenGL one.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned);
    // SDL hands the entry point over as a plain pointer.
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get == nullptr) return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get(kGlRenderer);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Sleeps `seconds` on the system's precise timer (no spinning).
void SleepFor(double seconds) {
    if (!(seconds > 0.0)) return;
#if defined(__linux__)
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const long long ns = static_cast<long long>(seconds * 1e9);
    until.tv_sec += static_cast<time_t>(ns / 1000000000LL);
    until.tv_nsec += static_cast<long>(ns % 1000000000LL);
    if (until.tv_nsec >= 1000000000L) {
        until.tv_nsec -= 1000000000L;
        ++until.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
        // Woken by a signal: sleep on to the same moment.
    }
#else
    SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000.0)));
#endif
}

}  // namespace

struct SdlPlatform::Impl {
    SdlPlatformOptions Options;
    bool VideoUp = false;
    bool PadsUp = false;
    bool TtfUp = false;
    bool ForcedDummyVideo = false;
    SDL_Window* Window = nullptr;
    SDL_Surface* Surface = nullptr;  // headless output
    SDL_Renderer* Renderer = nullptr;
    int MaxTexture = kMaxSide;
    bool Vsync = false;
    bool SoftwareRenderer = false;
    SDL_Texture* Canvas = nullptr;
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    bool CanvasHasFrame = false;
    std::unique_ptr<SdlDrawer> Drawer;
    SdlCallLog* CallLog = nullptr;  // handed to every drawer made
    std::unique_ptr<SdlInput> Input;
    std::unique_ptr<AudioDevice> Audio;
    ScreenMapping Mapping;
    bool DrawThisFrame = false;  // CanvasSize found something to draw into
    int RequestedWidth = 0;      // 0: follow the window
    bool SkipHeadlessDrawing = false;
    int RequestedHeight = 0;
    bool HeadlessFullScreen = false;
    // Full screen done by hand where no window manager would do it: a borderless
    // window over the whole display, and the window it was before.
    bool ManualFullScreen = false;
    SDL_Rect WindowedRect{0, 0, 0, 0};
    // The place kept between runs: what the last run left, whether the player has
    // chosen the mode (then the game's full-screen wish no longer counts), and the
    // window's last place while it was a plain window.
    WindowPlace Remembered;
    bool ModeChosen = false;
    bool ToggledByPlayer = false;
    PlaceRect LastWindowed;
    PlaceRect Placed;  // where the window was put
    bool HasWindowManager = true;
    Uint64 FrameWaitEnd = 0;  // until when to wait for the window manager's frame (ms)
    bool Minimized = false;
    Uint64 LastFrame = 0;
    // Vsync asked for and granted, but presents do not come a whole number of
    // refreshes apart (some drivers, and SDL's software renderer in a window, report
    // it without pacing): the target rate paces instead.
    bool VsyncBroken = false;
    bool VsyncJudged = false;
    VsyncWatch Vsyncs;
    // Without vsync the loop waits just before presenting rather than before the
    // frame: the target interval (0: none), and whether the last frame waited so.
    double PaceSeconds = 0.0;
    PresentClock Presents;
    bool PacedAtPresent = false;

    void WaitToPresent() {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 at = Presents.Next(now, static_cast<Uint64>(PaceSeconds * frequency));
        SleepFor(static_cast<double>(at - now) / frequency);
        PacedAtPresent = true;
    }

    double Refresh() const {
        SDL_DisplayMode mode{};
        if (Window != nullptr && SDL_GetWindowDisplayMode(Window, &mode) == 0 && mode.refresh_rate > 0)
            return 1.0 / mode.refresh_rate;
        return 1.0 / 60.0;
    }

    void CheckVsync(double seconds) {
        if (Minimized) return;
        const double refresh = Refresh();
        const VsyncWatch::Verdict verdict = Vsyncs.Observe(seconds, refresh);
        if (verdict == VsyncWatch::Verdict::NotPaced) {
            VsyncBroken = true;
            Log::Info(
                "Vsync does not pace presenting here (refresh {0:F1} ms); pacing to the target frame rate "
                "instead",
                refresh * 1000.0);
        } else if (verdict == VsyncWatch::Verdict::Paced && !VsyncJudged) {
            Log::Info("Vsync paces presenting (refresh {0:F1} ms)", refresh * 1000.0);
        }
        if (verdict != VsyncWatch::Verdict::Pending) VsyncJudged = true;
    }
    long long FramesRendered = 0;
    DrawStats LastStats;
    bool WindowHasFrame = false;
    const DrawList* LastList = nullptr;  // the list of the last frame shown

    // Draws the list into `target` (nullptr: the window) of that size.
    void DrawInto(const DrawList& frame, SDL_Texture* target, int width, int height, bool clearAll);
    // The letterbox in whole output pixels.
    SDL_Rect Box() const;

    ~Impl() {
        SaveWindowPlace();
        // Everything that holds SDL objects goes before the subsystems it needs.
        Audio.reset();
        Input.reset();
        Drawer.reset();
        if (Canvas != nullptr) SDL_DestroyTexture(Canvas);
        if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
        if (Surface != nullptr) SDL_FreeSurface(Surface);
        if (Window != nullptr) SDL_DestroyWindow(Window);
        if (TtfUp) TTF_Quit();
        IMG_Quit();
        if (PadsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (VideoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (ForcedDummyVideo) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

    void UpdateMapping() {
        int ow = 0;
        int oh = 0;
        int ww = 0;
        int wh = 0;
        if (Window != nullptr) {
            SDL_GetRendererOutputSize(Renderer, &ow, &oh);
            SDL_GetWindowSize(Window, &ww, &wh);
            Minimized = (SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) != 0;
        } else {
            ow = ww = Surface->w;
            oh = wh = Surface->h;
        }
        const int lw = RequestedWidth > 0 ? RequestedWidth : ow;
        const int lh = RequestedHeight > 0 ? RequestedHeight : oh;
        Mapping.Update(Size(ww, wh), Size(ow, oh), Size(lw, lh));
    }

    // The canvas the frame is drawn into, at the logical size.
    bool EnsureCanvas() {
        const int w = std::min(static_cast<int>(Mapping.LogicalSize.x), MaxTexture);
        const int h = std::min(static_cast<int>(Mapping.LogicalSize.y), MaxTexture);
        if (w < 1 || h < 1) return false;
        if (Canvas != nullptr && w == CanvasWidth && h == CanvasHeight) return true;
        if (Canvas != nullptr) SDL_DestroyTexture(Canvas);
        CanvasHasFrame = false;
        Canvas = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (Canvas == nullptr) {
            Log::Error("Canvas of {0}x{1} not made: {2}", w, h, SDL_GetError());
            CanvasWidth = CanvasHeight = 0;
            return false;
        }
        SDL_SetTextureScaleMode(Canvas, SDL_ScaleModeLinear);
        CanvasWidth = w;
        CanvasHeight = h;
        return true;
    }

    bool Start(std::string* error) {
        LogVersions();
        const bool headless = Options.Headless;
        if (headless) {
            // No window: the dummy driver needs no display. It is put back on exit.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
            ForcedDummyVideo = true;
            // With no window there is no focus; pads must still report.
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        }
        if (!Options.AppId.empty()) {
            // SDL 2 reads these when video starts; there are no hints for them.
            SDL_setenv("SDL_VIDEO_X11_WMCLASS", Options.AppId.c_str(), 0);
            SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", Options.AppId.c_str(), 0);
        }
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also reads SDL_VIDEODRIVER
        const bool driverAsked = asked != nullptr && asked[0] != '\0';
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *error = std::string("SDL video could not start: ") + SDL_GetError();
            return false;
        }
        VideoUp = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string driverName = driver != nullptr ? driver : "";
        if (!headless && !driverAsked && (driverName == "offscreen" || driverName == "dummy")) {
            // SDL falls back on drivers without a screen; a window there is never seen.
            *error = "no display found (SDL fell back on its " + driverName + " video driver)";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            PadsUp = true;
        } else {
            Log::Warning("Game controllers unavailable: {0}", SDL_GetError());
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() == 0) {
            TtfUp = true;
        } else {
            Log::Warning("Text unavailable: {0}", TTF_GetError());
        }

        const int w = std::clamp(Options.width, 1, kMaxSide);
        const int h = std::clamp(Options.height, 1, kMaxSide);
        if (headless) {
            Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            Renderer = Surface != nullptr ? SDL_CreateSoftwareRenderer(Surface) : nullptr;
        } else {
#if defined(__EMSCRIPTEN__)
            // The canvas draws at the page's layout pixels: on a phone's dense screen
            // full resolution would cost several times the fill for little to see.
            Uint32 flags = 0;
#else
            Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
#endif
            if (Options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
            const bool keep = !Options.WindowPlaceFile.empty();
            PlaceRect r{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
            if (keep) {
                HasWindowManager = DesktopHasWindowManager();
                Remembered = ReadWindowPlace(Options.WindowPlaceFile);
                // The frame is not known before the window shows: placed once now and
                // again when it is.
                r = PlaceFor({});
                if (Remembered.Known && Remembered.Maximized) flags |= SDL_WINDOW_MAXIMIZED;
            }
            Window = SDL_CreateWindow(Options.Title.c_str(), r.x, r.y, r.w, r.h, flags);
            if (Window == nullptr) {
                *error = std::string("no window could be opened: ") + SDL_GetError();
                return false;
            }
            SDL_SetWindowMinimumSize(Window, 1, 1);
            if (keep) ShowInPlace(r);
            // Should drawing be in software, its pixels go straight to the window
            // system; by default SDL would hand them to OpenGL as a texture each
            // frame, a second full-screen pass (on a software GL, 20-50 ms a frame
            // at 1920x1080). An environment setting still wins.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (Options.Vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
            Renderer = SDL_CreateRenderer(Window, -1, rflags);
            if (Renderer == nullptr) {
                Log::Warning("No accelerated renderer ({0}); drawing in software", SDL_GetError());
                Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            } else {
#if !defined(__EMSCRIPTEN__)
                // A page has WebGL or nothing: SDL's software renderer cannot show there.
                AvoidSoftwareGl(rflags);
#endif
            }
        }
        if (Renderer == nullptr) {
            *error = std::string("no renderer could be made: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(Renderer, &info);
        if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
            *error = std::string("the renderer ") + info.name + " cannot draw into textures";
            return false;
        }
        Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SoftwareRenderer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (Vsync && SoftwareRenderer && Window != nullptr && SDL_RenderSetVSync(Renderer, 0) == 0) {
            // SDL's software renderer only imitates vsync, sleeping whole milliseconds
            // before each present: the game's own pacing is steadier.
            Vsync = false;
            Log::Info("The software renderer has no vsync: pacing to the target frame rate");
        }
        if (info.max_texture_width > 0) MaxTexture = std::min(MaxTexture, info.max_texture_width);
        if (info.max_texture_height > 0) MaxTexture = std::min(MaxTexture, info.max_texture_height);
        Log::Info("Video: {0}, renderer {1}{2}{3}", driverName, info.name, Vsync ? ", vsync" : "",
                  headless ? ", headless" : "");
        // A side of 0 is the software renderer's way of saying there is no limit.
        Log::Info("Renderer limits: textures up to {0}, {1} texture formats, {2}",
                  info.max_texture_width > 0
                      ? std::to_string(info.max_texture_width) + "x" + std::to_string(info.max_texture_height)
                      : std::string("any size"),
                  info.num_texture_formats, SoftwareRenderer ? "software" : "accelerated");
        LogDisplays();

        Drawer = std::make_unique<SdlDrawer>(Renderer);
        Drawer->SetCovers(Options.DrawCovers);
        Input = std::make_unique<SdlInput>();
        if (Options.OpenAudio) {
            Audio = CreateSdlAudioDevice();
        } else {
            Log::Info("Audio: none (headless)");
            Audio = std::make_unique<SilentAudioDevice>();
        }
        UpdateMapping();
        return true;
    }

    std::vector<DisplayArea> Displays() const {
        std::vector<DisplayArea> displays;
        const int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_Rect bounds{0, 0, 0, 0};
            SDL_Rect usable{0, 0, 0, 0};
            SDL_GetDisplayBounds(i, &bounds);
            if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || usable.w < 1 || usable.h < 1) usable = bounds;
            const char* name = SDL_GetDisplayName(i);
            displays.push_back({name != nullptr ? name : "",
                                {bounds.x, bounds.y, bounds.w, bounds.h},
                                {usable.x, usable.y, usable.w, usable.h}});
        }
        return displays;
    }

    // The remembered place, or a first window on the first display.
    PlaceRect PlaceFor(const Borders& borders, int* display = nullptr) const {
        const std::vector<DisplayArea> displays = Displays();
        if (Remembered.Known) return PlaceRemembered(Remembered, displays, borders, display);
        if (display != nullptr) *display = 0;
        if (displays.empty())
            return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Options.width, Options.height};
        // Without a window manager nobody can move or size a window: it fills the screen.
        if (!HasWindowManager) return displays.front().WorkArea;
        return FirstWindow(displays.front().WorkArea, borders);
    }

    // Places the window where it belongs. The window manager's frame is known only
    // once it has taken the window in, a few frames later: then it is placed again
    // with the frame (FitFrame), without holding up the start.
    void ShowInPlace(const PlaceRect& first) {
        Placed = first;
        FrameWaitEnd = HasWindowManager ? SDL_GetTicks64() + kFrameWaitMs : 0;
        NoteWindowed();
        // With a window manager: placed again and said from the first frames on.
        if (FrameWaitEnd == 0) LogPlace({});
    }

    void FitFrame() {
        if (FrameWaitEnd == 0 || Window == nullptr) return;
        Borders b;
        const bool known = WindowFrame(Window, &b.Top, &b.Left, &b.Bottom, &b.Right);
        if (!known && SDL_GetTicks64() < FrameWaitEnd) return;
        FrameWaitEnd = 0;
        const Uint32 flags = SDL_GetWindowFlags(Window);
        const bool plain = (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) == 0 && !ManualFullScreen;
        const PlaceRect r = PlaceFor(b);
        PlaceRect now;
        SDL_GetWindowPosition(Window, &now.x, &now.y);
        SDL_GetWindowSize(Window, &now.w, &now.h);
        // Window managers differ in whether a new window's place is its frame's or
        // its own; now that the frame is known it goes where it was meant to. One
        // the player resized meanwhile is the player's.
        if (plain && known && !(r == now) && now.w == Placed.w && now.h == Placed.h) {
            SDL_SetWindowPosition(Window, r.x, r.y);
            SDL_SetWindowSize(Window, r.w, r.h);
            Placed = r;
            if (!FullScreen()) LastWindowed = r;
        }
        LogPlace(b);
    }

    void LogPlace(const Borders& b) const {
        Log::Info("Window: {0}x{1} at {2},{3} on display {4}, frame {5},{6},{7},{8} ({9})", Placed.w,
                  Placed.h, Placed.x, Placed.y, std::max(0, SDL_GetWindowDisplayIndex(Window)), b.Top, b.Left,
                  b.Bottom, b.Right, Remembered.Known ? "as the last run left it" : "first start");
    }

    // Keeps the plain window's place; full screen, maximised or minimised is not one.
    void NoteWindowed() {
        if (Window == nullptr || FullScreen()) return;
        const Uint32 flags = SDL_GetWindowFlags(Window);
        if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) return;
        SDL_GetWindowPosition(Window, &LastWindowed.x, &LastWindowed.y);
        SDL_GetWindowSize(Window, &LastWindowed.w, &LastWindowed.h);
    }

    void SaveWindowPlace() {
        if (Window == nullptr || Options.WindowPlaceFile.empty() || LastWindowed.w < 1) return;
        WindowPlace place;
        place.Known = true;
        // A run told to stay in a window leaves the mode as it was, unless the
        // player switched it; with nothing remembered the game's wish stands.
        const bool keepMode = !Options.HonourFullScreenRequests && !ToggledByPlayer;
        place.FullScreen = keepMode ? (!Remembered.Known || Remembered.FullScreen) : FullScreen();
        place.Maximized = !FullScreen() && (SDL_GetWindowFlags(Window) & SDL_WINDOW_MAXIMIZED) != 0;
        place.Window = LastWindowed;
        place.DisplayIndex = std::max(0, SDL_GetWindowDisplayIndex(Window));
        const char* name = SDL_GetDisplayName(place.DisplayIndex);
        place.Display = name != nullptr ? name : "";
        if (WriteWindowPlace(Options.WindowPlaceFile, place)) {
            Log::Info("Window place saved: {0}, {1}x{2} at {3},{4} on display {5}",
                      place.FullScreen ? "full screen" : "window", place.Window.w, place.Window.h,
                      place.Window.x, place.Window.y, place.DisplayIndex);
        }
    }

    static void LogVersions() {
        SDL_version compiled{};
        SDL_version linked{};
        SDL_VERSION(&compiled);
        SDL_GetVersion(&linked);
        const auto text = [](const SDL_version& v) {
            return std::to_string(static_cast<int>(v.major)) + "." +
                   std::to_string(static_cast<int>(v.minor)) + "." +
                   std::to_string(static_cast<int>(v.patch));
        };
        const SDL_version* ttf = TTF_Linked_Version();
        const SDL_version* image = IMG_Linked_Version();
        Log::Info("SDL {0} (built against {1}), SDL_ttf {2}, SDL_image {3}", text(linked), text(compiled),
                  text(*ttf), text(*image));
    }

    void LogDisplays() const {
        if (Window == nullptr) return;
        const int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            SDL_Rect usable{0, 0, 0, 0};
            SDL_GetCurrentDisplayMode(i, &mode);
            SDL_GetDisplayUsableBounds(i, &usable);
            const char* name = SDL_GetDisplayName(i);
            Log::Info("Display {0} ({1}): {2}x{3} at {4} Hz, work area {5}x{6} at {7},{8}", i,
                      name != nullptr ? name : "?", mode.w, mode.h, mode.refresh_rate, usable.w, usable.h,
                      usable.x, usable.y);
        }
    }

    // OpenGL drawn on the CPU costs several times SDL's software renderer for the
    // same frame: that one draws then, unless SDL_RENDER_DRIVER names a renderer.
    void AvoidSoftwareGl(Uint32 flags) {
        const std::string gl = GlRendererOf(Renderer);
        if (gl.empty()) return;
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (asked != nullptr && asked[0] != '\0') {
            Log::Info("OpenGL draws with {0}; keeping the renderer SDL_RENDER_DRIVER={1} asks for", gl,
                      asked);
            return;
        }
        if (!IsSoftwareRasterizer(gl)) {
            Log::Info("OpenGL draws with {0}: drawing with OpenGL", gl);
            return;
        }
        SDL_Renderer* software = nullptr;
        SDL_DestroyRenderer(Renderer);
        software = SDL_CreateRenderer(
            Window, -1,
            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | (flags & SDL_RENDERER_PRESENTVSYNC));
        if (software == nullptr) {
            Log::Warning("SDL's software renderer could not be made ({0}); drawing with OpenGL on {1}",
                         SDL_GetError(), gl);
            Renderer = SDL_CreateRenderer(Window, -1, flags);
            return;
        }
        Renderer = software;
        Log::Info(
            "OpenGL draws with {0}, on the CPU: drawing with SDL's software renderer instead "
            "(SDL_RENDER_DRIVER=opengl keeps OpenGL)",
            gl);
    }

    bool FullScreen() const {
        if (Window == nullptr) return HeadlessFullScreen;
        return ManualFullScreen ||
               (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    void SetFullScreen(bool fullScreen) {
        if (Window == nullptr) {
            HeadlessFullScreen = fullScreen;
            return;
        }
        if (FullScreen() == fullScreen) return;
        if (ManualFullScreen) {
            SDL_SetWindowBordered(Window, SDL_TRUE);
            SDL_SetWindowSize(Window, WindowedRect.w, WindowedRect.h);
            SDL_SetWindowPosition(Window, WindowedRect.x, WindowedRect.y);
            ManualFullScreen = false;
        } else if (fullScreen && !WindowManagerHandlesFullScreen(Window)) {
            SDL_GetWindowPosition(Window, &WindowedRect.x, &WindowedRect.y);
            SDL_GetWindowSize(Window, &WindowedRect.w, &WindowedRect.h);
            SDL_Rect display{0, 0, 0, 0};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(Window)), &display) != 0) {
                Log::Warning("Full screen not switched: {0}", SDL_GetError());
                return;
            }
            SDL_SetWindowBordered(Window, SDL_FALSE);
            SDL_SetWindowPosition(Window, display.x, display.y);
            SDL_SetWindowSize(Window, display.w, display.h);
            ManualFullScreen = true;
            Log::Info("No window manager: full screen as a borderless {0}x{1} window", display.w, display.h);
        } else if (SDL_SetWindowFullscreen(Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("Full screen not switched: {0}", SDL_GetError());
        }
        UpdateMapping();
    }
};

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->Options = options;
    std::string why;
    if (!impl->Start(&why)) {
        if (error != nullptr) *error = why;
        return nullptr;
    }
    // The window opens as a window; full screen goes the one way that works here.
    // The player's mode of the last run wins over the program's wish.
    bool fullScreen = options.FullScreen;
    if (impl->Remembered.Known) {
        impl->ModeChosen = true;
        fullScreen = impl->Remembered.FullScreen && options.HonourFullScreenRequests;
    }
    if (fullScreen && !options.Headless) impl->SetFullScreen(true);
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() = default;

bool PresentsArePaced(std::span<const double> intervals, double refresh) {
    if (intervals.empty() || !(refresh > 0.0)) return false;
    std::vector<double> sorted(intervals.begin(), intervals.end());
    auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    const double refreshes = std::max(1.0, std::round(*middle / refresh));
    return std::fabs(*middle - refreshes * refresh) <= kVsyncTolerance * refresh;
}

VsyncWatch::Verdict VsyncWatch::Observe(double seconds, double refresh) {
    intervals_[static_cast<std::size_t>(count_++)] = seconds;
    if (count_ < kFrames) return Verdict::Pending;
    count_ = 0;
    return PresentsArePaced(intervals_, refresh) ? Verdict::Paced : Verdict::NotPaced;
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

bool SdlPlatform::Headless() const { return impl_->Options.Headless; }
Vector2 SdlPlatform::MeasureText(const std::string& text, const std::string& font,
                                 const std::string& assetRoot, int fontSize, int wrapWidth) {
    return impl_->Drawer->MeasureText(text, font, assetRoot, fontSize, wrapWidth);
}
double SdlPlatform::RefreshSeconds() const { return impl_->Window != nullptr ? impl_->Refresh() : 0.0; }
bool SdlPlatform::VsyncPaces() const {
    return impl_->Window != nullptr && impl_->Vsync && !impl_->VsyncBroken;
}
std::string SdlPlatform::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->Renderer, &info) != 0 || info.name == nullptr) return {};
    return info.name;
}
bool SdlPlatform::SoftwareRenderer() const { return impl_->SoftwareRenderer; }
long long SdlPlatform::FramesRendered() const { return impl_->FramesRendered; }
DrawStats SdlPlatform::LastDrawStats() const { return impl_->LastStats; }

bool SdlPlatform::LoadedAhead(int buildIndex) const {
    const Impl& m = *impl_;
    // Drawing nothing, it loads nothing ahead: nothing to wait for.
    if (m.Drawer == nullptr || (m.Window == nullptr && m.SkipHeadlessDrawing)) return true;
    return m.Drawer->LoadedAhead(buildIndex);
}
const DrawList& SdlPlatform::LastDrawList() const {
    static const DrawList kNone;
    return impl_->LastList != nullptr ? *impl_->LastList : kNone;
}
AudioDevice& SdlPlatform::Audio() { return *impl_->Audio; }
void SdlPlatform::SetCallLog(SdlCallLog* log) {
    impl_->CallLog = log;
    if (impl_->Drawer != nullptr) impl_->Drawer->SetCallLog(log);
}

float SdlPlatform::NextFrameSeconds(int targetFrameRate) {
    Impl& m = *impl_;
    const float target = targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 0.0f;
    // Headless frames run as fast as they can and each counts as one target frame.
    if (m.Options.Headless) return target > 0.0f ? target : 1.0f / 60.0f;
#if defined(__EMSCRIPTEN__)
    return SdlWeb::FrameSeconds(m.LastFrame, target > 0.0f ? target : 1.0f / 60.0f);
#endif
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    if (m.LastFrame == 0) {
        m.LastFrame = now;
        return target > 0.0f ? target : 1.0f / 60.0f;
    }
    if (m.Vsync && !m.VsyncBroken) {
        // Presenting waited for the display: it paces the loop at its own refresh
        // rate, and waiting for the target rate as well would make frames miss
        // refreshes unevenly. Fixed physics steps keep the game the same at any rate.
        const double seconds = static_cast<double>(now - m.LastFrame) / frequency;
        m.LastFrame = now;
        m.CheckVsync(seconds);
        return static_cast<float>(seconds);
    }
    m.PaceSeconds = target;
    if (target > 0.0f && !m.PacedAtPresent) {
        // Nothing was shown (minimised, say), so nothing waited: sleep to the frame's
        // moment here, on the precise timer.
        const double end = static_cast<double>(m.LastFrame) + target * frequency;
        SleepFor((end - static_cast<double>(now)) / frequency);
        now = SDL_GetPerformanceCounter();
    }
    m.PacedAtPresent = false;
    const float seconds = static_cast<float>(static_cast<double>(now - m.LastFrame) / frequency);
    m.LastFrame = now;
    return seconds;
}

void SdlPlatform::PollInput(InputState& state) {
    Impl& m = *impl_;
#if defined(__EMSCRIPTEN__)
    SdlWeb::FollowPageSize(m.Window);
#endif
    m.Input->BeginPoll();
    bool focusLost = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The key-up events now go to another window.
                        m.Input->ReleaseKeysAndMouse();
                        focusLost = true;
                        break;
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    default:
                        m.UpdateMapping();
                        m.NoteWindowed();
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                    (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                    // The window's own shortcut, not a key for the game.
                    if (e.key.repeat == 0) {
                        SetFullScreen(!FullScreen());
                        m.ModeChosen = true;
                        m.ToggledByPlayer = true;
                    }
                    continue;
                }
                break;
            case SDL_RENDER_TARGETS_RESET: m.CanvasHasFrame = false; break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is lost: start the caches and the canvas afresh.
                m.Drawer = std::make_unique<SdlDrawer>(m.Renderer);
                m.Drawer->SetCovers(m.Options.DrawCovers);
                m.Drawer->SetCallLog(m.CallLog);
                m.Canvas = nullptr;
                m.CanvasWidth = m.CanvasHeight = 0;
                m.CanvasHasFrame = false;
                break;
            default: break;
        }
        m.Input->Handle(e, m.Mapping);
    }
    m.FitFrame();
    m.Input->Write(state);
    state.FocusLost = focusLost;
}

void SdlPlatform::SetHeadlessDrawing(bool draw) { impl_->SkipHeadlessDrawing = !draw; }

namespace {

// Whether the list's first pass clears all of a target of that size, so that
// nothing of the frame before can show.
bool ClearsAll(const DrawList& list, int width, int height) {
    const auto passes = list.Passes();
    if (passes.empty() || !passes.front().Clear) return false;
    const Rect& v = passes.front().Viewport;
    return v.x <= 0.0f && v.y <= 0.0f && v.width >= static_cast<float>(width) &&
           v.height >= static_cast<float>(height);
}

}  // namespace

SDL_Rect SdlPlatform::Impl::Box() const {
    const Rect& lb = Mapping.Letterbox;
    return {static_cast<int>(std::lround(lb.x)), static_cast<int>(std::lround(lb.y)),
            std::max(1, static_cast<int>(std::lround(lb.width))),
            std::max(1, static_cast<int>(std::lround(lb.height)))};
}

void SdlPlatform::Impl::DrawInto(const DrawList& frame, SDL_Texture* target, int width, int height,
                                 bool clearAll) {
    SDL_SetRenderTarget(Renderer, target);
    const bool covered = ClearsAll(frame, width, height);
    if (!covered || clearAll) {
        SDL_RenderSetViewport(Renderer, nullptr);
        SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
        SDL_RenderClear(Renderer);
    }
    Drawer->Draw(frame, frame.AssetRoot());
    LastStats.ScreenPixels = static_cast<double>(width) * height;
    LastStats.DrawCalls = Drawer->DrawCalls() + (covered ? 0 : 1);
    LastStats.PicturesLoaded = Drawer->PicturesLoaded();
    LastStats.PixelsWritten = Drawer->PixelsWritten() + (covered ? 0.0 : LastStats.ScreenPixels);
    LastStats.CopyBytes = Drawer->CopyBytes();
    LastStats.TextureBytes =
        Drawer->TextureBytes() +
        (Canvas != nullptr ? static_cast<std::size_t>(CanvasWidth) * CanvasHeight * 4 : 0);
}

Vector2 SdlPlatform::CanvasSize() {
    Impl& m = *impl_;
    m.DrawThisFrame = false;
    if (m.Window == nullptr && m.SkipHeadlessDrawing) return {};
    m.UpdateMapping();
    if (m.Minimized || m.Mapping.Letterbox.width < 1 || m.Mapping.Letterbox.height < 1) return {};
    if (m.Window == nullptr) {
        // Headless: the canvas at the logical size is the picture; nobody looks at it
        // but screenshots.
        if (!m.EnsureCanvas()) return {};
        m.DrawThisFrame = true;
        return Size(m.CanvasWidth, m.CanvasHeight);
    }
    // A window: the frame is drawn straight at the letterbox's size in output
    // pixels, which is sharper than scaling a logical-size canvas up and cheaper
    // than scaling it down.
    const SDL_Rect box = m.Box();
    m.DrawThisFrame = true;
    return Size(box.w, box.h);
}

void SdlPlatform::Present(const DrawList& list) {
    Impl& m = *impl_;
    if (!m.DrawThisFrame) return;
    m.DrawThisFrame = false;
    m.LastList = &list;
    ++m.FramesRendered;
    if (m.Window == nullptr) {
        m.DrawInto(list, m.Canvas, m.CanvasWidth, m.CanvasHeight, false);
        SDL_SetRenderTarget(m.Renderer, nullptr);
        m.CanvasHasFrame = true;
        return;
    }
    const SDL_Rect box = m.Box();
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(m.Renderer, &ow, &oh);
    if (box.x > 0 || box.y > 0 || box.w < ow || box.h < oh) {
        // The black bars.
        SDL_SetRenderTarget(m.Renderer, nullptr);
        SDL_RenderSetViewport(m.Renderer, nullptr);
        SDL_SetRenderDrawColor(m.Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.Renderer);
    }
    SDL_RenderSetViewport(m.Renderer, &box);
    m.DrawInto(list, nullptr, box.w, box.h, false);
    SDL_RenderSetViewport(m.Renderer, nullptr);
    m.WindowHasFrame = true;
    // Drawing is queued until presenting: done now, so that only the handing over
    // waits for its moment.
    SDL_RenderFlush(m.Renderer);
    if (m.PaceSeconds > 0.0 && !(m.Vsync && !m.VsyncBroken)) m.WaitToPresent();
    SDL_RenderPresent(m.Renderer);
}

Vector2 SdlPlatform::ScreenSize() const { return impl_->Mapping.LogicalSize; }

void SdlPlatform::RequestResolution(int width, int height, bool fullScreen) {
    Impl& m = *impl_;
    m.RequestedWidth = std::clamp(width, 1, kMaxSide);
    m.RequestedHeight = std::clamp(height, 1, kMaxSide);
    // Whatever the player chose stands; the window's size is the player's too.
    if (!m.Options.HonourFullScreenRequests || (m.ModeChosen && m.Window != nullptr))
        fullScreen = FullScreen();
    SetFullScreen(fullScreen);
    m.UpdateMapping();
}

bool SdlPlatform::FullScreen() const { return impl_->FullScreen(); }

void SdlPlatform::SetFullScreen(bool fullScreen) { impl_->SetFullScreen(fullScreen); }

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (m.Window != nullptr && m.WindowHasFrame && m.LastList != nullptr) {
        // What the window showed can no longer be read back once presented: the
        // last frame's list (still the scene's between frames) is drawn again into a
        // canvas of its size.
        m.Mapping.LogicalSize = m.LastList->ScreenSize();
        if (m.EnsureCanvas()) {
            m.DrawInto(*m.LastList, m.Canvas, m.CanvasWidth, m.CanvasHeight, true);
            SDL_SetRenderTarget(m.Renderer, nullptr);
            m.CanvasHasFrame = true;
        }
        m.UpdateMapping();
    }
    if (!m.CanvasHasFrame) {
        Log::Error("Screenshot {0} not written: no frame has been drawn yet", path);
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, m.CanvasWidth, m.CanvasHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        Log::Error("Screenshot {0} not written: {1}", path, SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(m.Renderer, m.Canvas);
    const int read =
        SDL_RenderReadPixels(m.Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(m.Renderer, nullptr);
    bool ok = read == 0;
    if (ok) {
        // The picture is of an opaque screen, whatever alpha the blending left.
        auto* bytes = static_cast<Uint8*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y) {
            for (int x = 0; x < shot->w; ++x)
                bytes[y * shot->pitch + x * 4 + 3] = 255;
        }
        // Encoded in memory and written by a writer that checks every byte and the
        // close: a full disk must not leave a cut picture that looks saved.
        std::vector<Uint8> png(static_cast<std::size_t>(shot->h) *
                                   (static_cast<std::size_t>(shot->w) * 4 + 1) * 11 / 10 +
                               65536);
        SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
        ok = memory != nullptr && IMG_SavePNG_RW(shot, memory, 0) == 0;
        const Sint64 size = ok ? SDL_RWtell(memory) : 0;
        if (memory != nullptr) SDL_RWclose(memory);
        if (ok) {
            std::string reason;
            ok = size > 0 &&
                 WriteWholeFile(path, std::span(png.data(), static_cast<std::size_t>(size)), reason);
            if (!ok) {
                Log::Error("Screenshot {0} not written: {1}", path,
                           reason.empty() ? "nothing encoded" : reason);
                SDL_FreeSurface(shot);
                return false;
            }
        }
    }
    if (!ok) Log::Error("Screenshot {0} not written: {1}", path, SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace Engine
