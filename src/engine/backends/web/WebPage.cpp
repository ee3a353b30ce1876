#include "engine/backends/web/WebPage.h"

#include <emscripten.h>

#include <utility>

#include "engine/base/Log.h"

// EM_ASM names its arguments $0, $1 ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace Engine::Web {
namespace {

struct Loop {
    std::function<bool()> Frame;
    std::function<void()> Ended;
};

void Step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->Frame()) return;
    emscripten_cancel_main_loop();
    if (loop->Ended) loop->Ended();
}

}  // namespace

// The page's side of each call is in web/pre.js; clang-format would rewrite the
// JavaScript, so it stays out of these one-line blocks.
// clang-format off
bool HoldsSaveLock() { return EM_ASM_INT({ return Module['nfHoldsSaveLock'](); }) != 0; }

void PersistSaves() { EM_ASM({ Module['nfPersistSaves'](); }); }

void OfferDownload(const std::string& path, const std::string& name) {
    EM_ASM({ Module['nfOfferDownload'](UTF8ToString($0), UTF8ToString($1)); }, path.c_str(), name.c_str());
    Log::Info("Screenshot offered as the download {0}", name);
}

void ShowEnded() { EM_ASM({ if (Module['nfEnded']) Module['nfEnded'](); }); }
// clang-format on

void RunMainLoop(std::function<bool()> frame, std::function<void()> ended) {
    // Lives as long as the page: the loop may run until the tab closes.
    auto* loop = new Loop{std::move(frame), std::move(ended)};
    // 0 frames a second: the browser's animation frame, at the display's own rate.
    emscripten_set_main_loop_arg(Step, loop, 0, 1);
    __builtin_unreachable();
}

}  // namespace Engine::Web
