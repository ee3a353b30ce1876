// Nestfall: command line, back end, loop.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "Autoplay.h"
#include "CommandLine.h"
#include "FrameStats.h"
#include "GameWatch.h"
#include "Language.h"
#include "PlayerFiles.h"
#include "ReadySignal.h"
#include "Replay.h"
#include "content/Content.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/headless/RecordingAudioDevice.h"
#include "engine/backends/launch/Launch.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Context.h"
#if defined(__EMSCRIPTEN__)
#include "web/WebApp.h"
#endif

namespace {

namespace fs = std::filesystem;
using Tovarin::Nestfall::Options;

// Both names go to FindUserFolders, and SetUpPlayerFiles works out the save, config, state and log
// paths from its answer. Changing either can move where existing players' files are looked for.
constexpr const char* kOrg = "Tovarin";
constexpr const char* kApp = "Nestfall";

// Says whether the replay reached the recorded results; the exit code for it.
int CheckReplay(const Tovarin::Nestfall::ReplayPlatform& replay, const Tovarin::Nestfall::GameWatch& watch) {
    using namespace Tovarin::Nestfall;
    // The stop is checked first because a replay cut short has finished fewer games, and a
    // comparison would call that a difference. The exit code follows the shell's convention:
    // SIGINT (2) gives 130, SIGTERM (15) gives 143.
    if (const int signal = StopSignal(); signal != 0) {
        std::printf("replay: stopped by signal %d after %lld of %lld frames; nothing was compared\n", signal,
                    replay.FramesPlayed(), replay.FrameCount());
        return 128 + signal;
    }
    // An unchecked replay counts as a success. Going on would set an empty recorded list against
    // the games the replay did finish.
    if (replay.Format() < 2) {
        std::printf("replay: the recording (format %d) holds no results; the scores were not checked\n",
                    replay.Format());
        return 0;
    }
    // An empty string means a match, so the text doubles as the verdict and the message. Exit code
    // 5 is used for this alone, which lets a script tell a differing replay from a failed start.
    const std::string difference = CompareResults(replay.Results(), watch.Results(), replay.FramesPlayed());
    if (!difference.empty()) {
        std::printf("replay: DIFFERS from the recording: %s\n", difference.c_str());
        return 5;
    }
    std::printf("replay: matches the recording: %zu games, the same scores, egg counts and end frames\n",
                replay.Results().size());
    return 0;
}

}  // namespace

// Builds the platform as a chain of wrappers, devices innermost, then replay, then bot, then
// recorder, and runs the game on the outermost. The order matters: the recorder must see the input
// the game sees, whether it came from devices, a replay or the bot. Exit codes: 1 for a failed
// start or write, 2 for a request that can't be met, 3 for an egg outside the field, 4 for a
// lock-up, 5 for a differing replay, 128 plus the signal for a stopped one.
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
    // Warnings don't end the run, and they are printed ahead of the version check, so --version
    // shows them too.
    for (const std::string& warning : parsed.Warnings)
        std::fprintf(stderr, "%s\n", warning.c_str());
    if (options.Version) {
        std::printf("nestfall %s\n", NF_VERSION);
        return 0;
    }
    using namespace Tovarin::Nestfall;
#if defined(__EMSCRIPTEN__)
    // A page's log is the browser's console, out of the player's sight.
    constexpr Engine::LogLevel kConsoleLevel = Engine::LogLevel::Info;
#else
    // Information lines go to the log file; the console gets what needs a look.
    constexpr Engine::LogLevel kConsoleLevel = Engine::LogLevel::Warning;
