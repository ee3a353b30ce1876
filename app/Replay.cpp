/*
 * Records a run's input, frame times and screen sizes as text, and plays such a file back in place
 * of the devices. RecordingPlatform joins equal consecutive frames into one line with a count;
 * ReplayPlatform::Create checks the whole file before play, and each PollInput then hands out one
 * frame. The file holds a header, the start line, frames, game results and the end line in that
 * order, so Start must come before the first frame and Finish after the last. CompareResults sets
 * the recorded games against the replayed ones. A flag set by the signal handler lets a replay end
 * through QuitRequested.
 */
#include "Replay.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>
#include <variant>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace Tovarin::Nestfall {
namespace {

constexpr const char* kMagic = "nestfall-replay";
// The command line's own bound on frames: no run is longer, and no count near it wraps.
constexpr long long kMaxFrames = 1'000'000'000'000LL;
// A frame longer than this is a stalled machine, not a frame; screens no larger than this.
constexpr float kMaxFrameSeconds = 60.0f;
constexpr float kMaxScreenSide = 65536.0f;
constexpr float kMaxPosition = 1.0e6f;

// The type a signal handler may write while the program reads it. 0 means no signal has come, as
// signal numbers start at 1.
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

bool InRange(float v, float low, float high) { return v >= low && v <= high; }  // false for a NaN

// Floats are compared exactly, since a joined run plays back as copies of its first frame: with a
// tolerance, slow movements would be lost.
bool SameInput(const Engine::InputState& a, const Engine::InputState& b) {
    if (a.Keys != b.Keys || a.PadButtons != b.PadButtons || a.PadAxes != b.PadAxes ||
        a.MousePosition.x != b.MousePosition.x || a.MousePosition.y != b.MousePosition.y ||
        a.FocusLost != b.FocusLost || a.Touches.size() != b.Touches.size()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (a.MouseButtons[i] != b.MouseButtons[i]) return false;
    }
    // The sizes were found equal above, so one index serves both lists.
    for (std::size_t i = 0; i < a.Touches.size(); ++i) {
        const auto& s = a.Touches[i];
        const auto& t = b.Touches[i];
        if (s.Id != t.Id || s.Position.x != t.Position.x || s.Position.y != t.Position.y) return false;
    }
    return true;
}

// The frame time counts too: with an uneven clock, even an untouched game gives a new line for
// each change of time.
bool SameFrame(const ReplayFrame& a, const ReplayFrame& b) {
    return a.Seconds == b.Seconds && a.Screen.x == b.Screen.x && a.Screen.y == b.Screen.y &&
           SameInput(a.Input, b.Input);
}

// "%a" writes the exact value in hexadecimal, so 0.5 becomes "0x1p-1" and ReadFloat gets the same
// float back. Decimal text with too few digits would let a replay drift.
std::string Hex(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

// Bits 0 and 3 give "0,3". An empty set gives "-", because an empty field would vanish between the
// spaces and shift the fields after it.
template <std::size_t N>
std::string BitList(const std::bitset<N>& bits) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (!bits.test(i)) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(i);
    }
    return out.empty() ? "-" : out;
}

template <std::size_t N>
bool ReadBitList(const std::string& text, std::bitset<N>& bits) {
    bits.reset();
    if (text == "-") return true;
    std::istringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        const unsigned long i = std::strtoul(item.c_str(), &end, 10);
        // The bound keeps set() from throwing, and the check on end refuses items such as "3x".
        if (item.empty() || *end != '\0' || i >= N) return false;
        bits.set(i);
    }
    return true;
}

// Reads a token and converts it with strtof, as stream extraction does not reliably take the
// hexadecimal form. strtof also accepts "inf" and "nan", so callers check the range themselves.
bool ReadFloat(std::istream& in, float& out) {
    std::string token;
    if (!(in >> token)) return false;
    char* end = nullptr;
    out = std::strtof(token.c_str(), &end);
    return end != token.c_str() && *end == '\0';
}

