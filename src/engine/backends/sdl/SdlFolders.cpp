// The SDL back end's user folders, pad mapping files and the player's languages.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/base/Log.h"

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

// Missing counts as empty.
bool IsEmptyFolder(const std::string& folder) {
    std::error_code ec;
    return !fs::exists(folder, ec) || fs::is_empty(folder, ec);
}

}  // namespace

UserFolders SdlPlatform::Folders(const std::string& org, const std::string& app) {
    return FindFolders(org, app);
}

UserFolders SdlPlatform::FindFolders(const std::string& org, const std::string& app) {
    const UserFolders xdg = XdgUserFolders(org, app);
    UserFolders folders;
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    // SDL takes an empty or relative XDG_DATA_HOME as it stands and would make the
    // save folder wherever the game was started from; the XDG rule ignores such values.
    const char* xdgData = std::getenv("XDG_DATA_HOME");
    const bool sdlMisreads = xdgData != nullptr && xdgData[0] != '/';
#else
    const bool sdlMisreads = false;
#endif
    if (!sdlMisreads) folders.Data = SdlPrefPath(org, app);
    if (folders.Data.empty()) {
        if (!sdlMisreads && !xdg.Data.empty()) {
            Log::Warning("No data folder from SDL ({0}); using {1}", SDL_GetError(), xdg.Data);
        }
        folders.Data = xdg.Data;
    }
    if (folders.Data != xdg.Data && !xdg.Data.empty() && !IsEmptyFolder(xdg.Data) &&
        IsEmptyFolder(folders.Data)) {
        // Files kept by an earlier version, before the folder came from SDL.
        Log::Info("Keeping the player's files in {0}", xdg.Data);
        folders.Data = xdg.Data;
    }
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    folders.Config = xdg.Config;
    folders.State = xdg.State;
#else
    folders.Config = folders.Data;
    folders.State = folders.Data;
#endif
    return folders;
}

std::vector<std::string> SdlPlatform::PreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return languages;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        languages.push_back(std::string(l->language) +
                            (l->country != nullptr ? std::string("_") + l->country : ""));
    }
    SDL_free(locales);
    return languages;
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
