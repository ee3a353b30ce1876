/*
 * Asks the X server, through window properties, whether a window manager runs and how thick a
 * frame it draws. Both full-screen questions end in the same check-window test: one opens a
 * connection of its own, since no window exists yet, and the other borrows the connection of an
 * SDL window. Where X11 is not built in or not the driver in use, both answer true and the frame
 * sizes come from SDL.
 */
#include "engine/backends/sdl/SdlWindowManager_local.h"

#include <SDL_syswm.h>

#include <string_view>

#ifdef NF_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace Engine {

namespace {

#ifdef NF_HAVE_X11
// A running window manager names its check window on the root (EWMH).
bool HasCheckWindow(Display* display) {
    // True looks the atom up without creating it: None means no client has ever named it, so the
    // property cannot be set.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    // A missing property also returns Success, with type None and count 0, so the status alone
    // does not show that a window id was read.
    const bool present = status == Success && type == XA_WINDOW && format == 32 && count == 1;
    if (data != nullptr) XFree(data);
    return present;
}
#endif

}  // namespace

bool DesktopHasWindowManager() {
#ifdef NF_HAVE_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null driver means video is not started; that counts as managed too.
    if (driver == nullptr || std::string_view(driver) != "x11") return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return true;
    const bool present = HasCheckWindow(display);
    XCloseDisplay(display);
    return present;
#else
    return true;
#endif
}

bool WindowManagerHandlesFullScreen(SDL_Window* window) {
#ifdef NF_HAVE_X11
    SDL_SysWMinfo info;
    // SDL reads the version the caller was built with from here, so it must be filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return true;  // not X: the desktop's compositor places full-screen windows
    }
    // This connection belongs to SDL and stays open.
    return HasCheckWindow(info.info.x11.display);
#else
    (void)window;
    return true;
#endif
}

bool WindowFrame(SDL_Window* window, int* top, int* left, int* bottom, int* right) {
    *top = *left = *bottom = *right = 0;
    if (window == nullptr) return false;
#ifdef NF_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        // SDL 2.26 reads the frame only on some events; the property is always there.
        Display* display = info.info.x11.display;
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
        if (extents == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // Four 32-bit items, in the order left, right, top, bottom.
        const int status = XGetWindowProperty(display, info.info.x11.window, extents, 0, 4, False,
                                              XA_CARDINAL, &type, &format, &count, &after, &data);
        const bool found = status == Success && type == XA_CARDINAL && format == 32 && count == 4;
        if (found) {
            const auto* values = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as long
            *left = static_cast<int>(values[0]);
            *right = static_cast<int>(values[1]);
            *top = static_cast<int>(values[2]);
            *bottom = static_cast<int>(values[3]);
        }
        if (data != nullptr) XFree(data);
        // Four zeros count as no frame; 0, 0, 28, 0 gives a top of 28 and true.
        return found && (*top > 0 || *left > 0 || *bottom > 0 || *right > 0);
    }
#endif
    if (SDL_GetWindowBordersSize(window, top, left, bottom, right) != 0) return false;
    return *top > 0 || *left > 0 || *bottom > 0 || *right > 0;
}

}  // namespace Engine
