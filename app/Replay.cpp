#include "Replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <variant>

#include "engine/base/Json.h"

namespace Tovarin::Nestfall {
namespace {

constexpr const char* kMagic = "nestfall-replay";

bool SameInput(const Engine::InputState& a, const Engine::InputState& b) {
    if (a.Keys != b.Keys || a.PadButtons != b.PadButtons || a.PadAxes != b.PadAxes ||
        a.MousePosition.x != b.MousePosition.x || a.MousePosition.y != b.MousePosition.y ||
        a.FocusLost != b.FocusLost || a.Touches.size() != b.Touches.size()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (a.MouseButtons[i] != b.MouseButtons[i]) return false;
    }
    for (std::size_t i = 0; i < a.Touches.size(); ++i) {
        const auto& s = a.Touches[i];
        const auto& t = b.Touches[i];
        if (s.Id != t.Id || s.Position.x != t.Position.x || s.Position.y != t.Position.y) return false;
    }
    return true;
}

bool SameFrame(const ReplayFrame& a, const ReplayFrame& b) {
    return a.Seconds == b.Seconds && a.Screen.x == b.Screen.x && a.Screen.y == b.Screen.y &&
           SameInput(a.Input, b.Input);
}

std::string Hex(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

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
        if (item.empty() || *end != '\0' || i >= N) return false;
        bits.set(i);
    }
    return true;
}

bool ReadFloat(std::istream& in, float& out) {
    std::string token;
    if (!(in >> token)) return false;
    char* end = nullptr;
    out = std::strtof(token.c_str(), &end);
    return end != token.c_str() && *end == '\0';
}

std::string FrameLine(long long repeat, const ReplayFrame& f) {
    const Engine::InputState& s = f.Input;
    std::string line = std::to_string(repeat) + " " + Hex(f.Seconds) + " " + Hex(f.Screen.x) + " " +
                       Hex(f.Screen.y) + " " + BitList(s.Keys) + " " + BitList(s.PadButtons);
    for (float a : s.PadAxes)
        line += " " + Hex(a);
    line += " ";
    for (bool b : s.MouseButtons)
        line += b ? '1' : '0';
    line += " " + Hex(s.MousePosition.x) + " " + Hex(s.MousePosition.y) + (s.FocusLost ? " 1 " : " 0 ") +
            std::to_string(s.Touches.size());
    for (const auto& t : s.Touches)
        line += " " + std::to_string(t.Id) + " " + Hex(t.Position.x) + " " + Hex(t.Position.y);
    return line;
}

bool ParseFrameLine(const std::string& line, long long& repeat, ReplayFrame& f) {
    std::istringstream in(line);
    std::string keys, pads, mouse;
    int focus = 0;
    std::size_t touches = 0;
    if (!(in >> repeat) || repeat < 1 || !ReadFloat(in, f.Seconds) || !ReadFloat(in, f.Screen.x) ||
        !ReadFloat(in, f.Screen.y) || !(in >> keys >> pads) || !ReadBitList(keys, f.Input.Keys) ||
        !ReadBitList(pads, f.Input.PadButtons)) {
        return false;
    }
    for (float& a : f.Input.PadAxes) {
        if (!ReadFloat(in, a)) return false;
    }
    if (!(in >> mouse) || mouse.size() != 3 || mouse.find_first_not_of("01") != std::string::npos)
        return false;
    for (int i = 0; i < 3; ++i)
        f.Input.MouseButtons[i] = mouse[static_cast<std::size_t>(i)] == '1';
    if (!ReadFloat(in, f.Input.MousePosition.x) || !ReadFloat(in, f.Input.MousePosition.y) ||
        !(in >> focus) || (focus != 0 && focus != 1) || !(in >> touches) || touches > 64) {
        return false;
    }
    f.Input.FocusLost = focus == 1;
    f.Input.Touches.resize(touches);
    for (auto& t : f.Input.Touches) {
        if (!(in >> t.Id) || !ReadFloat(in, t.Position.x) || !ReadFloat(in, t.Position.y)) return false;
    }
    std::string extra;
    return !(in >> extra);
}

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

bool ReadStart(const std::string& text, ReplayStart& start) {
    const auto doc = Engine::Json::Parse(text);
    if (!doc || !doc->Get("seed").IsNumber() || !doc->Get("scene").IsNumber() || !doc->Get("prefs").IsArray())
        return false;
    start.Seed = static_cast<std::uint32_t>(doc->Get("seed").AsNumber());
    start.Scene = doc->Get("scene").AsInt();
    for (const Engine::Json& e : doc->Get("prefs").Items()) {
        const std::string& kind = e[1].AsString();
        if (e.Size() != 3 || !e[0].IsString()) return false;
        if (kind == "i" && e[2].IsNumber()) {
            start.Prefs.emplace_back(e[0].AsString(), e[2].AsInt());
        } else if (kind == "f" && e[2].IsNumber()) {
            start.Prefs.emplace_back(e[0].AsString(), static_cast<float>(e[2].AsNumber()));
        } else if (kind == "s" && e[2].IsString()) {
            start.Prefs.emplace_back(e[0].AsString(), e[2].AsString());
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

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

ReplaySaveFolder::ReplaySaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nestfall-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ReplaySaveFolder::~ReplaySaveFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// --- Recording ---------------------------------------------------------------------

std::unique_ptr<RecordingPlatform> RecordingPlatform::Create(std::unique_ptr<Engine::Platform> inner,
                                                             const std::string& path,
                                                             const std::string& gameVersion,
                                                             std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error != nullptr) *error = "cannot write the replay file " + path;
        return nullptr;
    }
    out << kMagic << " " << kReplayFormat << " " << gameVersion << "\n";
    return std::unique_ptr<RecordingPlatform>(new RecordingPlatform(std::move(inner), std::move(out)));
}

RecordingPlatform::RecordingPlatform(std::unique_ptr<Engine::Platform> inner, std::ofstream out)
    : PlatformWrapper(std::move(inner)), out_(std::move(out)) {}

RecordingPlatform::~RecordingPlatform() {
    Flush();
    out_ << "end " << frames_ << "\n";
}

void RecordingPlatform::Start(const ReplayStart& start) {
    out_ << "start " << StartJson(start).Dump() << "\n";
}

float RecordingPlatform::NextFrameSeconds(int targetFrameRate) {
    seconds_ = Inner()->NextFrameSeconds(targetFrameRate);
    return seconds_;
}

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

void RecordingPlatform::Flush() {
    if (repeat_ > 0) out_ << FrameLine(repeat_, pending_) << "\n";
    out_.flush();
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
    if (format != kReplayFormat || version != gameVersion) {
        return fail(path + " was recorded by Nestfall " + version + " (replay format " +
                    std::to_string(format) + "); this is Nestfall " + gameVersion + " (replay format " +
                    std::to_string(kReplayFormat) + "), which would not play it the same way");
    }
    std::unique_ptr<ReplayPlatform> replay(new ReplayPlatform(std::move(inner)));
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
        } else if (line.rfind("end ", 0) == 0) {
            if (std::strtoll(line.c_str() + 4, nullptr, 10) != replay->FrameCount())
                return fail(where + "the frame count does not match the frames in the file");
            ended = true;
        } else {
            long long repeat = 0;
            ReplayFrame frame;
            if (!started || !ParseFrameLine(line, repeat, frame)) return fail(where + "not a frame");
            replay->runs_.push_back({repeat, std::move(frame)});
            replay->total_ += repeat;
        }
    }
    if (!ended) return fail(path + " ends early: the recording was cut off");
    replay->screen_ = replay->Peek();
    return replay;
}

