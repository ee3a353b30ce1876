#pragma once
// The command line: a table of flags, each with its value's kind and range, so a
// new flag is one line in CommandLine.cpp. A bad command line gets one message that
// says which flag is wrong and how.
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"

namespace Tovarin::Nestfall {

struct Options {
    bool Headless = false;
    bool Autoplay = false;
    bool Windowed = false;
    bool Stats = false;                // frame rate, frame time split and drawing figures
    int Scene = Content::kTitleScene;  // the game starts at its title
    long long Frames = -1;             // -1: until quit (600 headless)
    long long Seed = -1;               // -1: not given
    long long Games = 0;               // 0: no limit
    long long LockupFrames = 36000;
    std::string AutoplayWith = "joystick";  // joystick, keys or pad
    std::string SaveDir;
    std::string Screenshot;
    std::string Record;     // file to write the run to
    std::string Replay;     // file to play back
    std::string ReadyFile;  // answers a script's "is the screen settled?"
    std::string Language;   // a language code ("de"); empty: the config file's, else the system's
    bool Verbose = false;
    bool Version = false;
};

struct ParseResult {
    enum class Outcome { Run, Help, Error };
    Outcome Result = Outcome::Run;
    /// The help text, or what is wrong ("nestfall: ..."), with no final newline.
    std::string Message;
    /// Flags that were taken but change nothing ("nestfall: ..."), for the console.
    std::vector<std::string> Warnings;
};

/// Reads the arguments after the program name into `options`.
ParseResult ParseCommandLine(const std::vector<std::string_view>& args, Options& options);
ParseResult ParseCommandLine(int argc, char** argv, Options& options);

/// The usage text, one line per flag of the table.
std::string HelpText();

}  // namespace Tovarin::Nestfall
