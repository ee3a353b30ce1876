// Nestfall: command line, back end, loop.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "CommandLine.h"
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
using Tovarin::Nestfall::Options;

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
    Engine::LaunchOptions launch;
    launch.headless = options.Headless;
    launch.windowed = options.Windowed;
    // --stats counts what every frame draws, so headless it draws them all.
    launch.screenshot = !options.Screenshot.empty() || options.Stats;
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
                bot->StopAfterGames(options.Games);
                bot->SetLockupFrames(options.LockupFrames);
            }
        }
        const bool untilGames = bot != nullptr && options.Games > 0;
        const long long total =
            options.Frames >= 0 ? options.Frames : ((options.Headless && !untilGames) ? 600 : -1);
        std::unique_ptr<Tovarin::Nestfall::FrameStats> stats;
        if (options.Stats) stats = std::make_unique<Tovarin::Nestfall::FrameStats>(context);
        const long long ran = Engine::RunFrames(context, bot != nullptr ? *bot->Inner() : *platform, total,
                                                // (drawing every frame for --stats)
                                                options.Headless && !options.Stats, [&] {
                                                    if (stats != nullptr) stats->EndFrame();
                                                });
        if (stats != nullptr) stats->Print(true);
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
