#include "engine/base/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

namespace Engine {
namespace {

// Lines seen more than this many times apart are not worth a map entry each.
constexpr std::size_t kMaxRepeatKeys = 1024;
// Start-up says a few dozen lines before the log file opens; a runaway program
// must not pile them up for ever.
constexpr std::size_t kMaxEarlyLines = 512;

struct Repeats {
    long long Seen = 0;      // times written to the log after the first
    long long Reported = 0;  // the count last written in a "repeated" line
};

struct LogState {
    std::mutex Mutex;
    std::vector<LogSink*> Sinks;
    bool Console = true;
    LogLevel ConsoleLowest = LogLevel::Info;
    LogLevel FileLowest = LogLevel::Debug;
    std::FILE* File = nullptr;
    bool KeepEarly = false;
    std::vector<std::string> Early;  // finished file lines, until a file opens
    // The console and the file get each distinct line once, then only a count.
    std::unordered_map<std::string, Engine::Repeats> Repeats;
};

// Levels by name, lowest first, for lines that carry only the name.
LogLevel LevelNamed(std::string_view name) {
    if (name == LogLevelName(LogLevel::Error)) return LogLevel::Error;
    if (name == LogLevelName(LogLevel::Warning)) return LogLevel::Warning;
    if (name == LogLevelName(LogLevel::Debug)) return LogLevel::Debug;
    return LogLevel::Info;
}

// "2026-12-30 10:02:43.123 ": local time, as the player's clock shows it.
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d ", static_cast<int>(millis));
    return text;
}

void Print(LogState& st, std::string_view level, const std::string& text) {
    const LogLevel value = LevelNamed(level);
    if (st.Console && value >= st.ConsoleLowest) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), text.c_str());
    }
    if (value < st.FileLowest || (st.File == nullptr && !st.KeepEarly)) return;
    std::string line = TimeStamp() + "[" + std::string(level) + "] " + text + "\n";
    if (st.File != nullptr) {
        std::fputs(line.c_str(), st.File);
        std::fflush(st.File);
    } else if (st.Early.size() < kMaxEarlyLines) {
        st.Early.push_back(std::move(line));
    }
}

void PrintRepeat(LogState& st, const std::string& key, Repeats& r) {
    if (r.Seen == r.Reported) return;
    r.Reported = r.Seen;
    // The key is the level, a space and the text.
    const std::size_t space = key.find(' ');
    Print(st, std::string_view(key).substr(0, space),
          key.substr(space + 1) + " (repeated " + std::to_string(r.Seen) + " times)");
}

void FlushRepeatsLocked(LogState& st) {
    for (auto& [key, r] : st.Repeats)
        PrintRepeat(st, key, r);
}

// A power of ten: the counts at which a repeated line is reported while it goes on.
bool Milestone(long long n) {
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& st = State();
    const LogLine line{level, std::string(text)};
    std::vector<LogSink*> sinks;
    {
        std::lock_guard lock(st.Mutex);
        std::string key = std::string(LogLevelName(level)) + " " + line.Text;
        auto it = st.Repeats.find(key);
        if (it == st.Repeats.end()) {
            if (st.Repeats.size() >= kMaxRepeatKeys) {
                FlushRepeatsLocked(st);
                st.Repeats.clear();
            }
            st.Repeats.emplace(std::move(key), Repeats{});
            Print(st, LogLevelName(level), line.Text);
        } else if (Milestone(++it->second.Seen) && it->second.Seen >= 10) {
            PrintRepeat(st, it->first, it->second);
        }
        sinks = st.Sinks;
    }
    // Sinks run outside the lock so one may log or unregister itself.
    for (LogSink* sink : sinks)
        sink->Write(line);
}

void Log::FlushRepeats() {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    FlushRepeatsLocked(st);
}

void Log::AddSink(LogSink* sink) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    st.Sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    st.Sinks.erase(std::remove(st.Sinks.begin(), st.Sinks.end(), sink), st.Sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    st.Console = enabled;
}

void Log::SetConsoleLevel(LogLevel lowest) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    st.ConsoleLowest = lowest;
}

void Log::SetFileLevel(LogLevel lowest) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    st.FileLowest = lowest;
}

void Log::KeepEarlyLines() {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    st.KeepEarly = st.File == nullptr;
}

namespace {

bool OpenLogFile(const std::string& path, const char* mode) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    // Each log file counts its repeats afresh.
    FlushRepeatsLocked(st);
    st.Repeats.clear();
    if (st.File != nullptr) {
        std::fclose(st.File);
        st.File = nullptr;
    }
    if (path.empty()) return true;
    st.File = std::fopen(path.c_str(), mode);
    if (st.File == nullptr) {
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
        return false;
    }
    for (const std::string& line : st.Early)
        std::fputs(line.c_str(), st.File);
    std::fflush(st.File);
    st.Early.clear();
    st.KeepEarly = false;
    return true;
}

}  // namespace

bool Log::SetLogFile(const std::string& path) { return OpenLogFile(path, "a"); }

bool Log::StartLogFile(const std::string& path, int keepOld) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const auto older = [&](int n) {
        return file.parent_path() /
               (file.stem().string() + "." + std::to_string(n) + file.extension().string());
    };
    SetLogFile({});  // the current file may be the one about to move
    if (keepOld > 0) {
        std::error_code ec;
        fs::remove(older(keepOld), ec);
        for (int n = keepOld - 1; n >= 1; --n)
            fs::rename(older(n), older(n + 1), ec);
        fs::rename(file, older(1), ec);
    }
    return OpenLogFile(path, "w");
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.Level == level && l.Text == text; });
}

bool LogCapture::HasContaining(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.Level == level && l.Text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.Level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace Engine
