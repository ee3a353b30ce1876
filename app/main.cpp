// Nestfall: command line, back end, loop.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#ifdef NF_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.h"
#endif

namespace {

struct Options {
    bool headless = false;
    bool demo = false;
    long long frames = -1;  // -1: until quit (600 headless)
    std::string screenshot;
};

void PrintHelp() {
    std::puts(
        "usage: nestfall [options]\n"
        "  --demo            the engine demo: balls dropping into a box\n"
        "  --headless        run without a window or sound device\n"
        "  --frames N        stop after N frames\n"
        "  --screenshot FILE write the last frame as PNG\n"
        "  --help            show this text");
}

// 0 to go on, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return -1;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            o.frames = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || o.frames < 0) {
                std::fprintf(stderr, "nestfall: --frames wants a count, not %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "nestfall: unknown option %s (try --help)\n", arg.c_str());
            return 2;
        }
    }
    return 0;
}

std::unique_ptr<Engine::Platform> MakePlatform(const Options& o) {
#ifdef NF_HAVE_SDL
    Engine::SdlPlatformOptions sdl;
    sdl.headless = o.headless;
    sdl.openAudio = !o.headless;
    std::string error;
    if (auto platform = Engine::SdlPlatform::Create(sdl, &error))
        return platform;
    if (!o.headless && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "nestfall: no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\nRun with --headless to play without a window.\n");
    } else {
        std::fprintf(stderr, "nestfall: %s\nRun with --headless to play without a window.\n",
                     error.c_str());
    }
    return nullptr;
#else
    if (!o.headless) {
        std::fprintf(stderr, "nestfall: built without SDL, so only --headless runs\n");
        return nullptr;
    }
    return std::make_unique<Engine::HeadlessPlatform>();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int code = Parse(argc, argv, options); code != 0)
        return code < 0 ? 0 : code;
    std::unique_ptr<Engine::Platform> platform = MakePlatform(options);
    if (platform == nullptr)
        return 1;

    int exitCode = 0;
    {
        Engine::Context context(*platform);
        std::unique_ptr<Tovarin::Nestfall::DemoAssets> demo;
        if (options.demo) {
            demo = Tovarin::Nestfall::InstallDemo(context);
            if (demo == nullptr)
                return 1;
        } else {
            context.RegisterScene(0, "Empty", [](Engine::Context&) {});
        }
        context.LoadScene(0);
        const long long total =
            options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
        long long ran = 0;
        for (; (total < 0 || ran < total) && !platform->QuitRequested(); ++ran)
            context.RunFrame();
        Engine::Log::Info("Ran {0} frames", ran);
        if (!options.screenshot.empty() && !platform->SaveScreenshot(options.screenshot))
            exitCode = 1;
    }
    return exitCode;
}