// The order of the fields is the file format: ParseFrameLine reads them back by position, so both
// must change together, along with the format number.
std::string FrameLine(long long repeat, const ReplayFrame& f) {
    const Engine::InputState& s = f.Input;
    std::string line = std::to_string(repeat) + " " + Hex(f.Seconds) + " " + Hex(f.Screen.x) + " " +
                       Hex(f.Screen.y) + " " + BitList(s.Keys) + " " + BitList(s.PadButtons);
    for (float a : s.PadAxes)
        line += " " + Hex(a);
    // The three buttons form one token; just button 0 held gives "100".
    line += " ";
    for (bool b : s.MouseButtons)
        line += b ? '1' : '0';
    line += " " + Hex(s.MousePosition.x) + " " + Hex(s.MousePosition.y) + (s.FocusLost ? " 1 " : " 0 ") +
            std::to_string(s.Touches.size());
    for (const auto& t : s.Touches)
        line += " " + std::to_string(t.Id) + " " + Hex(t.Position.x) + " " + Hex(t.Position.y);
    return line;
}

// Reads the fields in FrameLine's order and stops at the first bad one. On false, f may be half
// filled and must be dropped.
bool ParseFrameLine(const std::string& line, long long& repeat, ReplayFrame& f) {
    std::istringstream in(line);
    std::string keys, pads, mouse;
    int focus = 0;
    std::size_t touches = 0;
    // A repeat of 0 must not pass: ReplayPlatform::PollInput leaves a run when its raised counter
    // equals the count, which would then never happen.
    if (!(in >> repeat) || repeat < 1 || repeat > kMaxFrames || !ReadFloat(in, f.Seconds) ||
        !InRange(f.Seconds, 0.0f, kMaxFrameSeconds) || !ReadFloat(in, f.Screen.x) ||
        !ReadFloat(in, f.Screen.y) || !InRange(f.Screen.x, 0.0f, kMaxScreenSide) ||
        !InRange(f.Screen.y, 0.0f, kMaxScreenSide) || !(in >> keys >> pads) ||
        !ReadBitList(keys, f.Input.Keys) || !ReadBitList(pads, f.Input.PadButtons)) {
        return false;
    }
    for (float& a : f.Input.PadAxes) {
        if (!ReadFloat(in, a) || !InRange(a, -1.0f, 1.0f)) return false;
    }
    if (!(in >> mouse) || mouse.size() != 3 || mouse.find_first_not_of("01") != std::string::npos)
        return false;
    for (int i = 0; i < 3; ++i)
        f.Input.MouseButtons[i] = mouse[static_cast<std::size_t>(i)] == '1';
    // The touch count is bounded before the resize below, so a damaged number cannot ask for a
    // huge list.
    if (!ReadFloat(in, f.Input.MousePosition.x) || !ReadFloat(in, f.Input.MousePosition.y) ||
        !InRange(f.Input.MousePosition.x, -kMaxPosition, kMaxPosition) ||
        !InRange(f.Input.MousePosition.y, -kMaxPosition, kMaxPosition) || !(in >> focus) ||
        (focus != 0 && focus != 1) || !(in >> touches) || touches > 64) {
        return false;
    }
    f.Input.FocusLost = focus == 1;
    f.Input.Touches.resize(touches);
    for (auto& t : f.Input.Touches) {
        if (!(in >> t.Id) || !ReadFloat(in, t.Position.x) || !ReadFloat(in, t.Position.y) ||
            !InRange(t.Position.x, -kMaxPosition, kMaxPosition) ||
            !InRange(t.Position.y, -kMaxPosition, kMaxPosition)) {
            return false;
        }
    }
    // A token left over means the line has another layout, so it is refused rather than cut.
    std::string extra;
    return !(in >> extra);
}

