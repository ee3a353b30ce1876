#include "engine/backends/sdl/SdlWindowManager_local.h"

#include <SDL_syswm.h>

#ifdef NF_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace Engine {

bool WindowManagerHandlesFullScreen(SDL_Window* window) {
#ifdef NF_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return true;  // not X: the desktop's compositor places full-screen windows
    }
    // A running window manager names its check window on the root (EWMH).
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool present = status == Success && type == XA_WINDOW && format == 32 && count == 1;
    if (data != nullptr) XFree(data);
    return present;
#else
    (void)window;
    return true;
#endif
}

}  // namespace Engine
