// Nestfall: command line, back end, loop.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "content/Content.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/headless/RecordingAudioDevice.h"
#include "engine/backends/launch/Launch.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Context.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    bool Headless = false;
    bool Autoplay = false;
    bool Windowed = false;
    int Scene = Tovarin::Nestfall::Content::kGameScene;
    long long Frames = -1;  // -1: until quit (600 headless)
    long long Seed = -1;
    long long Games = 0;
    std::string SaveDir;
    std::string Screenshot;
};

void PrintHelp() {
    std::puts(
        "usage: nestfall [options]\n"
        "  --scene N         start in scene N (0 title, 1 loading, 2 game; default 2)\n"
        "  --headless        run without a window or sound device\n"
        "  --autoplay        a simple bot plays: skips the intro, aims, drops, retries\n"
        "  --frames N        stop after N frames\n"
        "  --games N         with --autoplay: stop after N games\n"
        "  --seed N          seed the random generator (the same seed plays the same game)\n"
        "  --save-dir DIR    keep the saved progress in DIR instead of the user's data folder\n"
        "  --windowed        stay in a window (F11 or Alt+Enter still switch to full screen)\n"
        "  --screenshot FILE write the last frame as PNG\n"
        "  --help            show this text");
}

bool ReadNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && out >= 0;
}

// 0 to go on, -1 to stop with success, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return -1;
        } else if (arg == "--headless") {
            o.Headless = true;
        } else if (arg == "--autoplay") {
            o.Autoplay = true;
        } else if (arg == "--windowed") {
            o.Windowed = true;
        } else if ((arg == "--frames" || arg == "--seed" || arg == "--scene" || arg == "--games") &&
                   hasValue) {
            if (!ReadNumber(argv[++i], n)) {
                std::fprintf(stderr, "nestfall: %s wants a number, not %s\n", arg.c_str(), argv[i]);
                return 2;
            }
            if (arg == "--frames") o.Frames = n;
            if (arg == "--seed") o.Seed = n;
            if (arg == "--scene") o.Scene = static_cast<int>(n);
            if (arg == "--games") o.Games = n;
        } else if (arg == "--save-dir" && hasValue) {
            o.SaveDir = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            o.Screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "nestfall: unknown option %s (try --help)\n", arg.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int code = Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;
    Engine::LaunchOptions launch;
    launch.Headless = options.Headless;
    launch.Windowed = options.Windowed;
    launch.Screenshot = !options.Screenshot.empty();
    std::unique_ptr<Engine::Platform> platform = Engine::MakePlatform(launch);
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
        Engine::Rendering(context);
        {
            context.GetResources().SetAssetRoot(Engine::FindAssets(argv[0]));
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
                bot->StopAfterGames(static_cast<int>(options.Games));
            }
        }
        const bool untilGames = bot != nullptr && options.Games > 0;
        const long long total =
            options.Frames >= 0 ? options.Frames : ((options.Headless && !untilGames) ? 600 : -1);
        const long long ran =
            Engine::RunFrames(context, bot != nullptr ? *bot->Inner() : *platform, total, options.Headless);
        Engine::Log::Info("Ran {0} frames", ran);
        if (bot != nullptr) {
            const auto& stats = bot->Stats();
            std::printf("autoplay: %d games, %d merges, eggs outside the field: %s\n", stats.Games,
                        stats.Merges, stats.EggOutside ? "yes" : "no");
            if (stats.EggOutside) exitCode = 3;
        }
        if (!options.Screenshot.empty() && !platform->SaveScreenshot(options.Screenshot)) exitCode = 1;
    }
    return exitCode;
}