// Each preference becomes key, type letter and value, such as ["x","i",3]. JSON has one kind of
// number, so without the letter an int 1 and a float 1 could not be told apart when RestoreSave
// puts them back.
Engine::Json StartJson(const ReplayStart& start) {
    Engine::Json prefs = Engine::Json::MakeArray();
    for (const auto& [key, value] : start.Prefs) {
        Engine::Json entry = Engine::Json::MakeArray();
        entry.Push(key);
        if (const int* i = std::get_if<int>(&value)) {
            entry.Push("i");
            entry.Push(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entry.Push("f");
            entry.Push(*f);
        } else {
            entry.Push("s");
            entry.Push(std::get<std::string>(value));
        }
        prefs.Push(std::move(entry));
    }
    Engine::Json doc = Engine::Json::MakeObject();
    doc.Set("seed", start.Seed);
    doc.Set("scene", start.Scene);
    doc.Set("prefs", std::move(prefs));
    return doc;
}

// A whole number in [low, high]; JSON numbers are doubles, and a cast of one out of
// range would be undefined.
bool WholeIn(const Engine::Json& v, double low, double high) {
    if (!v.IsNumber()) return false;
    const double d = v.AsNumber();
    // 2.5 fails the trunc test, and a NaN fails the comparisons.
    return d >= low && d <= high && std::trunc(d) == d;
}

bool ReadStart(const std::string& text, ReplayStart& start) {
    const auto doc = Engine::Json::Parse(text);
    // 4294967295 is the largest 32-bit unsigned value, so the cast below keeps the seed unchanged.
    if (!doc || !WholeIn(doc->Get("seed"), 0.0, 4294967295.0) || !WholeIn(doc->Get("scene"), 0.0, 1000.0) ||
        !doc->Get("prefs").IsArray())
        return false;
    start.Seed = static_cast<std::uint32_t>(doc->Get("seed").AsNumber());
    start.Scene = doc->Get("scene").AsInt();
    for (const Engine::Json& e : doc->Get("prefs").Items()) {
        if (!e.IsArray() || e.Size() != 3 || !e[0].IsString() || !e[1].IsString()) return false;
        const std::string& kind = e[1].AsString();
        // The letter and the value must agree: "i" with 2.5 matches no branch and ends in the
        // refusal at the bottom.
        if (kind == "i" && WholeIn(e[2], INT32_MIN, INT32_MAX)) {
            start.Prefs.emplace_back(e[0].AsString(), e[2].AsInt());
        } else if (kind == "f" && e[2].IsNumber() && std::isfinite(e[2].AsNumber()) &&
                   std::fabs(e[2].AsNumber()) <= std::numeric_limits<float>::max()) {
            // 1e39 is finite as a double but too large for a float, and converting it would be
            // undefined; the limit above keeps such values out.
            start.Prefs.emplace_back(e[0].AsString(), static_cast<float>(e[2].AsNumber()));
        } else if (kind == "s" && e[2].IsString()) {
            start.Prefs.emplace_back(e[0].AsString(), e[2].AsString());
        } else {
            return false;
        }
    }
    return true;
}

// The egg counts, Egg_0 first, comma-separated.
std::string EggList(const GameResult& r) {
    std::string list;
    for (std::size_t k = 0; k < r.Eggs.size(); ++k)
        list += (k > 0 ? "," : "") + std::to_string(r.Eggs[k]);
    return list;
}

std::string ResultLine(const GameResult& r) {
    return "game " + std::to_string(r.Game) + " " + std::to_string(r.EndFrame) + " " +
           std::to_string(r.Score) + " " + EggList(r);
}

bool ParseWhole(const std::string& text, long long low, long long high, long long& out) {
    // Twenty characters hold the longest 64-bit value, a minus sign and 19 digits.
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // strtoll skips leading spaces and takes a plus sign, so the first character is checked as
    // well; errno shows an overflow. out is written even when the answer is false.
    return errno == 0 && *end == '\0' && out >= low && out <= high && digit(text.back()) &&
           (digit(text.front()) || text.front() == '-');
}

bool ParseResultLine(const std::string& line, GameResult& r) {
    std::istringstream in(line);
    std::string word, game, frame, score, eggs, extra;
    if (!(in >> word >> game >> frame >> score >> eggs) || (in >> extra)) return false;
    long long n = 0;
    if (!ParseWhole(game, 1, INT32_MAX, n)) return false;
    r.Game = static_cast<int>(n);
    if (!ParseWhole(frame, 1, kMaxFrames, r.EndFrame)) return false;
    if (!ParseWhole(score, INT32_MIN, INT32_MAX, n)) return false;
    r.Score = static_cast<int>(n);
    std::istringstream list(eggs);
    std::string item;
    std::size_t k = 0;
    while (std::getline(list, item, ',')) {
        // The index is tested first, so one count too many is refused before anything is written
        // past the array.
        if (k >= r.Eggs.size() || !ParseWhole(item, INT32_MIN, INT32_MAX, n)) return false;
        r.Eggs[k++] = static_cast<int>(n);
    }
    // getline yields no item after a final comma, so "1,2," would pass for two counts; the check
    // on the last character refuses it.
    return k == r.Eggs.size() && eggs.back() != ',';
}

std::string Describe(const GameResult& r) {
    return "score " + std::to_string(r.Score) + ", eggs " + EggList(r) + ", over at frame " +
           std::to_string(r.EndFrame);
}

}  // namespace

