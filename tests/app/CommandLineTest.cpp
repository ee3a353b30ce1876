// The command line: good flags land in the options, and each bad one is refused
// with a message that names the flag and what is wrong.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tovarin::Nestfall;

namespace {

// Takes the list by value so that a test can pass it in braces; the views point at string
// literals, which outlive the call.
ParseResult Parse(std::vector<std::string_view> args, Options& o) { return ParseCommandLine(args, o); }

TEST(CommandLine, GoodFlagsLandInTheOptions) {
    Options o;
    const ParseResult r =
        Parse({"--headless", "--autoplay", "--games", "20", "--seed", "4294967295", "--frames",
               "1000000000000", "--scene", "0", "--save-dir", "saves", "--screenshot", "a.png", "--windowed",
               "--lockup-frames", "9000", "--autoplay-with", "pad"},
              o);
    // An assertion, not an expectation: after a refused parse the option values below would say
    // nothing, so the test stops and prints the message.
    ASSERT_EQ(r.Result, ParseResult::Outcome::Run) << r.Message;
    EXPECT_TRUE(o.Headless && o.Autoplay && o.Windowed);
    EXPECT_EQ(o.Games, 20);
    // The highest seed accepted, 2^32 - 1. It does not fit a signed 32-bit number, so a narrower
    // field would fail here.
    EXPECT_EQ(o.Seed, 4294967295LL);
    // Also the top of its range, and far beyond 32 bits.
    EXPECT_EQ(o.Frames, 1000000000000LL);
    EXPECT_EQ(o.Scene, 0);
    EXPECT_EQ(o.LockupFrames, 9000);
    EXPECT_EQ(o.SaveDir, "saves");
    EXPECT_EQ(o.Screenshot, "a.png");
    EXPECT_EQ(o.AutoplayWith, "pad");
}

// The messages are compared word for word, so a change to a flag's range or wording has to be made
// here too.
TEST(CommandLine, EachBadFlagIsNamedWithWhatIsWrong) {
    // Several numbers are picked to catch a cut to 32 bits before the range check: 4294967298
    // would become 2, a valid scene. The twenty-digit frame count overflows even 64 bits. Other
    // rows cover a sign, trailing letters, an empty value and a missing one; a flag standing where
    // a value should be counts as missing.
    const struct {
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{"--frames", "99999999999999999999"},
         "nestfall: --frames wants a whole number from 0 to 1000000000000, not \"99999999999999999999\""},
        {{"--games", "4294967295"},
         "nestfall: --games wants a whole number from 1 to 1000000, not \"4294967295\""},
        {{"--games", "0"}, "nestfall: --games wants a whole number from 1 to 1000000, not \"0\""},
        {{"--scene", "4294967298"}, "nestfall: --scene wants a whole number from 0 to 4, not \"4294967298\""},
        {{"--scene", "-1"}, "nestfall: --scene wants a whole number from 0 to 4, not \"-1\""},
        {{"--seed", "4294967296"},
         "nestfall: --seed wants a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--seed", "12abc"}, "nestfall: --seed wants a whole number from 0 to 4294967295, not \"12abc\""},
        {{"--seed", "+5"}, "nestfall: --seed wants a whole number from 0 to 4294967295, not \"+5\""},
        {{"--frames", ""}, "nestfall: --frames wants a whole number from 0 to 1000000000000, not \"\""},
        {{"--frames"}, "nestfall: --frames needs a value (N)"},
        {{"--save-dir", "--headless"}, "nestfall: --save-dir needs a value (DIR)"},
        {{"--save-dir", ""}, "nestfall: --save-dir wants a DIR, not an empty text"},
        {{"--screenshot", ""}, "nestfall: --screenshot wants a FILE, not an empty text"},
        {{"--screenshot"}, "nestfall: --screenshot needs a value (FILE)"},
        {{"--lockup-frames", "10"},
         "nestfall: --lockup-frames wants a whole number from 600 to 1000000000000, not \"10\""},
        {{"--autoplay-with", "mouse"},
         "nestfall: --autoplay-with wants one of joystick, keys, pad, not \"mouse\""},
        {{"--fullscreen"}, "nestfall: unknown option \"--fullscreen\" (try --help)"},
        {{"--headless", "extra"}, "nestfall: unknown option \"extra\" (try --help)"},
    };
    for (const auto& c : cases) {
        // Fresh options for each row, so nothing carries over from the row before.
        Options o;
        const ParseResult r = Parse(c.args, o);
        // The rows have no names, so the expected message tells which one failed.
        EXPECT_EQ(r.Result, ParseResult::Outcome::Error) << c.message;
        EXPECT_EQ(r.Message, c.message);
    }
}

