// The engine samples: a physics box (--demo) and an interface demo (--demo ui),
// their own program beside the game.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "UiDemo.h"
#include "engine/backends/launch/Launch.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Context.h"

namespace {

struct Options {
    bool Headless = false;
    bool UiDemo = false;
    bool Windowed = false;
    long long Frames = -1;  // -1: until quit (600 headless)
    std::string Screenshot;
};

void PrintHelp() {
    std::puts(
        "usage: nestfall_samples [options]\n"
        "  --demo            the engine demo: balls dropping into a box (the default)\n"
        "  --demo ui         the interface demo: animation, particles, buttons, slider, list\n"
        "  --headless        run without a window or sound device\n"
        "  --frames N        stop after N frames\n"
        "  --windowed        stay in a window\n"
        "  --screenshot FILE write the last frame as PNG\n"
        "  --help            show this text");
}

// 0 to go on, -1 to stop with success, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
    // Index 0 holds the program's own path, so the options begin at 1. Options are taken in turn,
    // and the first bad one ends the parse.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option whose value is missing falls through to the unknown-option branch, so a
        // trailing "--frames" ends with code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return -1;
        } else if (arg == "--headless") {
            o.Headless = true;
        } else if (arg == "--demo") {
            // The next word is consumed only when it is exactly "ui". In "--demo --headless" the
            // second word stays for the next pass.
            if (hasValue && std::string(argv[i + 1]) == "ui") {
                o.UiDemo = true;
                ++i;
            }
        } else if (arg == "--windowed") {
            o.Windowed = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const char* text = argv[++i];
            o.Frames = std::strtoll(text, &end, 10);
            // Refuses text with no leading number, trailing characters as in "12x", and negatives.
            // 0 passes, while -1 cannot be typed to ask for an endless run.
            if (end == text || *end != '\0' || o.Frames < 0) {
                std::fprintf(stderr, "nestfall_samples: --frames wants a number, not %s\n", text);
                return 2;
            }
        } else if (arg == "--screenshot" && hasValue) {
            o.Screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "nestfall_samples: unknown option %s (try --help)\n", arg.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Help comes back as -1 and becomes exit code 0; a bad option keeps its 2.
    if (const int code = Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;
    Engine::LaunchOptions launch;
    launch.Headless = options.Headless;
    launch.Windowed = options.Windowed;
    launch.Screenshot = !options.Screenshot.empty();
    launch.Program = "nestfall_samples";
    std::unique_ptr<Engine::Platform> platform = Engine::MakePlatform(launch);
    if (platform == nullptr) return 1;

    int exitCode = 0;
    {
        // The context borrows the platform, so this block destroys it, on the early returns too,
        // while the platform still exists.
        Engine::Context context(*platform);
        Engine::Rendering(context);
        // Declared after the context, so it is destroyed before it. It stays null for the
        // interface demo.
        std::unique_ptr<Tovarin::Nestfall::DemoAssets> demo;
        if (options.UiDemo) {
            // The asset folder must be set first, because InstallUiDemo fails when the pictures
            // are not there.
            context.GetResources().SetAssetRoot(Engine::FindAssets(argv[0]));
            if (!Tovarin::Nestfall::InstallUiDemo(context)) return 1;
        } else {
            demo = Tovarin::Nestfall::InstallDemo(context);
            if (demo == nullptr) return 1;
        }
        context.LoadScene(0);
        // "--frames 0" counts as given and yields 0, not the default. Without the option, a
        // headless run gets 600 and a windowed one -1.
        const long long total = options.Frames >= 0 ? options.Frames : (options.Headless ? 600 : -1);
        const long long ran = Engine::RunFrames(context, *platform, total, options.Headless);
        Engine::Log::Info("Ran {0} frames", ran);
        // A screenshot that cannot be saved turns a finished run into exit code 1.
        if (!options.Screenshot.empty() && !platform->SaveScreenshot(options.Screenshot)) exitCode = 1;
    }
    return exitCode;
}
