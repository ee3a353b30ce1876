#pragma once
// The player's own files: the data folder (save, log, screenshots) and the config
// folder (bindings.json, gamecontrollerdb.txt), as the back end names them.
#include <string>

namespace Engine {
class Platform;
}

namespace Tovarin::Nestfall {

struct PlayerFiles {
    std::string DataFolder;
    std::string ConfigFolder;
};

/// Finds the folders (`saveDir`, when given, replaces the data folder), creates
/// the data folder and starts this run's log file there, keeping the logs of
/// the two runs before. A data folder that cannot be made or used is warned about
/// and left empty: the run keeps nothing.
PlayerFiles SetUpPlayerFiles(Engine::Platform& platform, const std::string& saveDir);

/// Reads one of the player's optional files (bindings, pad mappings) whole. False
/// when there is none; one that is there but cannot be read (a folder, a FIFO, no
/// permission, a loop) also gives false, after a warning naming the path.
bool ReadPlayerFile(const std::string& path, std::string& text);

/// Writes the last frame to screenshots/ in the data folder under a time-stamped
/// name and logs where. Returns the file's path, or empty on failure.
std::string TakeScreenshot(Engine::Platform& platform, const std::string& dataFolder);

}  // namespace Tovarin::Nestfall
