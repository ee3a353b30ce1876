#include "engine/backends/launch/Launch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#if defined(__EMSCRIPTEN__)
#include "engine/backends/web/WebPage.h"
#endif

namespace Engine {

namespace fs = std::filesystem;

std::string FindAssets(const char* argv0) {
    if (const char* env = std::getenv("NF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
#if defined(__EMSCRIPTEN__)
    // The page's data package is unpacked there before the program starts.
    (void)argv0;
    return "/assets";
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path dir = exe.parent_path();
    const fs::path installed = (dir / NF_DATA_FROM_BIN).lexically_normal();
    for (const fs::path& candidate : {installed, dir / "assets", dir.parent_path() / "assets"}) {
        if (fs::is_directory(candidate / "data", ec)) return candidate.string();
    }
    return installed.string();
}

UserFolders FindUserFolders(const std::string& org, const std::string& app) {
    return SdlPlatform::FindFolders(org, app);
}

std::vector<std::string> PreferredLanguages() { return SdlPlatform::PreferredLanguages(); }

std::unique_ptr<Platform> MakePlatform(const LaunchOptions& o) {
    if (o.Headless && !o.Screenshot) {
        // Nothing to look at: the plain headless back end draws nothing and runs fast.
        Log::Info("Video: none, headless (nothing is drawn); audio: none");
        auto headless = std::make_unique<HeadlessPlatform>();
        headless->Recorder().SetRecording(false);  // long runs would pile up the record
        return headless;
    }
    SdlPlatformOptions sdl;
    sdl.Headless = o.Headless;
    sdl.OpenAudio = !o.Headless;
    sdl.HonourFullScreenRequests = !o.Windowed;
    sdl.FullScreen = o.FullScreen && !o.Windowed;
    sdl.AppId = o.AppId;
    sdl.WindowPlaceFile = o.WindowPlaceFile;
#if defined(__EMSCRIPTEN__)
    // A page may go full screen only from a gesture of the player's (the page does
    // that); until then the canvas fills the browser's window, whose place is the
    // browser's to keep.
    sdl.HonourFullScreenRequests = false;
    sdl.FullScreen = false;
    sdl.WindowPlaceFile.clear();
#endif
    std::string error;
    if (auto platform = SdlPlatform::Create(sdl, &error)) return platform;
    if (!o.Headless && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\nRun with --headless to play without a window.\n",
                     o.Program.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\nRun with --headless to play without a window.\n", o.Program.c_str(),
                     error.c_str());
    }
    return nullptr;
}

long long RunFrames(Context& context, Platform& drawing, long long total, bool headless,
                    const std::function<void()>& beforeEachFrame, const std::function<void()>& afterFrame) {
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame from its animation frame, so the game follows the
    // display's refresh; this never returns, and the caller's stack stays alive.
    (void)drawing;
    (void)headless;
    Web::RunMainLoop(
        [&context, total, beforeEachFrame, afterFrame, ran = 0LL]() mutable {
            if ((total >= 0 && ran >= total) || context.GetPlatform().QuitRequested()) return false;
            if (beforeEachFrame) beforeEachFrame();
            context.RunFrame();
            if (afterFrame) afterFrame();
            ++ran;
            return true;
        },
        [] { Web::ShowEnded(); });
#else
    // A headless screenshot needs only the last frame drawn.
    auto* sdl = dynamic_cast<SdlPlatform*>(&drawing);
    if (sdl != nullptr && headless && total > 0) sdl->SetHeadlessDrawing(false);
    long long ran = 0;
    for (; (total < 0 || ran < total) && !context.GetPlatform().QuitRequested(); ++ran) {
        if (sdl != nullptr && headless && ran + 1 == total) sdl->SetHeadlessDrawing(true);
        if (beforeEachFrame) beforeEachFrame();
        context.RunFrame();
        if (afterFrame) afterFrame();
    }
    return ran;
#endif
}

}  // namespace Engine
