#include "web/WebApp.h"

#include <ctime>
#include <string>

#include "engine/backends/web/WebPage.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace Tovarin::Nestfall {

void OpenWebPrefs(Engine::Prefs& prefs, const std::string& folder) {
    prefs.SetWholeFileJournal(true);
    prefs.SetLockedElsewhere(!Engine::Web::HoldsSaveLock());
    prefs.SetAfterCommit([] { Engine::Web::PersistSaves(); });
    prefs.Open(folder);
    // Opening may have made the file or moved a damaged one aside.
    if (prefs.IsPersistent()) Engine::Web::PersistSaves();
}

std::string OfferWebScreenshot(Engine::Platform& platform) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string name = std::string("nestfall_") + stamp + ".png";
    // Outside the save folder, which the page copies to the browser's storage.
    const std::string path = "/tmp/" + name;
    if (!platform.SaveScreenshot(path)) return {};
    Engine::Web::OfferDownload(path, name);
    return name;
}

}  // namespace Tovarin::Nestfall
