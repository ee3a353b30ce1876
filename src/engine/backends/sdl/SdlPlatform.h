#pragma once
// The real back end: an SDL2 window and renderer (or, headless, a software
// renderer on an offscreen surface), keyboard, game controllers with hot-plug,
// mouse and touch, PNG textures, TTF text and the SDL2_mixer sound device.
//
// Drawing: each frame the back end is handed a DrawList built for its canvas size.
// Headless, that is the logical resolution (RequestResolution) and the list is
// drawn into a canvas texture of that size. In a window it is the letterbox: the
// largest rectangle of the logical shape that fits the window's drawable pixels,
// drawn straight into the window with black bars where the shapes differ.
// Screenshots read the canvas; in a window the last frame's list is drawn into it
// again, so a screenshot of a window shows the letterbox's size.
//
// No SDL header leaks out of this file: the app includes it freely.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/sdl/SdlCallLog.h"
#include "engine/platform/Platform.h"

namespace Engine {

struct SdlPlatformOptions {
    std::string Title = "Nestfall";
    /// The desktop entry's id, given to X11 as the window class and to Wayland as
    /// the app id so that docks match the window to its menu entry and icon. Empty:
    /// SDL's own choice (the program's name). SDL_VIDEO_X11_WMCLASS and
    /// SDL_VIDEO_WAYLAND_WMCLASS in the environment still win.
    std::string AppId;
    /// Window size in screen coordinates (when no window place is kept); the
    /// headless canvas size.
    int width = 1280;
    int height = 720;
    /// Where the window's mode, size, place and display are kept between runs. The
    /// first window then fits the work area, frame included; later ones open as the
    /// player left them. Empty: a centred window of width x height, nothing kept.
    std::string WindowPlaceFile;
    bool Resizable = true;
    /// Borderless full screen at the desktop's resolution.
    bool FullScreen = false;
    /// Lets presenting wait for the display, which then paces the loop at its own
    /// refresh rate; the target frame rate paces only without working vsync.
    bool Vsync = true;
    /// No window: the "dummy" video driver and a software renderer on an offscreen
    /// surface. Frames are not paced and take exactly 1 / target frame rate.
    bool Headless = false;
    /// Open the SDL2_mixer device; otherwise a silent device that keeps time.
    bool OpenAudio = true;
    /// Let the game switch to full screen when it asks for a resolution. Off keeps a
    /// window (players who want one, and X servers without a window manager, where
    /// a full-screen switch leaves the picture cropped). F11 still toggles.
    bool HonourFullScreenRequests = true;
    /// Draw pictures that are mostly clear (rings, discs) as the parts that show;
    /// off draws each whole, for comparing the two.
    bool DrawCovers = true;
};

/// Whether an OpenGL renderer string (GL_RENDERER) names one that draws on the
/// CPU (Mesa's llvmpipe, softpipe, swrast), where SDL's own software renderer is
/// faster.
bool IsSoftwareRasterizer(std::string_view glRenderer);

/// Whether presents `intervals` seconds apart are paced by a display refreshing
/// every `refresh` seconds: the middle interval lies within 10% of a whole number
/// of refreshes (a slow frame or two do not sway it).
bool PresentsArePaced(std::span<const double> intervals, double refresh);

/// Watches whether vsync paces presenting, judged anew over every 60 presents: a
/// frame whose own work takes about a refresh looks paced while it lasts, and the
/// loop would run unpaced once the work gets lighter.
class VsyncWatch {
public:
    static constexpr int kFrames = 60;
    enum class Verdict { Pending, Paced, NotPaced };
    /// One present `seconds` after the last; a verdict every kFrames presents.
    Verdict Observe(double seconds, double refresh);

private:
    std::array<double, kFrames> intervals_{};
    int count_ = 0;
};

/// When to hand a frame over without vsync: on a steady grid of the target
/// interval, so that how long a frame took to draw does not shift when it shows.
/// A late frame shows at once, and the grid goes on from it (no hurried frames to
/// catch up). Times in the performance counter's ticks.
class PresentClock {
public:
    /// The moment to present a frame ready at `now`; `now` itself when late.
    std::uint64_t Next(std::uint64_t now, std::uint64_t period) {
        const std::uint64_t at = due_ == 0 || now >= due_ ? now : due_;
        due_ = at + period;
        return at;
    }

private:
    std::uint64_t due_ = 0;
};

class SdlPlatform final : public Platform {
public:
    /// nullptr, with the reason in `error`, when SDL cannot start (no display,
    /// no renderer).
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options, std::string* error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    float NextFrameSeconds(int targetFrameRate) override;
    void PollInput(InputState& state) override;
    Vector2 CanvasSize() override;
    void Present(const DrawList& list) override;

    /// The logical resolution the game draws at; (0, 0) while minimised.
    Vector2 ScreenSize() const override;
    /// Draws at width x height from now on, letterboxed into the window. The window
    /// keeps its size: that is the player's. The full-screen wish counts only until
    /// the player has chosen (F11, or the mode of the last run).
    void RequestResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);

    bool QuitRequested() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }

    bool SaveScreenshot(const std::string& path) override;
    /// Data: SDL_GetPrefPath (created by SDL). Config and state: the XDG rule on
    /// desktop Unix, the data folder elsewhere (SDL 2 has neither of its own).
    /// Files found in the XDG data folder when SDL names another, empty one are kept
    /// where they are.
    UserFolders Folders(const std::string& org, const std::string& app) override;
    /// The same folders without a platform: SDL need not be started for them.
    static UserFolders FindFolders(const std::string& org, const std::string& app);
    /// The player's languages, most wanted first, as the system names them ("de_AT",
    /// "fr"): the locale settings on desktops, the browser's on the web.
    static std::vector<std::string> PreferredLanguages();
    /// Adds gamepad mappings in SDL's community format (gamecontrollerdb.txt) to
    /// the built-in ones; pads opened later use them. Returns the number added,
    /// or -1 with a warning when the file cannot be read.
    int AddControllerMappings(const std::string& path) override;
    AudioDevice& Audio() override;

    /// Headless runs that only want the last frame's screenshot can skip drawing the
    /// frames before it; a window always draws.
    void SetHeadlessDrawing(bool draw);

    DrawStats LastDrawStats() const override;
    bool LoadedAhead(int buildIndex) const override;
    /// The window's display refresh (60 Hz when the display does not say).
    double RefreshSeconds() const override;
    /// Whether the loop is paced by presenting (vsync granted and seen to pace).
    bool VsyncPaces() const;
    /// SDL's name of the renderer drawing ("software", "opengl", ...).
    std::string RendererName() const;
    /// The list the last frame was drawn from (benchmarks replay it); valid until
    /// the scene changes.
    const DrawList& LastDrawList() const;
    /// While set, every frame's SDL drawing calls go into `log` (benchmarks replay
    /// them); nullptr stops.
    void SetCallLog(SdlCallLog* log);

    /// The size a text takes as this back end draws it: `fontSize` pixels, lines
    /// broken at `wrapWidth` (0: only its own breaks), in `font` (empty: the default
    /// font, looked for under `assetRoot`). The widest line and the lines' height;
    /// (0, 0) when there is no font.
    Vector2 MeasureText(const std::string& text, const std::string& font, const std::string& assetRoot,
                        int fontSize, int wrapWidth);

    bool Headless() const;
    /// Whether SDL's software renderer draws (headless always; in a window when no
    /// accelerated one could be made).
    bool SoftwareRenderer() const;
    /// Frames drawn so far (minimised frames are skipped).
    long long FramesRendered() const;

private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
};

}  // namespace Engine
