#pragma once
// What a program needs to start on a back end: its asset folder, the back end
// for its options, and the frame loop. Shared by the game and the samples.
#include <memory>
#include <string>

namespace Engine {

class Context;
class Platform;

struct LaunchOptions {
    bool Headless = false;             // no window and no sound device
    bool Windowed = false;             // ignore the program's full-screen requests
    bool Screenshot = false;           // a picture is wanted at the end, even headless
    std::string Program = "nestfall";  // for messages
};

/// The generated pictures and sounds and the data files, found beside the program
/// (NF_ASSET_DIR wins when set).
std::string FindAssets(const char* argv0);

/// The back end for the options; nullptr, with a message on standard error, when
/// no window can be opened.
std::unique_ptr<Platform> MakePlatform(const LaunchOptions& options);

/// Runs up to `total` frames (negative: until the platform asks to quit) and
/// returns how many ran. Headless, `drawing` (the SDL back end, when it is one)
/// draws only the last frame.
long long RunFrames(Context& context, Platform& drawing, long long total, bool headless);

}  // namespace Engine