// Clears the store first, so that keys the recorded run did not have cannot influence the replay,
// and commits once after the last key.
void RestoreSave(Engine::Prefs& prefs, const ReplayStart& start) {
    prefs.DeleteAll();
    for (const auto& [key, value] : start.Prefs) {
        if (const int* i = std::get_if<int>(&value)) {
            prefs.SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            prefs.SetFloat(key, *f);
        } else {
            prefs.SetString(key, std::get<std::string>(value));
        }
    }
    prefs.Commit();
}

void StopOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);  // a second signal ends the run at once
    // The reset works for each signal by itself: after one SIGINT, a first SIGTERM still just sets
    // the flag, while another SIGINT takes its default action.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }

// Describes the first difference and stops there; an empty string means the runs agree. Walking to
// the longer list's length finds a game missing on either side: with three recorded and two equal
// replayed games, the report is about game 3.
std::string CompareResults(const std::vector<GameResult>& recorded, const std::vector<GameResult>& replayed,
                           long long framesPlayed) {
    for (std::size_t i = 0; i < std::max(recorded.size(), replayed.size()); ++i) {
        const std::string game = "game " + std::to_string(i + 1);
        if (i >= replayed.size()) {
            return game + " differs at frame " + std::to_string(recorded[i].EndFrame) + ": recorded " +
                   Describe(recorded[i]) + "; replayed, not over by the last frame (" +
                   std::to_string(framesPlayed) + ")";
        }
        if (i >= recorded.size()) {
            return game + " differs at frame " + std::to_string(replayed[i].EndFrame) +
                   ": the recording has no such game; replayed " + Describe(replayed[i]);
        }
        // The end frame is part of the comparison, so equal scores reached at different frames
        // still differ.
        if (recorded[i] != replayed[i]) {
            // Names the earlier of the two ends: 850 when the games ended at frames 900 and 850.
            return game + " differs at frame " +
                   std::to_string(std::min(recorded[i].EndFrame, replayed[i].EndFrame)) + ": recorded " +
                   Describe(recorded[i]) + "; replayed " + Describe(replayed[i]);
        }
    }
    return {};
}

// Makes a folder of its own for the replay's save. When that fails, path_ stays empty, which
// stands for a save in memory.
ReplaySaveFolder::ReplaySaveFolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    const char* named = std::getenv("TMPDIR");
    // The lookup returns an empty path on failure, so the warning needs this text to name a
    // folder.
    const std::string shown = named != nullptr && named[0] != '\0' ? named : "/tmp";
    if (ec) {
        Engine::Log::Warning("Replay: no temporary folder ({0}: {1}); playing on a save in memory", shown,
                             ec.message());
        return;
    }
    // mkdtemp overwrites the six X in place with a unique ending, so the string must be writable
    // and holds the final path afterwards.
    std::string pattern = (temp / "nestfall-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Engine::Log::Warning("Replay: cannot make a folder in {0} ({1}); playing on a save in memory",
                             temp.string(), std::strerror(errno));
        return;
    }
    path_ = pattern;
}