TEST(CommandLine, HelpListsEveryFlagOfTheTable) {
    Options o;
    // The unknown flag after --help does not turn the result into an error, and the flag before it
    // does not prevent the help.
    const ParseResult r = Parse({"--headless", "--help", "--nonsense"}, o);
    ASSERT_EQ(r.Result, ParseResult::Outcome::Help);
    // Each entry carries its placeholder, so the search also checks how the value is shown. A new
    // flag has to be added here by hand to be covered.
    for (const char* flag :
         {"--scene N", "--headless", "--autoplay", "--frames N", "--games N", "--lockup-frames N", "--seed N",
          "--save-dir DIR", "--windowed", "--screenshot FILE", "--autoplay-with HOW", "--help"}) {
        EXPECT_NE(r.Message.find(flag), std::string::npos) << flag;
    }
    // Asking by flag and calling HelpText must give the same text, so the search above holds for
    // both.
    EXPECT_EQ(HelpText(), r.Message);
}

TEST(CommandLine, AValueMayFollowAnEqualsSign) {
    Options o;
    // Mixes both spellings to show that a value after = does not swallow the argument that
    // follows.
    const ParseResult r = Parse({"--frames=10", "--save-dir=a=b", "--seed", "3", "--headless"}, o);
    ASSERT_EQ(r.Result, ParseResult::Outcome::Run) << r.Message;
    EXPECT_EQ(o.Frames, 10);
    EXPECT_EQ(o.SaveDir, "a=b") << "only the first = splits";
    EXPECT_EQ(o.Seed, 3);
    // Nothing after the = is an empty value, not a missing one, so the first row expects "wants"
    // where a bare --frames gets "needs a value". An unknown flag is quoted whole, with its =
    // part.
    const struct {
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{"--frames="}, "nestfall: --frames wants a whole number from 0 to 1000000000000, not \"\""},
        {{"--frames=x"}, "nestfall: --frames wants a whole number from 0 to 1000000000000, not \"x\""},
        {{"--headless=1"}, "nestfall: --headless takes no value, not \"1\""},
        {{"--nothing=1"}, "nestfall: unknown option \"--nothing=1\" (try --help)"},
    };
    for (const auto& c : cases) {
        Options bad;
        const ParseResult wrong = Parse(c.args, bad);
        EXPECT_EQ(wrong.Result, ParseResult::Outcome::Error) << c.message;
        EXPECT_EQ(wrong.Message, c.message);
    }
}

TEST(CommandLine, FlagsThatWouldChangeNothingAreSaidSo) {
    // These combinations still run; they just add a warning. The last row is the counterpart: with
    // --autoplay the game count matters, and without --headless so does --windowed, so no warning
    // is expected.
    const struct {
        std::vector<std::string_view> args;
        std::vector<std::string> warnings;
    } cases[] = {
        {{"--games", "3"},
         {"nestfall: --games only counts the bot's games; without --autoplay it is ignored"}},
        {{"--lockup-frames", "900"},
         {"nestfall: --lockup-frames only counts the bot's games; without --autoplay it is ignored"}},
        {{"--windowed", "--headless"},
         {"nestfall: --windowed is ignored with --headless: there is no window"}},
        {{"--autoplay", "--games", "3", "--windowed"}, {}},
    };
    for (const auto& c : cases) {
        Options o;
        const ParseResult r = Parse(c.args, o);
        EXPECT_EQ(r.Result, ParseResult::Outcome::Run) << r.Message;
        // Comparing the whole list makes a surplus warning fail as well as a missing one.
        EXPECT_EQ(r.Warnings, c.warnings);
    }
    Options o;
    // Scene 3 is within the 0 to 4 that --scene accepts, so it is the pairing with --autoplay that
    // is refused, as an error and not a warning.
    const ParseResult r = Parse({"--autoplay", "--scene", "3"}, o);
    EXPECT_EQ(r.Result, ParseResult::Outcome::Error);
    EXPECT_EQ(r.Message,
              "nestfall: --autoplay has nothing to play in the gallery; start it in scene 0, 1 or 2");
}

}  // namespace
