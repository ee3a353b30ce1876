#pragma once
// What the browser build asks of its page: the save's lock between tabs, copying
// the save folder to IndexedDB, downloads, the end of the game, and the frame loop
// on the browser's animation frame. Only the web build (emscripten) has this module;
// the page's side is web/pre.js.
#include <functional>
#include <string>

namespace Engine::Web {

/// The folder SDL names for saves on the web; the page keeps it on IndexedDB.
constexpr const char* kSaveRoot = "/libsdl";

/// Whether this tab holds the save's lock. The page asks for it before the program
/// starts; a second tab of the game gets false and must not write.
bool HoldsSaveLock();
/// Copies the save folder to IndexedDB. A copy asked for while one is still
/// running follows it, so the last commit always reaches the store.
void PersistSaves();
/// Hands the file to the player as a download named `name`, then removes it.
void OfferDownload(const std::string& path, const std::string& name);
/// Tells the page the game has ended, for a closing note in place of the canvas.
void ShowEnded();

/// Runs `frame` from every animation frame of the browser until it returns false,
/// then stops the loop and calls `ended`. Never returns: the caller's stack stays
/// as it is for the loop's lifetime (nothing on it is destroyed).
[[noreturn]] void RunMainLoop(std::function<bool()> frame, std::function<void()> ended);

}  // namespace Engine::Web
