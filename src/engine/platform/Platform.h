#pragma once
// The back-end interface: what the frame loop needs from a window system (or its
// absence). Two implementations: backends/sdl (a real window) and
// backends/headless (no window, scripted input, deterministic time).
#include <string>

#include "engine/base/Math.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/UserFolders.h"

namespace Engine {

class AudioDevice;
class DrawList;
struct InputState;

class Platform {
public:
    virtual ~Platform() = default;

    /// Waits as needed to keep the target frame rate and returns the real seconds
    /// since the previous frame. 0 or less means no pacing. A display that paces
    /// presenting (working vsync) sets the rate instead of the target.
    virtual float NextFrameSeconds(int targetFrameRate) = 0;
    /// Fills the raw device state for this frame (keys held, pointer, pads).
    virtual void PollInput(InputState& state) = 0;
    /// Size in pixels of the frame the back end will show next; a side below 1 when
    /// it shows nothing this frame (minimised, or nobody looks at it).
    virtual Vector2 CanvasSize() = 0;
    /// Shows a finished frame (built for CanvasSize()). Its strings are valid for
    /// this call only.
    virtual void Present(const DrawList& list) = 0;

    /// Size of the drawable area in pixels; either side may be 0 when minimised.
    virtual Vector2 ScreenSize() const = 0;
    /// Asks for a render resolution (and full screen); the back end may adjust it.
    virtual void RequestResolution(int width, int height, bool fullScreen) = 0;

    virtual bool QuitRequested() const = 0;
    virtual void RequestQuit() = 0;

    /// Writes the last rendered frame as PNG; false with an error line on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    /// The player's data and config folders under the platform's convention. Either
    /// may not exist yet; the game creates the data folder when it writes there.
    virtual UserFolders Folders(const std::string& org, const std::string& app) {
        return XdgUserFolders(org, app);
    }

    /// Adds gamepad mappings in SDL's community format (gamecontrollerdb.txt) to
    /// the built-in ones; pads opened later use them. Returns the number added, or
    /// -1 with a warning when the file cannot be read. Back ends without pads add none.
    virtual int AddControllerMappings(const std::string& /*path*/) { return 0; }
    /// Figures of the last frame drawn; all zero for a back end that draws nothing.
    virtual DrawStats LastDrawStats() const { return {}; }
    /// Whether the pictures of scene `buildIndex`, built and waiting to take over, are
    /// loaded (or the back end loads no more ahead), so its first frame reads none from
    /// disk. True for a back end that loads no pictures.
    virtual bool LoadedAhead(int /*buildIndex*/) const { return true; }
    /// Seconds between two refreshes of the display shown on; 0 with no display.
    virtual double RefreshSeconds() const { return 0.0; }

    /// The sound device; it lives as long as the platform, so longer than any context.
    virtual AudioDevice& Audio() = 0;
};

}  // namespace Engine
