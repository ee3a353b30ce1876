// Nestfall: command line, back end, loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

void PrintHelp() {
    std::puts(
        "usage: nestfall [options]\n"
        "  --headless        run without a window or sound device\n"
        "  --frames N        stop after N frames\n"
        "  --help            show this text");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long long frames = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtoll(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "nestfall: unknown option %s (try --help)\n", arg.c_str());
            return 2;
        }
    }
    if (!headless) {
        std::fprintf(stderr, "nestfall: the window back end is not built yet; use --headless\n");
        return 2;
    }
    Engine::HeadlessPlatform platform;
    Engine::Context context(platform);
    context.RegisterScene(0, "Empty", [](Engine::Context&) {});
    context.LoadScene(0);
    const long long total = frames < 0 ? 600 : frames;
    for (long long f = 0; f < total && !platform.QuitRequested(); ++f) context.RunFrame();
    Engine::Log::Info("Ran {0} frames", total);
    return 0;
}
