#include "engine/backends/web/WebPage.h"

#include <emscripten.h>

#include <cstdio>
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

bool HoldsSaveLock() {
    // Set by the page before main(); a page without the lock API has one tab's worth.
    return EM_ASM_INT({ return Module['nfSaveLock'] == = false ? 0 : 1; }) != 0;
}

void PersistSaves() {
    EM_ASM({
        if (Module['nfPersistSaves']) Module['nfPersistSaves']();
    });
}

void OfferDownload(const std::string& path, const std::string& name) {
    EM_ASM(
        {
            const path = UTF8ToString($0);
            const name = UTF8ToString($1);
            try {
                const data = FS.readFile(path);
                const url = URL.createObjectURL(new Blob([data], {
                    type:
                        'image/png'
                }));
                const a = document.createElement('a');
                a.href = url;
                a.download = name;
                document.body.appendChild(a);
                a.click();
                a.remove();
                setTimeout(
                    function() { URL.revokeObjectURL(url); }, 10000);
                FS.unlink(path);
            } catch (e) {
                console.warn('Screenshot download failed: ' + e);
            }
        },
        path.c_str(), name.c_str());
    Log::Info("Screenshot offered as the download {0}", name);
}

void ShowEnded() {
    EM_ASM({
        if (Module['nfEnded']) Module['nfEnded']();
    });
}

void RunMainLoop(std::function<bool()> frame, std::function<void()> ended) {
    // Lives as long as the page: the loop may run until the tab closes.
    auto* loop = new Loop{std::move(frame), std::move(ended)};
    // 0 frames a second: the browser's animation frame, at the display's own rate.
    emscripten_set_main_loop_arg(Step, loop, 0, 1);
    __builtin_unreachable();
}

}  // namespace Engine::Web
