#pragma once
// The player's own files: the data folder (save, screenshots), the config folder
// (bindings.json, gamecontrollerdb.txt) and the state folder (logs, the window's
// place), as the back end names them.
#include <string>

#include "engine/platform/UserFolders.h"

namespace Engine {
class Platform;
}

namespace Tovarin::Nestfall {

struct PlayerFiles {
    std::string DataFolder;
    std::string ConfigFolder;
    std::string StateFolder;
    std::string LogFile;  // empty when no log file is kept
};

/// Takes the folders (`saveDir`, when given, replaces the data and state folders),
/// creates the data and state folders and starts this run's log file in the
/// state folder, keeping the logs of the two runs before. Logs that an earlier
/// version kept in the data folder are moved to the state folder first. A data
/// folder that cannot be made or used is warned about and left empty: the run
/// keeps nothing.
PlayerFiles SetUpPlayerFiles(const Engine::UserFolders& folders, const std::string& saveDir);

/// Reads one of the player's optional files (bindings, pad mappings) whole. False
/// when there is none; one that is there but cannot be read (a folder, a FIFO, no
/// permission, a loop) also gives false, after a warning naming the path.
bool ReadPlayerFile(const std::string& path, std::string& text);

/// Writes the last frame to screenshots/ in the data folder under a time-stamped
/// name and logs where. Returns the file's path, or empty on failure.
std::string TakeScreenshot(Engine::Platform& platform, const std::string& dataFolder);

}  // namespace Tovarin::Nestfall
