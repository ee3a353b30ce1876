// Nestfall: command line, back end, loop.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "FrameStats.h"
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
    bool headless = false;
    bool autoplay = false;
    bool windowed = false;
    bool stats = false;
    int scene = Tovarin::Nestfall::Content::kTitleScene;  // the game starts at its title
    long long frames = -1;  // -1: until quit (600 headless)
    long long seed = -1;
    long long games = 0;
    std::string saveDir;
    std::string screenshot;
};

void PrintHelp() {
    std::puts(
        "usage: nestfall [options]\n"
        "  --scene N         start in scene N (0 title, 1 loading, 2 game, 4 credits; default 0)\n"
        "  --headless        run without a window or sound device\n"
        "  --autoplay        a simple bot plays: skips the intro, aims, drops, retries\n"
        "  --frames N        stop after N frames\n"
        "  --games N         with --autoplay: stop after N games\n"
        "  --seed N          seed the random generator (the same seed plays the same game)\n"
        "  --save-dir DIR    keep the saved progress in DIR instead of the user's data folder\n"
        "  --windowed        stay in a window (F11 or Alt+Enter still switch to full screen)\n"
        "  --screenshot FILE write the last frame as PNG\n"
        "  --stats           print frame rate, frame time split and drawing figures every few seconds\n"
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
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--windowed") {
            o.windowed = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if ((arg == "--frames" || arg == "--seed" || arg == "--scene" || arg == "--games") &&
                   hasValue) {
            if (!ReadNumber(argv[++i], n)) {
                std::fprintf(stderr, "nestfall: %s wants a number, not %s\n", arg.c_str(), argv[i]);
                return 2;
            }
            if (arg == "--frames") o.frames = n;
            if (arg == "--seed") o.seed = n;
            if (arg == "--scene") o.scene = static_cast<int>(n);
            if (arg == "--games") o.games = n;
        } else if (arg == "--save-dir" && hasValue) {
            o.saveDir = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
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
    launch.headless = options.headless;
    launch.windowed = options.windowed;
    // --stats counts what every frame draws, so headless it draws them all.
    launch.screenshot = !options.screenshot.empty() || options.stats;
    std::unique_ptr<Engine::Platform> platform = Engine::MakePlatform(launch);
    if (platform == nullptr) return 1;
    Tovarin::Nestfall::AutoplayPlatform* bot = nullptr;
    if (options.autoplay) {
        auto wrapped = std::make_unique<Tovarin::Nestfall::AutoplayPlatform>(std::move(platform));
        bot = wrapped.get();
        platform = std::move(wrapped);
    }
    if (options.seed >= 0) Engine::Random::InitState(static_cast<std::uint32_t>(options.seed));

    int exitCode = 0;
    {
        Engine::Context context(*platform);
        Engine::Rendering(context);
        {
            context.GetResources().SetAssetRoot(Engine::FindAssets(argv[0]));
            const std::string saveDir = options.saveDir.empty()
                                            ? Engine::Prefs::DefaultFolder("Tovarin", "Nestfall")
                                            : options.saveDir;
            context.GetPrefs().Open(saveDir);
            Tovarin::Nestfall::Content::RegisterGame(context);
            if (!context.HasScene(options.scene)) {
                std::fprintf(stderr, "nestfall: there is no scene %d\n", options.scene);
                return 2;
            }
            context.LoadScene(options.scene);
            if (bot != nullptr) {
                bot->Watch(context);
                bot->StopAfterGames(static_cast<int>(options.games));
            }
        }
        const bool untilGames = bot != nullptr && options.games > 0;
        const long long total =
            options.frames >= 0 ? options.frames : ((options.headless && !untilGames) ? 600 : -1);
        std::unique_ptr<Tovarin::Nestfall::FrameStats> stats;
        if (options.stats) stats = std::make_unique<Tovarin::Nestfall::FrameStats>(context);
        const long long ran = Engine::RunFrames(context, bot != nullptr ? *bot->Inner() : *platform, total,
                                                // (drawing every frame for --stats)
                                                options.headless && !options.stats, [&] {
                                                    if (stats != nullptr) stats->EndFrame();
                                                });
        if (stats != nullptr) stats->Print(true);
        Engine::Log::Info("Ran {0} frames", ran);
        if (bot != nullptr) {
            const auto& stats = bot->Stats();
            std::printf("autoplay: %d games, %d merges, eggs outside the field: %s\n", stats.games,
                        stats.merges, stats.eggOutside ? "yes" : "no");
            if (stats.eggOutside) exitCode = 3;
        }
        if (!options.screenshot.empty() && !platform->SaveScreenshot(options.screenshot)) exitCode = 1;
    }
    return exitCode;
}
