// Where windows go: a first window on any work area, a remembered one on the
// display it was on (or wherever it still fits), and the file between runs.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/backends/sdl/SdlWindowPlace_local.h"
#include "support/TempFolder.h"

namespace {

using Engine::Borders;
using Engine::DisplayArea;
using Engine::PlaceRect;
using Engine::WindowPlace;

// The frame adds 25 pixels to a window's height and 2 to its width. The expected places below
// depend on these numbers.
constexpr Borders kTitleBar{20, 1, 5, 1};

// The rectangle is the window's inside and its borders lie around it, so they are added before
// comparing. A frame that just touches the edge of the area still counts as inside.
bool FrameInside(const PlaceRect& r, const PlaceRect& a, const Borders& b) {
    return r.x - b.Left >= a.x && r.y - b.Top >= a.y && r.x + r.w + b.Right <= a.x + a.w &&
           r.y + r.h + b.Bottom <= a.y + a.h;
}

TEST(WindowPlace, AFirstWindowIs16By9AboutFourFifthsOfTheWorkAreaWithItsFrameInside) {
    struct Case {
        const char* name;
        PlaceRect area;
        Borders frame;
    };
    const Case cases[] = {
        {"full HD", {0, 0, 1920, 1080}, kTitleBar},
        {"full HD with a top panel", {0, 32, 1920, 1048}, kTitleBar},
        {"portrait", {0, 0, 1080, 1920}, kTitleBar},
        {"a second display to the right", {1920, 0, 2560, 1440}, {}},
        {"a thick frame on a small screen", {0, 0, 800, 480}, {60, 40, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaceRect r = Engine::FirstWindow(c.area, c.frame);
        EXPECT_TRUE(FrameInside(r, c.area, c.frame)) << r.w << "x" << r.h << " at " << r.x << "," << r.y;
        EXPECT_NEAR(static_cast<double>(r.w) / r.h, 16.0 / 9.0, 0.01);
        // The side that fills more of the work area sets the size. On the portrait display that is
        // the width: about 864 of 1080 pixels with the frame, while 16:9 leaves the height at only
        // about 510 of 1920.
        const double share = std::max(static_cast<double>(r.w + c.frame.Left + c.frame.Right) / c.area.w,
                                      static_cast<double>(r.h + c.frame.Top + c.frame.Bottom) / c.area.h);
        EXPECT_NEAR(share, 0.8, 0.02);
        // Centred, frame included.
        EXPECT_NEAR(r.x - c.frame.Left - c.area.x, c.area.x + c.area.w - (r.x + r.w + c.frame.Right), 1);
    }
}

TEST(WindowPlace, ARememberedWindowComesBackOnItsDisplayOrWhereverItStillFits) {
    // Each display has its name, its full area and its work area. The left one loses 40 pixels of
    // height to something like a panel, so centring there must use 1040 and not 1080.
    const std::vector<DisplayArea> two = {{"left", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                                          {"right", {1920, 0, 1280, 720}, {1920, 0, 1280, 720}}};
    struct Case {
        const char* name;
        WindowPlace place;
        std::vector<DisplayArea> displays;
        PlaceRect want;
        int display;
    };
    const auto at = [](PlaceRect r, const char* display, int index) {
        WindowPlace p;
        p.Known = true;
        p.Window = r;
        p.Display = display;
        p.DisplayIndex = index;
        return p;
    };
    // The name finds the display even when its index has changed. A place no longer on that
    // display is centred with its frame: for 800 x 450 on the right one, x is 1920 + (1280 - 802)
    // / 2 + 1 = 2160, and y is (720 - 475) / 2 rounded down, plus 20 for the top border, 142.
    const Case cases[] = {
        {"as it was", at({300, 200, 960, 540}, "left", 0), two, {300, 200, 960, 540}, 0},
        {"on the second display", at({2000, 100, 800, 450}, "right", 1), two, {2000, 100, 800, 450}, 1},
        {"its display is now the first",
         at({300, 200, 800, 450}, "right", 1),
         {two[1], two[0]},
         {2160, 142, 800, 450},
         0},
        {"its display is gone: centred on the first",
         at({2000, 100, 800, 450}, "right", 1),
         {two[0]},
         {560, 302, 800, 450},
         0},
        {"larger than the display now: the same shape",
         at({0, 30, 1920, 1080}, "right", 1),
         two,
         {1942, 20, 1235, 695},
         1},
        {"too small to find again", at({10, 30, 40, 20}, "left", 0), two, {10, 30, 320, 180}, 0},
    };
    // A window that is too large shrinks in proportion: 720 - 25 leaves 695 of height, and 695 *
    // 16 / 9 gives a width of 1235. One that is too small grows to 320 x 180 and keeps its corner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a display that was never set shows up as a failure.
        int display = -1;
        const PlaceRect r = Engine::PlaceRemembered(c.place, c.displays, kTitleBar, &display);
        EXPECT_EQ(r, c.want) << r.w << "x" << r.h << " at " << r.x << "," << r.y;
        EXPECT_EQ(display, c.display);
        EXPECT_TRUE(FrameInside(r, c.displays[static_cast<std::size_t>(display)].WorkArea, kTitleBar));
    }
}

TEST(WindowPlace, TheFileKeepsThePlaceAndADamagedOneIsANewStart) {
    TestSupport::TempFolder folder("nf-place");
    const std::string path = folder.Path() + "/window.json";
    EXPECT_FALSE(Engine::ReadWindowPlace(path).Known) << "no file: the first start";

    WindowPlace place;
    place.Known = true;
    place.FullScreen = false;
    place.Maximized = true;
    place.Window = {301, 220, 960, 540};
    // A name with characters outside ASCII must survive the file unchanged.
    place.Display = "HDMI-1 넷폴";
    place.DisplayIndex = 1;
    ASSERT_TRUE(Engine::WriteWindowPlace(path, place));
    const WindowPlace back = Engine::ReadWindowPlace(path);
    EXPECT_TRUE(back.Known);
    EXPECT_FALSE(back.FullScreen);
    EXPECT_TRUE(back.Maximized);
    EXPECT_EQ(back.Window, place.Window);
    EXPECT_EQ(back.Display, place.Display);
    EXPECT_EQ(back.DisplayIndex, 1);

    // In turn: text cut off in the middle, an array where an object belongs, an unknown mode with
    // a tiny size, and a width of zero. Each must read as no known place, not as a partly filled
    // one.
    for (const char* damaged :
         {"{\"mode\":\"window\",\"x\":", "[]", "{\"mode\":\"tiny\",\"width\":9,\"height\":9}",
          "{\"mode\":\"window\",\"width\":0,\"height\":540}"}) {
        SCOPED_TRACE(damaged);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before it is read back.
        std::ofstream(path, std::ios::trunc) << damaged;
        EXPECT_FALSE(Engine::ReadWindowPlace(path).Known);
    }
}

}  // namespace
