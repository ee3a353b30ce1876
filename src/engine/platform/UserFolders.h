#pragma once
// Where a game keeps the player's own files: a data folder (save, log,
// screenshots) and a config folder (overrides the player writes by hand).
#include <string>

namespace Engine {

struct UserFolders {
    /// Save, log and screenshots. Empty when no home folder is known.
    std::string Data;
    /// Files the player edits: key bindings, pad mappings. Empty when unknown.
    std::string Config;
};

/// The XDG base directory rule: $XDG_DATA_HOME/<org>/<app> (else
/// $HOME/.local/share/<org>/<app>) and $XDG_CONFIG_HOME/<org>/<app> (else
/// $HOME/.config/<org>/<app>). Relative XDG values are ignored, as the rule says;
/// an empty org is left out. Nothing is created.
UserFolders XdgUserFolders(const std::string& org, const std::string& app);

}  // namespace Engine
