/*
 * Turns the program's arguments into an Options and says whether to run, show help or stop with an
 * error. A static table pairs flag names with functions that check a value and store it through a
 * pointer to an Options member; the parser, the help text and the test for a missing value read
 * that same table. Parsing goes left to right and stops at the first error, so the fields set
 * before it stay set. Rules between flags are checked after the loop, which makes their order on
 * the command line irrelevant.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <optional>
#include <utility>

namespace Tovarin::Nestfall {
namespace {

// Enough for a day of frames at any rate, far below where a count could wrap.
constexpr long long kMaxFrames = 1'000'000'000'000LL;
constexpr long long kMaxSeed = 4'294'967'295LL;  // the generator takes 32 bits

// The three texts are kept as bare pointers, so they must outlive the table; string literals do.
struct Flag {
    const char* Name;
    const char* Value;  // what the value is, for the help text; nullptr: takes none
    const char* Help;
    // Applies the flag; returns what is wrong with the value, or nothing.
    std::function<std::optional<std::string>(Options&, std::string_view)> Apply;
};

// The field is a pointer to member, not an address, so one table serves whichever Options the
// parser passes in. The text argument is ignored: the parser refuses an inline value for a flag
// whose Value is nullptr.
Flag Switch(const char* name, const char* help, bool Options::*field) {
    return {name, nullptr, help, [field](Options& o, std::string_view) -> std::optional<std::string> {
                o.*field = true;
                return std::nullopt;
            }};
}

// T is deduced from the field. The range is checked as long long before the cast, so minValue and
// maxValue must fit T or the stored number would change.
template <typename T>
Flag Number(const char* name, const char* value, const char* help, T Options::*field, long long minValue,
            long long maxValue) {
    return {name, value, help,
            [field, minValue, maxValue](Options& o, std::string_view text) -> std::optional<std::string> {
                long long n = 0;
                const char* end = text.data() + text.size();
                const auto [at, error] = std::from_chars(text.data(), end, n);
                // The value must be used up to its last character: "10x" stops at the x and fails.
                // Too many digits for a long long give an error code, not a wrapped number.
                // "--scene 5" parses but exceeds 4, so the user reads: nestfall: --scene wants a
                // whole number from 0 to 4, not "5".
                if (text.empty() || at != end || error != std::errc() || n < minValue || n > maxValue) {
                    return "wants a whole number from " + std::to_string(minValue) + " to " +
                           std::to_string(maxValue) + ", not \"" + std::string(text) + "\"";
                }
                o.*field = static_cast<T>(n);
                return std::nullopt;
            }};
}

// Refusing an empty text lets the rest of the code read an empty string in these Options fields as
// "not given"; the --replay check below depends on that.
Flag Text(const char* name, const char* value, const char* help, std::string Options::*field) {
    return {name, value, help,
            [field, value](Options& o, std::string_view text) -> std::optional<std::string> {
                if (text.empty()) return std::string("wants a ") + value + ", not an empty text";
                o.*field = std::string(text);
                return std::nullopt;
            }};
}

// The match is exact, case included. A failed match leaves the field as it was and lists the
// choices in table order.
Flag Choice(const char* name, const char* value, const char* help, std::string Options::*field,
            std::vector<std::string> choices) {
    return {name, value, help,
            [field, choices = std::move(choices)](Options& o,
                                                  std::string_view text) -> std::optional<std::string> {
                for (const std::string& c : choices) {
                    if (text == c) {
                        o.*field = c;
                        return std::nullopt;
                    }
                }
                std::string list;
                for (const std::string& c : choices)
                    list += (list.empty() ? "" : ", ") + c;
                return "wants one of " + list + ", not \"" + std::string(text) + "\"";
            }};
}

// One line per flag; the help text is made from this table in this order.
const std::vector<Flag>& Flags() {
    // Built on the first call and const from then on, so the Flag pointers that Find hands out
    // stay valid until the program ends.
    static const std::vector<Flag> flags = {
        Number("--scene", "N",
               "start in scene N (0 title, 1 loading, 2 game, 3 gallery, 4 credits; default 0)",
               &Options::Scene, 0, 4),
        Switch("--headless", "run without a window or sound device", &Options::Headless),
        Switch("--autoplay", "a simple bot plays: skips the intro, aims, drops, retries", &Options::Autoplay),
        Choice("--autoplay-with", "HOW", "with --autoplay: play by joystick (the default), keys or pad",
               &Options::AutoplayWith, {"joystick", "keys", "pad"}),
        Number("--frames", "N", "stop after N frames", &Options::Frames, 0, kMaxFrames),
        Number("--games", "N", "with --autoplay: stop after N games", &Options::Games, 1, 1'000'000),
        Number("--lockup-frames", "N",
               "with --autoplay: a game longer than N frames is a lock-up (default 36000)",
               &Options::LockupFrames, 600, kMaxFrames),
        Number("--seed", "N", "seed the random generator (the same seed plays the same game)", &Options::Seed,
               0, kMaxSeed),
        Text("--save-dir", "DIR", "keep progress, log and screenshots in DIR, not the user's data folder",
             &Options::SaveDir),
        Switch("--windowed", "stay in a window (F11 or Alt+Enter still switch to full screen)",
               &Options::Windowed),
        Text("--screenshot", "FILE", "write the last frame as PNG", &Options::Screenshot),
        Text("--record", "FILE", "write the seed and every input frame of the run to FILE", &Options::Record),
        Text("--replay", "FILE", "play back a recorded run (the same score and the same save)",
             &Options::Replay),
        Switch("--verbose", "print every log line on the console, information lines too", &Options::Verbose),
        Switch("--version", "print the version", &Options::Version),
        Text("--ready-file", "FILE",
             "for scripts: when FILE.ask appears, write the game's state to FILE once the screen settles",
             &Options::ReadyFile),
        Text("--language", "CODE", "show the texts in this language (en, de, fr, es), not the system's",
             &Options::Language),
        Switch("--stats", "print frame rate, frame time split and drawing figures every few seconds",
               &Options::Stats),
    };
    return flags;
}

// Compares whole names, dashes included, with no abbreviations. Returns nullptr for an unknown
// name, which the parser also uses to tell a value from a flag.
const Flag* Find(std::string_view name) {
    for (const Flag& f : Flags()) {
        if (name == f.Name) return &f;
    }
    return nullptr;
}

ParseResult Error(std::string text) {
    return {ParseResult::Outcome::Error, "nestfall: " + std::move(text), {}};
}

}  // namespace

std::string HelpText() {
    auto line = [](std::string left, const char* help) {
        // Pads the left column to 22 characters so the help texts line up: "  --autoplay-with HOW"
        // has 21 and gets one space. A longer entry is not cut; it only pushes its help text to
        // the right.
        if (left.size() < 22) left.resize(22, ' ');
        return "\n" + left + " " + help;
    };
    std::string text = "usage: nestfall [options]";
    for (const Flag& f : Flags()) {
        text +=
            line(std::string("  ") + f.Name + (f.Value != nullptr ? std::string(" ") + f.Value : ""), f.Help);
    }
    // --help is not in the table, as the parser answers it before any lookup, so its line is added
    // by hand.
    return text + line("  --help", "show this text");
}

ParseResult ParseCommandLine(const std::vector<std::string_view>& args, Options& options) {
    bool gamesGiven = false;
    bool lockupGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") return {ParseResult::Outcome::Help, HelpText(), {}};
        // "--frames=10" is "--frames 10"; an empty value after "=" is still a value.
        std::optional<std::string_view> inlineValue;
        // Splits at the first "=" only, so "--save-dir=a=b" gives the value "a=b". An argument
        // without the leading dashes is left whole and fails the lookup.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = Find(arg);
        if (flag == nullptr) {
            // With an inline value, arg has already been cut at the "=", so the message quotes the
            // argument as it was typed.
            return Error("unknown option \"" + std::string(inlineValue ? args[i] : arg) + "\" (try --help)");
        }
        std::string_view value;
        if (flag->Value == nullptr) {
            if (inlineValue) {
                return Error(std::string(arg) + " takes no value, not \"" + std::string(*inlineValue) + "\"");
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else {
            // A flag where the value should be means the value was left out.
            if (i + 1 >= args.size() || (args[i + 1].starts_with("--") && Find(args[i + 1]) != nullptr)) {
                return Error(std::string(arg) + " needs a value (" + flag->Value + ")");
            }
            // Steps past the value so that the loop does not read it as the next flag.
            value = args[++i];
        }
        // Apply stores at once, so when a flag is repeated the last one wins: "--frames 10
        // --frames 20" leaves 20.
        if (auto wrong = flag->Apply(options, value)) return Error(std::string(arg) + " " + *wrong);
        // Remembered apart from the options, because "--lockup-frames 36000" leaves the same value
        // as the default and could not be told from a flag not given.
        gamesGiven = gamesGiven || arg == "--games";
        lockupGiven = lockupGiven || arg == "--lockup-frames";
    }
    if (!options.Replay.empty() && (options.Autoplay || !options.Record.empty())) {
        return Error("--replay plays a recorded run alone; leave out --autoplay and --record");
    }
    if (options.Autoplay && options.Scene == Content::kGalleryScene) {
        return Error("--autoplay has nothing to play in the gallery; start it in scene 0, 1 or 2");
    }
    ParseResult result;
    // Flags that would change nothing are run anyway, but never in silence.
    const auto note = [&](const std::string& text) { result.Warnings.push_back("nestfall: " + text); };
    if (!options.Autoplay && (gamesGiven || lockupGiven)) {
        note(std::string(gamesGiven ? "--games" : "--lockup-frames") +
             " only counts the bot's games; without --autoplay it is ignored");
    }
    if (options.Windowed && options.Headless)
        note("--windowed is ignored with --headless: there is no window");
    return result;
}

// Starts at 1 to skip the program name. The views point into argv, which has to last only for this
// call, since the options keep their own copies of the texts.
ParseResult ParseCommandLine(int argc, char** argv, Options& options) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return ParseCommandLine(args, options);
}

}  // namespace Tovarin::Nestfall
