// Nestfall: command line, back end, loop.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "CommandLine.h"
#include "DemoScene.h"
#include "UiDemo.h"
#include "content/Content.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/RecordingAudioDevice.h"
#ifdef NF_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.h"
#endif

namespace {

namespace fs = std::filesystem;
using Tovarin::Nestfall::Options;

// The generated pictures and sounds and the data files, found beside the program.
std::string FindAssets(const char* argv0) {
    if (const char* env = std::getenv("NF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"}) {
        if (fs::is_directory(candidate / "data", ec)) return candidate.string();
    }
#ifdef NF_ASSET_BUILD_DIR
    return NF_ASSET_BUILD_DIR;
#else
    return (dir / "assets").string();
#endif
}

std::unique_ptr<Engine::Platform> MakePlatform(const Options& o) {
    if (o.Headless && o.Screenshot.empty()) {
        // Nothing to look at: the plain headless back end draws nothing and runs fast.
        auto headless = std::make_unique<Engine::HeadlessPlatform>();
        headless->Recorder().SetRecording(false);  // long runs would pile up the record
        return headless;
    }
#ifdef NF_HAVE_SDL
    Engine::SdlPlatformOptions sdl;
    sdl.headless = o.Headless;
    sdl.openAudio = !o.Headless;
    sdl.honourFullScreenRequests = !o.Windowed;
    std::string error;
    if (auto platform = Engine::SdlPlatform::Create(sdl, &error)) return platform;
    if (!o.Headless && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "nestfall: no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\nRun with --headless to play without a window.\n");
    } else {
        std::fprintf(stderr, "nestfall: %s\nRun with --headless to play without a window.\n", error.c_str());
    }
    return nullptr;
#else
    if (!o.Headless) {
        std::fprintf(stderr, "nestfall: built without SDL, so only --headless runs\n");
        return nullptr;
    }
    return std::make_unique<Engine::HeadlessPlatform>();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const Tovarin::Nestfall::ParseResult parsed = Tovarin::Nestfall::ParseCommandLine(argc, argv, options);
    if (parsed.Result == Tovarin::Nestfall::ParseResult::Outcome::Help) {
        std::puts(parsed.Message.c_str());
        return 0;
    }
    if (parsed.Result == Tovarin::Nestfall::ParseResult::Outcome::Error) {
        std::fprintf(stderr, "%s\n", parsed.Message.c_str());
        return 2;
    }
    std::unique_ptr<Engine::Platform> platform = MakePlatform(options);
    if (platform == nullptr) return 1;
    Tovarin::Nestfall::AutoplayPlatform* bot = nullptr;
    if (options.Autoplay) {
        auto wrapped = std::make_unique<Tovarin::Nestfall::AutoplayPlatform>(std::move(platform));
        bot = wrapped.get();
        platform = std::move(wrapped);
    }
    if (options.Seed >= 0) Engine::Random::InitState(static_cast<std::uint32_t>(options.Seed));

    int exitCode = 0;
    {
        Engine::Context context(*platform);
        std::unique_ptr<Tovarin::Nestfall::DemoAssets> demo;
        if (options.Demo && options.UiDemo) {
            context.GetResources().SetAssetRoot(FindAssets(argv[0]));
            if (!Tovarin::Nestfall::InstallUiDemo(context)) return 1;
            context.LoadScene(0);
        } else if (options.Demo) {
            demo = Tovarin::Nestfall::InstallDemo(context);
            if (demo == nullptr) return 1;
            context.LoadScene(0);
        } else {
            context.GetResources().SetAssetRoot(FindAssets(argv[0]));
            const std::string saveDir = options.SaveDir.empty()
                                            ? Engine::Prefs::DefaultFolder("Tovarin", "Nestfall")
                                            : options.SaveDir;
            context.GetPrefs().Open(saveDir);
            Tovarin::Nestfall::Content::RegisterGame(context);
            if (!context.HasScene(options.Scene)) {
                std::fprintf(stderr, "nestfall: there is no scene %d\n", options.Scene);
                return 2;
            }
            context.LoadScene(options.Scene);
            if (bot != nullptr) {
                bot->Watch(context);
                bot->StopAfterGames(options.Games);
                bot->SetLockupFrames(options.LockupFrames);
            }
        }
        const bool untilGames = bot != nullptr && options.Games > 0;
        const long long total =
            options.Frames >= 0 ? options.Frames : ((options.Headless && !untilGames) ? 600 : -1);
#ifdef NF_HAVE_SDL
        // A headless screenshot needs only the last frame drawn.
        auto* sdl = dynamic_cast<Engine::SdlPlatform*>(bot != nullptr ? bot->Inner() : platform.get());
        if (sdl != nullptr && options.Headless && total > 0) sdl->SetHeadlessDrawing(false);
#endif
        long long ran = 0;
        for (; (total < 0 || ran < total) && !platform->QuitRequested(); ++ran) {
#ifdef NF_HAVE_SDL
            if (sdl != nullptr && options.Headless && ran + 1 == total) sdl->SetHeadlessDrawing(true);
#endif
            context.RunFrame();
        }
        Engine::Log::Info("Ran {0} frames", ran);
        if (bot != nullptr) {
            const auto& stats = bot->Stats();
            std::printf(
                "autoplay: %lld games, %lld merges, eggs outside the field: %s, eggs sent back from outside: "
                "%lld, dropper waits ended: %lld, lock-ups: %lld\n",
                stats.games, stats.merges, stats.eggOutside ? "yes" : "no", stats.eggsSentBack,
                stats.dropWaitsEnded, stats.lockups);
            if (stats.eggOutside) exitCode = 3;
            if (stats.lockups > 0) exitCode = 4;
        }
        if (!options.Screenshot.empty() && !platform->SaveScreenshot(options.Screenshot)) exitCode = 1;
    }
    Engine::Log::FlushRepeats();
    return exitCode;
}
