#pragma once
// The SDL back end's pieces for the browser build only.
#if defined(__EMSCRIPTEN__)
#include <SDL.h>

namespace Engine::SdlWeb {

/// Seconds since the last frame (the first frame counts as `firstFrame`). Never
/// waits: the browser's animation frame paces the loop, and a wait would block the page.
float FrameSeconds(Uint64& lastFrame, float firstFrame);
/// Keeps the window (the page's canvas) at the size the page's layout gives it.
void FollowPageSize(SDL_Window* window);

}  // namespace Engine::SdlWeb
#endif
