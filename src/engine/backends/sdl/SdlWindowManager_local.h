#pragma once
// Whether a window manager is there to honour a full-screen request. Without one
// (a kiosk, a bare X server) SDL's request leaves the window where it was while
// SDL believes it fills the screen, and the picture comes out cropped. And the
// frame it draws around the window, which a window must leave room for.
#include <SDL.h>

namespace Engine {

bool WindowManagerHandlesFullScreen(SDL_Window* window);
/// The same before any window is made (video must be started).
bool DesktopHasWindowManager();

/// The window manager's frame around the window (top, left, bottom, right);
/// false while it is not known (not yet framed, or no frame at all).
bool WindowFrame(SDL_Window* window, int* top, int* left, int* bottom, int* right);

}  // namespace Engine
