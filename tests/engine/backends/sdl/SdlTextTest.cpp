// Lines of wrapped text break at spaces, measured in layout units so that every
// resolution shows the same lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/sdl/SdlDraw_local.h"

namespace Engine {
namespace {

// Every character ten units wide.
int Mono(std::string_view s) { return static_cast<int>(s.size()) * 10; }

TEST(BreakLines, BreaksAtSpacesWithinTheWidthAndKeepsItsOwnBreaks) {
    struct Case {
        const char* text;
        int width;
        const char* lines;
    };
    const std::vector<Case> cases = {
        {"Delete all saved data?", 1000, "Delete all saved data?"},
        {"Delete all saved data?", 110, "Delete all\nsaved data?"},
        {"Delete all saved data?", 100, "Delete all\nsaved\ndata?"},
        {"one two", 70, "one two"},  // exactly the width fits
        {"one two", 69, "one\ntwo"},
        {"Mark the game\nas cleared?", 1000, "Mark the game\nas cleared?"},
        {"Mark the game\nas cleared?", 80, "Mark the\ngame\nas\ncleared?"},
        {"unbreakable", 30, "unbreakable"},  // a long word keeps a line of its own
        {"a\n\nb", 100, "a\n\nb"},
        {"", 100, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BreakLines(c.text, c.width, Mono), c.lines) << c.text << " at " << c.width;
    }
}

}  // namespace
}  // namespace Engine