ReplaySaveFolder::~ReplaySaveFolder() {
    // The error code form does not report failures by throwing, which a destructor must not let
    // out.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// --- Recording ---------------------------------------------------------------------

std::unique_ptr<RecordingPlatform> RecordingPlatform::Create(std::unique_ptr<Engine::Platform> inner,
                                                             const std::string& path,
                                                             const std::string& gameVersion,
                                                             std::string* error) {
    // Opening with trunc empties a file that is already there.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error != nullptr)
            *error = "cannot write the replay file " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // ReplayPlatform::Create reads the version back as one token, so it must hold no spaces.
    out << kMagic << " " << kReplayFormat << " " << gameVersion << "\n";
    std::unique_ptr<RecordingPlatform> recorder(
        new RecordingPlatform(std::move(inner), std::move(out), path));
    recorder->CheckStream();
    return recorder;
}

RecordingPlatform::RecordingPlatform(std::unique_ptr<Engine::Platform> inner, std::ofstream out,
                                     std::string path)
    : PlatformWrapper(std::move(inner)), out_(std::move(out)), path_(std::move(path)) {}

// Closes a recording nobody finished, without game results. After an earlier Finish this does
// nothing.
RecordingPlatform::~RecordingPlatform() { Finish({}, nullptr); }

// Keeps and logs just the first failure. Flush and Finish clear errno before they flush, so an
// older, unrelated error is not named as the cause.
void RecordingPlatform::CheckStream() {
    if (out_ || !writeError_.empty()) return;
    writeError_ = errno != 0 ? std::strerror(errno) : "write failed";
    Engine::Log::Error("Recording: cannot write to {0} ({1}); the recording will be removed", path_,
                       writeError_);
}

bool RecordingPlatform::Finish(const std::vector<GameResult>& results, std::string* error) {
    if (finished_) return true;
    finished_ = true;
    // The pending run must go out before the results, since the reader refuses frames that follow
    // a game line.
    Flush();
    for (const GameResult& r : results)
        out_ << ResultLine(r) << "\n";
    out_ << "end " << frames_ << "\n";
    errno = 0;
    out_.flush();
    CheckStream();
    // Closing can fail as well, for instance when buffered data cannot be written, so the stream
    // is checked once more.
    out_.close();
    CheckStream();
    if (writeError_.empty()) return true;
    // A cut recording would only fail later, as "ends early": take it away now.
    // Only a file of our own making goes; /dev/full and the like stay.
    std::error_code ec;
    const bool removed =
        std::filesystem::is_regular_file(path_, ec) && std::filesystem::remove(path_, ec) && !ec;
    if (error != nullptr) {
        *error = "could not write the replay file " + path_ + " (" + writeError_ + ")" +
                 (removed ? "; the partial file was removed" : "");
    }
    return false;
}

// Call once, before the first frame: the reader refuses a frame without a start line and also a
// second start line.
void RecordingPlatform::Start(const ReplayStart& start) {
    out_ << "start " << StartJson(start).Dump() << "\n";
    CheckStream();
}

float RecordingPlatform::NextFrameSeconds(int targetFrameRate) {
    // Kept for PollInput, which stores it with the input of the same frame; the time must
    // therefore be asked for first.
    seconds_ = Inner()->NextFrameSeconds(targetFrameRate);
    return seconds_;
}

// Three equal frames and a different one: the first becomes pending with count 1, the next two
// raise it to 3, and the fourth writes that run and becomes pending itself. frames_ is then 4, the
// number the end line gives.
void RecordingPlatform::PollInput(Engine::InputState& state) {
    Inner()->PollInput(state);
    ReplayFrame frame{seconds_, Inner()->ScreenSize(), state};
    ++frames_;
    if (repeat_ > 0 && SameFrame(frame, pending_)) {
        ++repeat_;
        return;
    }
    Flush();
    pending_ = std::move(frame);
    repeat_ = 1;
}

// Writes the pending run, if there is one, and pushes it out to the file. Setting the count to 0
// keeps the run from being written twice and makes the next frame open a new one.
void RecordingPlatform::Flush() {
    if (repeat_ > 0) out_ << FrameLine(repeat_, pending_) << "\n";
    errno = 0;
    out_.flush();
    CheckStream();
    repeat_ = 0;
}

// --- Playing back ------------------------------------------------------------------

std::unique_ptr<ReplayPlatform> ReplayPlatform::Create(std::unique_ptr<Engine::Platform> inner,
                                                       const std::string& path,
                                                       const std::string& gameVersion, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read the replay file " + path);
    std::string line;
    std::getline(in, line);
    std::istringstream head(line);
    std::string magic, version;
    int format = 0;
    if (!(head >> magic >> format >> version) || magic != kMagic)
        return fail(path + " is not a Nestfall replay");
    // A range of formats is accepted, but the game version must match exactly, because the same
    // input can play differently in another version.
    if (format < kOldestReplayFormat || format > kReplayFormat || version != gameVersion) {
        return fail(path + " was recorded by Nestfall " + version + " (replay format " +
                    std::to_string(format) + "); this is Nestfall " + gameVersion + " (replay format " +
                    std::to_string(kReplayFormat) + "), which would not play it the same way");
    }
    std::unique_ptr<ReplayPlatform> replay(new ReplayPlatform(std::move(inner)));
    replay->format_ = format;
    int number = 1;
    bool started = false;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + " line " + std::to_string(number) + ": ";
        if (ended) return fail(where + "text after the end");
        if (line.rfind("start ", 0) == 0) {
            if (started || !ReadStart(line.substr(6), replay->start_))
                return fail(where + "bad start of the run");
            started = true;
        } else if (line.rfind("game ", 0) == 0 && format >= 2) {
            // Games must count up from 1 with rising end frames: after two results, just game 3
            // with a later end fits. In format 1 such a line goes to the frame branch and is
            // refused there.
            GameResult result;
            if (!started || !ParseResultLine(line, result) ||
                result.Game != static_cast<int>(replay->results_.size()) + 1 ||
                (!replay->results_.empty() && result.EndFrame <= replay->results_.back().EndFrame)) {
                return fail(where + "bad game result");
            }
            replay->results_.push_back(result);
        } else if (line.rfind("end ", 0) == 0) {
            if (std::strtoll(line.c_str() + 4, nullptr, 10) != replay->FrameCount())
                return fail(where + "the frame count does not match the frames in the file");
            ended = true;
        } else {
            long long repeat = 0;
            ReplayFrame frame;
            if (!started || !ParseFrameLine(line, repeat, frame)) return fail(where + "not a frame");
            if (!replay->results_.empty()) return fail(where + "a frame after the game results");
            // Subtracting from the limit avoids a sum that could overflow; total_ stays within the
            // limit because of this same check.
            if (repeat > kMaxFrames - replay->total_) return fail(where + "more frames than any run has");
            replay->runs_.push_back({repeat, std::move(frame)});
            replay->total_ += repeat;
        }
    }
    // The end line is written last, so its absence shows a recording that was not finished.
    if (!ended) return fail(path + " ends early: the recording was cut off");
    if (!replay->results_.empty() && replay->results_.back().EndFrame > replay->total_)
        return fail(path + ": a game result lies after the last frame");
    // Lets ScreenSize give the recorded size before the first PollInput. It points into runs_,
    // which must not grow from here on.
    replay->screen_ = replay->Peek();
    return replay;
}

