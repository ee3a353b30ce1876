#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>

#include <cmath>

#include "engine/backends/sdl/SdlWeb_local.h"

namespace Engine::SdlWeb {

float FrameSeconds(Uint64& lastFrame, float firstFrame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastFrame == 0) {
        lastFrame = now;
        return firstFrame;
    }
    const double seconds =
        static_cast<double>(now - lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame = now;
    return static_cast<float>(seconds);
}

void FollowPageSize(SDL_Window* window) {
    if (window == nullptr) return;
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const int w = static_cast<int>(std::lround(cssWidth));
    const int h = static_cast<int>(std::lround(cssHeight));
    int current_w = 0;
    int current_h = 0;
    SDL_GetWindowSize(window, &current_w, &current_h);
    // SDL follows the page only when the canvas' layout size differed from the
    // window's at start; this covers the rest (and sends the resize event).
    if (w > 0 && h > 0 && (w != current_w || h != current_h)) SDL_SetWindowSize(window, w, h);
}

}  // namespace Engine::SdlWeb
#endif