ReplayPlatform::~ReplayPlatform() = default;

const ReplayFrame* ReplayPlatform::Peek() const { return run_ < runs_.size() ? &runs_[run_].Frame : nullptr; }

float ReplayPlatform::NextFrameSeconds(int targetFrameRate) {
    Inner()->NextFrameSeconds(targetFrameRate);  // a window still keeps the pace
    const ReplayFrame* next = Peek();
    return next != nullptr ? next->Seconds : 0.0f;
}

void ReplayPlatform::PollInput(Engine::InputState& state) {
    Engine::InputState devices;
    Inner()->PollInput(devices);  // window events (close, resize) still count
    const ReplayFrame* frame = Peek();
    if (frame == nullptr) return;
    screen_ = frame;
    state = frame->Input;
    ++played_;
    if (++inRun_ == runs_[run_].Count) {
        ++run_;
        inRun_ = 0;
    }
}

Engine::Vector2 ReplayPlatform::ScreenSize() const {
    return screen_ != nullptr ? screen_->Screen : Inner()->ScreenSize();
}

void ReplayPlatform::RequestResolution(int w, int h, bool full) {
    Inner()->RequestResolution(w, h, full);
    // The recorded run saw the new size at once; the next frame's entry holds it.
    if (const ReplayFrame* next = Peek()) screen_ = next;
}

bool ReplayPlatform::QuitRequested() const { return Inner()->QuitRequested() || played_ >= total_; }

}  // namespace Tovarin::Nestfall
