#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace Engine {
namespace {

// Lines seen more than this many times apart are not worth a map entry each.
constexpr std::size_t kMaxRepeatKeys = 1024;

struct Repeats {
    long long seen = 0;      // times written to the log after the first
    long long reported = 0;  // the count last written in a "repeated" line
};

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool console = true;
    std::FILE* file = nullptr;
    // The console and the file get each distinct line once, then only a count.
    std::unordered_map<std::string, Repeats> repeats;
};

void Print(LogState& st, std::string_view level, const std::string& text) {
    if (st.console) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), text.c_str());
    }
    if (st.file != nullptr) {
        std::fprintf(st.file, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), text.c_str());
        std::fflush(st.file);
    }
}

void PrintRepeat(LogState& st, const std::string& key, Repeats& r) {
    if (r.seen == r.reported) return;
    r.reported = r.seen;
    // The key is the level, a space and the text.
    const std::size_t space = key.find(' ');
    Print(st, std::string_view(key).substr(0, space),
          key.substr(space + 1) + " (repeated " + std::to_string(r.seen) + " times)");
}

void FlushRepeatsLocked(LogState& st) {
    for (auto& [key, r] : st.repeats)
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
        std::lock_guard lock(st.mutex);
        std::string key = std::string(LogLevelName(level)) + " " + line.text;
        auto it = st.repeats.find(key);
        if (it == st.repeats.end()) {
            if (st.repeats.size() >= kMaxRepeatKeys) {
                FlushRepeatsLocked(st);
                st.repeats.clear();
            }
            st.repeats.emplace(std::move(key), Repeats{});
            Print(st, LogLevelName(level), line.text);
        } else if (Milestone(++it->second.seen) && it->second.seen >= 10) {
            PrintRepeat(st, it->first, it->second);
        }
        sinks = st.sinks;
    }
    // Sinks run outside the lock so one may log or unregister itself.
    for (LogSink* sink : sinks)
        sink->Write(line);
}

void Log::FlushRepeats() {
    LogState& st = State();
    std::lock_guard lock(st.mutex);
    FlushRepeatsLocked(st);
}

void Log::AddSink(LogSink* sink) {
    LogState& st = State();
    std::lock_guard lock(st.mutex);
    st.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& st = State();
    std::lock_guard lock(st.mutex);
    st.sinks.erase(std::remove(st.sinks.begin(), st.sinks.end(), sink), st.sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& st = State();
    std::lock_guard lock(st.mutex);
    st.console = enabled;
}

bool Log::SetLogFile(const std::string& path) {
    LogState& st = State();
    std::lock_guard lock(st.mutex);
    // Each log file counts its repeats afresh.
    FlushRepeatsLocked(st);
    st.repeats.clear();
    if (st.file != nullptr) {
        std::fclose(st.file);
        st.file = nullptr;
    }
    if (path.empty()) return true;
    st.file = std::fopen(path.c_str(), "a");
    if (st.file == nullptr) {
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
        return false;
    }
    return true;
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
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::HasContaining(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace Engine
