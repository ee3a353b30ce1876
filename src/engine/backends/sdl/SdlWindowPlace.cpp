#include "engine/backends/sdl/SdlWindowPlace_local.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr double kShare = 0.8;  // of the work area a first window takes
constexpr int kAspectW = 16;
constexpr int kAspectH = 9;
// Smaller than this a remembered window is hard to find again and to grab.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 180;

// The largest 16:9 client area whose frame fits in w x h.
PlaceRect Fit16By9(double w, double h, const Borders& b) {
    const double room = std::max(1.0, w - b.Left - b.Right);
    const double tall = std::max(1.0, h - b.Top - b.Bottom);
    double cw = room;
    double ch = cw * kAspectH / kAspectW;
    if (ch > tall) {
        ch = tall;
        cw = ch * kAspectW / kAspectH;
    }
    return {0, 0, std::max(1, static_cast<int>(std::floor(cw))),
            std::max(1, static_cast<int>(std::floor(ch)))};
}

// Places a client area of that size with its frame centred in the work area.
PlaceRect Centre(PlaceRect r, const PlaceRect& area, const Borders& b) {
    r.x = area.x + (area.w - (r.w + b.Left + b.Right)) / 2 + b.Left;
    r.y = area.y + (area.h - (r.h + b.Top + b.Bottom)) / 2 + b.Top;
    return r;
}

bool FrameInside(const PlaceRect& r, const PlaceRect& area, const Borders& b) {
    return r.x - b.Left >= area.x && r.y - b.Top >= area.y && r.x + r.w + b.Right <= area.x + area.w &&
           r.y + r.h + b.Bottom <= area.y + area.h;
}

}  // namespace

PlaceRect FirstWindow(const PlaceRect& workArea, const Borders& borders) {
    const PlaceRect size = Fit16By9(workArea.w * kShare, workArea.h * kShare, borders);
    return Centre(size, workArea, borders);
}

int FindDisplay(const WindowPlace& place, const std::vector<DisplayArea>& displays) {
    const int n = static_cast<int>(displays.size());
    const bool indexOk = place.DisplayIndex >= 0 && place.DisplayIndex < n;
    if (indexOk && displays[static_cast<std::size_t>(place.DisplayIndex)].Name == place.Display)
        return place.DisplayIndex;
    for (int i = 0; i < n; ++i) {
        if (!place.Display.empty() && displays[static_cast<std::size_t>(i)].Name == place.Display) return i;
    }
    return indexOk ? place.DisplayIndex : 0;
}

PlaceRect PlaceRemembered(const WindowPlace& place, const std::vector<DisplayArea>& displays,
                          const Borders& borders, int* display) {
    const int index = displays.empty() ? 0 : FindDisplay(place, displays);
    if (display != nullptr) *display = index;
    if (displays.empty()) return place.Window;
    const PlaceRect& area = displays[static_cast<std::size_t>(index)].WorkArea;
    PlaceRect r = place.Window;
    r.w = std::max(r.w, kMinWidth);
    r.h = std::max(r.h, kMinHeight);
    const int roomW = std::max(1, area.w - borders.Left - borders.Right);
    const int roomH = std::max(1, area.h - borders.Top - borders.Bottom);
    if (r.w > roomW || r.h > roomH) {
        // Another, smaller screen now: the same shape, as large as fits.
        const double scale = std::min(static_cast<double>(roomW) / r.w, static_cast<double>(roomH) / r.h);
        r.w = std::max(1, static_cast<int>(std::floor(r.w * scale)));
        r.h = std::max(1, static_cast<int>(std::floor(r.h * scale)));
    }
    // A display that moved or changed leaves the window where nobody sees it.
    if (!FrameInside(r, area, borders)) r = Centre(r, area, borders);
    return r;
}

WindowPlace ReadWindowPlace(const std::string& path) {
    WindowPlace place;
    std::error_code ec;
    // A loop or an unsearchable folder is read anyway, so the reader names the fault.
    if (path.empty() || (!std::filesystem::exists(path, ec) && !ec)) return place;
    std::string error;
    const std::optional<Json> json = Json::ParseFile(path, &error);
    if (!json || !json->IsObject()) {
        Log::Warning("Window place not read ({0}); opening a new window", json ? path : error);
        return place;
    }
    const std::string mode = json->GetString("mode", "");
    place.Window = {json->GetInt("x", 0), json->GetInt("y", 0), json->GetInt("width", 0),
                    json->GetInt("height", 0)};
    if ((mode != "window" && mode != "fullscreen") || place.Window.w < 1 || place.Window.h < 1) {
        Log::Warning("Window place in {0} makes no sense; opening a new window", path);
        return place;
    }
    place.Known = true;
    place.FullScreen = mode == "fullscreen";
    place.Maximized = json->GetBool("maximized", false);
    place.Display = json->GetString("display", "");
    place.DisplayIndex = std::max(0, json->GetInt("displayIndex", 0));
    return place;
}

bool WriteWindowPlace(const std::string& path, const WindowPlace& place) {
    Json json = Json::MakeObject();
    json.Set("mode", place.FullScreen ? "fullscreen" : "window");
    json.Set("maximized", place.Maximized);
    json.Set("x", place.Window.x);
    json.Set("y", place.Window.y);
    json.Set("width", place.Window.w);
    json.Set("height", place.Window.h);
    json.Set("display", place.Display);
    json.Set("displayIndex", place.DisplayIndex);
    // Written whole beside its place and renamed, so a full disk leaves the old file.
    const std::string text = json.Dump() + "\n";
    std::string reason;
    if (!WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        reason)) {
        Log::Warning("Window place not saved to {0}: {1}", path, reason);
        return false;
    }
    return true;
}

}  // namespace Engine