#endif
    Engine::Log::SetConsoleLevel(options.Verbose ? Engine::LogLevel::Debug : kConsoleLevel);
    // The log opens before the platform, so that what the platform finds is in it.
    Engine::Log::KeepEarlyLines();
    Engine::Log::Info("Nestfall {0}", NF_VERSION);
    // Any of the resulting folders may be empty, so code below tests for that before joining a
    // file name to one.
    const PlayerFiles files = SetUpPlayerFiles(Engine::FindUserFolders(kOrg, kApp), options.SaveDir);
    Engine::Log::Info("Save folder: {0}", files.DataFolder.empty() ? "(none)" : files.DataFolder);
    Engine::Log::Info("Config folder: {0}", files.ConfigFolder.empty() ? "(none)" : files.ConfigFolder);
    Engine::Log::Info("Log file: {0}", files.LogFile.empty() ? "(none)" : files.LogFile);
    // Without its data the game could only show empty screens, and wait for ever
    // at the first that waits on a picture or a sound: it says where it looked.
    const std::string assetRoot = Engine::FindAssets(argv[0]);
    // With the error code overload, a path that can't be examined yields false instead of
    // throwing, so it ends in the same message as a missing folder.
    if (std::error_code ec; !fs::is_directory(fs::path(assetRoot) / "data", ec)) {
        Engine::Log::Error("Game data not found: {0} has no data folder", assetRoot);
        std::fprintf(stderr,
                     "nestfall: the game's data is not in %s (it has no data folder); reinstall the game, or "
                     "set NF_ASSET_DIR to the folder that holds it\n",
                     assetRoot.c_str());
        return 1;
    }
    Engine::LaunchOptions launch;
    launch.Headless = options.Headless;
    launch.Windowed = options.Windowed;
    // Every scene of the game asks for full screen; opening so spares a window
    // that jumps to full screen a moment later.
    launch.FullScreen = true;
    launch.AppId = "com.tovarin.Nestfall";  // the desktop entry's name
    if (!files.StateFolder.empty())
        launch.WindowPlaceFile = (fs::path(files.StateFolder) / "window.json").string();
    // --stats counts what every frame draws, so headless it draws them all.
    launch.Screenshot = !options.Screenshot.empty() || options.Stats;
    std::unique_ptr<Engine::Platform> platform = Engine::MakePlatform(launch);
    if (platform == nullptr) return 1;
    // The wrappers below take over the unique_ptr, so this plain pointer keeps the innermost
    // platform within reach. The frame loop gets it beside the context, which knows just the
    // outermost.
    Engine::Platform* devices = platform.get();
    ReplayPlatform* replay = nullptr;
    if (!options.Replay.empty()) {
        std::string error;
        // Create takes the platform by value, so after a failure there is none left to carry on
        // with and the run has to end.
        auto wrapped = ReplayPlatform::Create(std::move(platform), options.Replay, NF_VERSION, &error);
        if (wrapped == nullptr) {
            std::fprintf(stderr, "nestfall: %s\n", error.c_str());
            return 1;
        }
        replay = wrapped.get();
        // Stopped from outside, a replay still ends at a frame and tidies its folder away.
        StopOnTerminationSignals();
        // The recording's seed and scene replace those from the command line. This must come
        // before the generator is seeded and the scene loaded.
        options.Seed = replay->Start().Seed;
        options.Scene = replay->Start().Scene;
        platform = std::move(wrapped);
    }
    AutoplayPlatform* bot = nullptr;
    if (options.Autoplay) {
        auto wrapped = std::make_unique<AutoplayPlatform>(std::move(platform));
        bot = wrapped.get();
        platform = std::move(wrapped);
    }
    RecordingPlatform* recorder = nullptr;
    if (!options.Record.empty()) {
        std::string error;
        auto wrapped = RecordingPlatform::Create(std::move(platform), options.Record, NF_VERSION, &error);
        if (wrapped == nullptr) {
            std::fprintf(stderr, "nestfall: %s\n", error.c_str());
            return 1;
        }
        recorder = wrapped.get();
        // A recorded run needs a known seed to be played again.
        if (options.Seed < 0) options.Seed = std::random_device{}();
        platform = std::move(wrapped);
    }
    // A negative seed means none was asked for, and the generator is then left as it is. The
    // recorder is later given the same 32-bit cast, so the file holds the very value used here.
    if (options.Seed >= 0) Engine::Random::InitState(static_cast<std::uint32_t>(options.Seed));
    // The text read is not used; the read only proves the file can be opened before its path is
    // handed on. Without the empty-folder test the path would be relative and point into the
    // working directory.
    if (std::string text;
        !files.ConfigFolder.empty() &&
        ReadPlayerFile((fs::path(files.ConfigFolder) / "gamecontrollerdb.txt").string(), text)) {
        platform->AddControllerMappings((fs::path(files.ConfigFolder) / "gamecontrollerdb.txt").string());
    }
    UseLanguage(LanguageCandidates(options.Language, ConfiguredLanguage(files.ConfigFolder),
                                   Engine::PreferredLanguages()),
                assetRoot);
    // Declared outside the block that holds the context, so the context and its prefs are gone
    // before the temporary folder is removed.
    std::unique_ptr<ReplaySaveFolder> replaySave;
    std::unique_ptr<GameWatch> replayWatch;
    // A recording keeps each game's result, so its replay can prove the scores.
    std::unique_ptr<GameWatch> recordWatch;
    // Made exactly when there is a recorder; the call to Finish relies on this and uses it without
    // a check.
    if (recorder != nullptr) recordWatch = std::make_unique<GameWatch>("");

    int exitCode = 0;
    {
        Engine::Context context(*platform);
        Engine::Rendering(context);
        {
            context.GetResources().SetAssetRoot(assetRoot);
            Engine::Prefs& prefs = context.GetPrefs();
            if (replay != nullptr) {
                // A replay starts from the recorded save and never touches the player's.
                if (options.SaveDir.empty()) replaySave = std::make_unique<ReplaySaveFolder>();
                // Empty only when the temporary folder could not be made, since replaySave is null
                // just when --save-dir was given.
                const std::string folder = replaySave != nullptr ? replaySave->Path() : options.SaveDir;
                if (folder.empty()) {
                    prefs.OpenInMemory();
                } else {
                    prefs.Open(folder);
                }
                // This must stand between opening and RestoreSave, which empties the prefs: after
                // that, an existing save could no longer be noticed.
                if (!prefs.Entries().empty()) {
                    std::fprintf(stderr,
                                 "nestfall: %s already holds a save, which a replay would overwrite; give an "
                                 "empty folder, or no --save-dir to play in a temporary one\n",
                                 options.SaveDir.c_str());
                    return 2;
                }
                // Done before the game is registered and the scene loaded, so whatever they read
                // from the prefs is the recorded save.
                RestoreSave(prefs, replay->Start());
                Engine::Log::Info("Replaying {0}", options.Replay);
                replayWatch = std::make_unique<GameWatch>("replay");
            } else {
#if defined(__EMSCRIPTEN__)
                OpenWebPrefs(prefs, files.DataFolder);
#else
                prefs.Open(files.DataFolder);
#endif
            }
            Content::RegisterGame(context, files.ConfigFolder);
            // The scene number may come from a replay file as well as the command line, so both
            // are checked here.
            if (!context.HasScene(options.Scene)) {
                std::fprintf(stderr, "nestfall: there is no scene %d\n", options.Scene);
                return 2;
            }
            if (recorder != nullptr) {
                Engine::Log::Info("Recording to {0}", options.Record);
                // The prefs are copied out before LoadScene, so anything the first scene writes is
                // not mistaken for part of the start. When a replay is being recorded, they are
                // the restored ones.
                recorder->Start({static_cast<std::uint32_t>(options.Seed), options.Scene, prefs.Entries()});
            }
            context.LoadScene(options.Scene);
            if (bot != nullptr) {
                bot->Watch(context);
                bot->StopAfterGames(options.Games);
                bot->SetLockupFrames(options.LockupFrames);
                // Any value other than "keys" or "pad" falls to the joystick.
                bot->SetControl(options.AutoplayWith == "keys"  ? AutoplayControl::Keys
                                : options.AutoplayWith == "pad" ? AutoplayControl::Pad
                                                                : AutoplayControl::Joystick);
            }
        }
        // These runs end by themselves, at the bot's game count or the recording's last frame, so
        // they need no frame limit.
        const bool untilGames = (bot != nullptr && options.Games > 0) || replay != nullptr;
        // A count given on the command line wins, even 0. Otherwise a headless run with nothing to
        // end it gets 600 frames, and the rest get -1, no limit: a headless replay plays to its
        // end.
        const long long total =
            options.Frames >= 0 ? options.Frames : ((options.Headless && !untilGames) ? 600 : -1);
        std::unique_ptr<Tovarin::Nestfall::FrameStats> frameStats;
        if (options.Stats) frameStats = std::make_unique<Tovarin::Nestfall::FrameStats>(context);
        std::unique_ptr<ReadySignal> ready;
        if (!options.ReadyFile.empty()) ready = std::make_unique<ReadySignal>(context, options.ReadyFile);
        // --stats draws every frame, so its figures are real headless too.
        const long long ran = Engine::RunFrames(
            context, *devices, total, options.Headless && !options.Stats,
            [&] {
                // The previous frame's input is still there to read.
                if (context.GetInput().GetKeyDown(Engine::Key::F12)) {
#if defined(__EMSCRIPTEN__)
                    OfferWebScreenshot(*platform);
#else
                    TakeScreenshot(*platform, files.DataFolder);
#endif
                }
                // Both watches observe at the same point of the frame, so a game's end frame is
                // counted alike when recorded and when replayed.
                if (replayWatch != nullptr) replayWatch->Observe(context);
                if (recordWatch != nullptr) recordWatch->Observe(context);
            },
            [&] {
                if (frameStats != nullptr) frameStats->EndFrame();
                if (ready != nullptr) ready->AfterFrame();
            });
        if (frameStats != nullptr) frameStats->Print(true);
        Engine::Log::Info("Ran {0} frames", ran);
        if (replayWatch != nullptr) {
            std::printf("replay: %d games, %d merges, %lld frames\n", replayWatch->Games(),
                        replayWatch->Merges(), ran);
            exitCode = CheckReplay(*replay, *replayWatch);
        }
        // A recording that could not be written replaces the replay's verdict: a 5 set above
        // becomes 1.
        if (recorder != nullptr) {
            std::string error;
            if (!recorder->Finish(recordWatch->Results(), &error)) {
                std::fprintf(stderr, "nestfall: %s\n", error.c_str());
                exitCode = 1;
            }
        }
        if (bot != nullptr) {
            const auto& stats = bot->Stats();
            std::printf(
                "autoplay: %lld games, %lld merges, eggs outside the field: %s, eggs sent back from outside: "
                "%lld, dropper waits ended: %lld, lock-ups: %lld\n",
                stats.Games, stats.Merges, stats.EggOutside ? "yes" : "no", stats.EggsSentBack,
                stats.DropWaitsEnded, stats.Lockups);
            // Later checks overwrite earlier codes, so a run with both an egg outside and a
            // lock-up exits with 4.
            if (stats.EggOutside) exitCode = 3;
            if (stats.Lockups > 0) exitCode = 4;
        }
        // Taken while the context is still alive, after the last frame. A failure here has the
        // last word on the exit code.
        if (!options.Screenshot.empty() && !platform->SaveScreenshot(options.Screenshot)) exitCode = 1;
    }
    // Placed after the block, so lines logged while the context shuts down come before the flush.
    Engine::Log::FlushRepeats();
    return exitCode;
}
