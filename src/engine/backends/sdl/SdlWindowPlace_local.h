#pragma once
// Where the window was when the game last closed, and where a window goes when
// there is nothing to remember: the arithmetic is kept free of SDL calls so that
// it can be checked for any desktop.
#include <string>
#include <vector>

namespace Engine {

struct PlaceRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PlaceRect&, const PlaceRect&) = default;
};

/// The window manager's frame around the window's client area.
struct Borders {
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
};

struct WindowPlace {
    bool Known = false;  // false: no file, or one that could not be read
    bool FullScreen = false;
    bool Maximized = false;
    PlaceRect Window;  // the client area while windowed, in screen coordinates
    std::string Display;
    int DisplayIndex = 0;
};

struct DisplayArea {
    std::string Name;
    PlaceRect Bounds;    // the whole display
    PlaceRect WorkArea;  // without panels and docks
};

/// A 16:9 client area of about 80% of the work area, frame included, centred on it.
PlaceRect FirstWindow(const PlaceRect& workArea, const Borders& borders);

/// The remembered window on the display it was on (by name, then by number), or
/// centred on the first display when that one is gone. A size larger than the
/// work area shrinks to fit, keeping its shape; a window whose frame would stand
/// outside the work area is centred on it. Returns the display used in `display`.
PlaceRect PlaceRemembered(const WindowPlace& place, const std::vector<DisplayArea>& displays,
                          const Borders& borders, int* display);

/// Whichever display the two lists agree on, for the display index of a place.
int FindDisplay(const WindowPlace& place, const std::vector<DisplayArea>& displays);

/// Reads the file; an unreadable or damaged one reads as not known (with a warning
/// for a damaged one: a missing file is the first start).
WindowPlace ReadWindowPlace(const std::string& path);
/// Writes the file through a temporary one, so a crash leaves the old one whole.
bool WriteWindowPlace(const std::string& path, const WindowPlace& place);

}  // namespace Engine
