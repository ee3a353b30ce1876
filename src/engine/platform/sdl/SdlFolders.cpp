// The SDL back end's user folders and pad mapping files.
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string SdlPrefPath(const std::string& org, const std::string& app) {
    char* path = SDL_GetPrefPath(org.empty() ? nullptr : org.c_str(), app.c_str());
    if (path == nullptr) return {};
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

UserFolders SdlPlatform::Folders(const std::string& org, const std::string& app) {
    const UserFolders xdg = XdgUserFolders(org, app);
    UserFolders folders;
    folders.Data = SdlPrefPath(org, app);
    // SDL takes a relative XDG_DATA_HOME as it stands, which would put the save
    // wherever the game was started from; the XDG rule ignores such values.
    if (folders.Data.empty() || !fs::path(folders.Data).is_absolute()) {
        if (!folders.Data.empty()) {
            Log::Warning("Data folder {0} is relative; using {1}", folders.Data, xdg.Data);
        } else if (!xdg.Data.empty()) {
            Log::Warning("No data folder from SDL ({0}); using {1}", SDL_GetError(), xdg.Data);
        }
        folders.Data = xdg.Data;
    }
    std::error_code ec;
    if (folders.Data != xdg.Data && !xdg.Data.empty() && fs::exists(fs::path(xdg.Data) / Prefs::FileName, ec) &&
        !fs::exists(fs::path(folders.Data) / Prefs::FileName, ec)) {
        // Progress saved by an earlier version, before the folder came from SDL.
        Log::Info("Keeping the save in {0}", xdg.Data);
        folders.Data = xdg.Data;
    }
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    folders.Config = xdg.Config;
#else
    folders.Config = folders.Data;
#endif
    return folders;
}

int SdlPlatform::AddControllerMappings(const std::string& path) {
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) {
        Log::Warning("Gamepad mappings {0} not read: {1}", path, SDL_GetError());
        return -1;
    }
    Log::Info("Gamepad mappings: {0} from {1}", added, path);
    return added;
}

}  // namespace Engine
