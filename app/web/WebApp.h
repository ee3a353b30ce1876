#pragma once
// The game's start-up and keys where the browser build differs from the desktop.
#include <string>

namespace Engine {
class Platform;
class Prefs;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// Opens the progress in `folder` (kept on IndexedDB by the page): the whole state
/// in the main file, copied to the browser's storage after each commit, and read
/// only when another tab of the game holds the save.
void OpenWebPrefs(Engine::Prefs& prefs, const std::string& folder);
/// F12: the last frame as a PNG download. Empty when no picture could be made.
std::string OfferWebScreenshot(Engine::Platform& platform);

}  // namespace Tovarin::Nestfall
