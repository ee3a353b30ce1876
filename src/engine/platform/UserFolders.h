#pragma once
// Where a game keeps the player's own files: a data folder (save, screenshots),
// a config folder (overrides the player writes by hand) and a state folder (logs,
// the window's place: what may be lost without losing progress).
#include <string>

namespace Engine {

struct UserFolders {
    /// Save and screenshots. Empty when no home folder is known.
    std::string Data;
    /// Files the player edits: key bindings, pad mappings. Empty when unknown.
    std::string Config;
    /// Logs and the window's last place. Empty when unknown.
    std::string State;
};

/// The XDG base directory rule: $XDG_DATA_HOME/<org>/<app> (else
/// $HOME/.local/share/<org>/<app>), $XDG_CONFIG_HOME/<org>/<app> (else
/// $HOME/.config/<org>/<app>) and $XDG_STATE_HOME/<org>/<app> (else
/// $HOME/.local/state/<org>/<app>). Relative XDG values are ignored, as the rule says;
/// an empty org is left out. Nothing is created.
UserFolders XdgUserFolders(const std::string& org, const std::string& app);

}  // namespace Engine