ReplayPlatform::~ReplayPlatform() = default;

const ReplayFrame* ReplayPlatform::Peek() const { return run_ < runs_.size() ? &runs_[run_].Frame : nullptr; }

float ReplayPlatform::NextFrameSeconds(int targetFrameRate) {
    Inner()->NextFrameSeconds(targetFrameRate);  // a window still keeps the pace
    // Peeks without moving on: PollInput takes the same entry next, so time and input belong to
    // one frame.
    const ReplayFrame* next = Peek();
    return next != nullptr ? next->Seconds : 0.0f;
}

void ReplayPlatform::PollInput(Engine::InputState& state) {
    Engine::InputState devices;
    Inner()->PollInput(devices);  // window events (close, resize) still count
    const ReplayFrame* frame = Peek();
    // After the last frame the caller's state is left untouched.
    if (frame == nullptr) return;
    // Keeps pointing at the frame being played, even once the lines below have moved on to the
    // next run.
    screen_ = frame;
    state = frame->Input;
    ++played_;
    // In a run of 3 the counter goes 1, 2, 3, and the third poll moves to the next run and starts
    // again at 0.
    if (++inRun_ == runs_[run_].Count) {
        ++run_;
        inRun_ = 0;
    }
}

Engine::Vector2 ReplayPlatform::ScreenSize() const {
    // The inner size serves just for a replay without frames.
    return screen_ != nullptr ? screen_->Screen : Inner()->ScreenSize();
}

void ReplayPlatform::RequestResolution(int w, int h, bool full) {
    Inner()->RequestResolution(w, h, full);
    // The recorded run saw the new size at once; the next frame's entry holds it.
    if (const ReplayFrame* next = Peek()) screen_ = next;
}

bool ReplayPlatform::QuitRequested() const {
    // Ends on a closed window, after the last recorded frame or on a signal. A file without frames
    // ends at once, as 0 >= 0.
    return Inner()->QuitRequested() || played_ >= total_ || stopSignal != 0;
}

}  // namespace Tovarin::Nestfall
