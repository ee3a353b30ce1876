#pragma once
// Whether a window manager is there to honour a full-screen request. Without one
// (a kiosk, a bare X server) SDL's request leaves the window where it was while
// SDL believes it fills the screen, and the picture comes out cropped.
#include <SDL.h>

namespace Engine {

bool WindowManagerHandlesFullScreen(SDL_Window* window);

}  // namespace Engine
