/*
 * Works out the player's three folders as path strings from environment variables, with the home
 * folder as the fallback.
 */
#include "engine/platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// An empty HOME counts as unset; the user's entry in the password database is tried next. Returns
// an empty string when neither gives a folder.
std::string HomeFolder() {
    const char* env = std::getenv("HOME");
    if (env != nullptr && env[0] != '\0') return env;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

std::string XdgFolder(const char* variable, const char* underHome, const std::string& org,
                      const std::string& app) {
    fs::path base;
    const char* xdg = std::getenv(variable);
    // Unset, empty and relative values all take the home branch. With no XDG value, HOME=/home/u,
    // an empty org and app "Game", the data folder is /home/u/.local/share/Game.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        base = fs::path(home) / underHome;
    }
    if (!org.empty()) base /= org;
    if (!app.empty()) base /= app;
    return base.string();
}

}  // namespace

UserFolders XdgUserFolders(const std::string& org, const std::string& app) {
    return {XdgFolder("XDG_DATA_HOME", ".local/share", org, app),
            XdgFolder("XDG_CONFIG_HOME", ".config", org, app),
            XdgFolder("XDG_STATE_HOME", ".local/state", org, app)};
}

}  // namespace Engine
