#pragma once
// What a program needs to start on a back end: its asset folder, the back end
// for its options, and the frame loop. Shared by the game and the samples.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/UserFolders.h"

namespace Engine {

class Context;
class Platform;

struct LaunchOptions {
    bool Headless = false;             // no window and no sound device
    bool Windowed = false;             // ignore the program's full-screen requests
    bool FullScreen = false;           // open full screen (unless the last run left a window)
    bool Screenshot = false;           // a picture is wanted at the end, even headless
    std::string Program = "nestfall";  // for messages
    std::string AppId;                 // the desktop entry's id, for the window class
    std::string WindowPlaceFile;       // the window's mode and place between runs; empty: none
};

/// The generated pictures and sounds and the data files, found relative to the
/// program: share/nestfall beside an installed bin/, or the build tree's assets/
/// (NF_ASSET_DIR wins when set). Never a path fixed at build time, so an installed
/// copy cannot read the build tree.
std::string FindAssets(const char* argv0);

/// The player's folders as the real back end names them; needs no platform, so
/// the log can open before one starts.
UserFolders FindUserFolders(const std::string& org, const std::string& app);

/// The player's languages, most wanted first ("de_AT", "fr"), as the system says.
std::vector<std::string> PreferredLanguages();

/// The back end for the options; nullptr, with a message on standard error, when
/// no window can be opened.
std::unique_ptr<Platform> MakePlatform(const LaunchOptions& options);

/// Runs up to `total` frames (negative: until the platform asks to quit) and
/// returns how many ran. Headless, `drawing` (the SDL back end, when it is one)
/// draws only the last frame. `beforeEachFrame`, when given, runs before every
/// frame (the previous frame's input is still readable then); `afterFrame`, when
/// given, after each.
long long RunFrames(Context& context, Platform& drawing, long long total, bool headless,
                    const std::function<void()>& beforeEachFrame = {},
                    const std::function<void()>& afterFrame = {});

}  // namespace Engine
