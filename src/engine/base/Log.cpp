#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::vector<LogSink*> Sinks;
    bool Console = true;
    std::FILE* File = nullptr;
};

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
        std::lock_guard lock(st.Mutex);
        if (st.Console) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.Text.c_str());
        }
        if (st.File != nullptr) {
            std::fprintf(st.File, "[%s] %s\n", LogLevelName(level), line.Text.c_str());
            std::fflush(st.File);
        }
        sinks = st.Sinks;
    }
    // Sinks run outside the lock so one may log or unregister itself.
    for (LogSink* sink : sinks)
        sink->Write(line);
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

bool Log::SetLogFile(const std::string& path) {
    LogState& st = State();
    std::lock_guard lock(st.Mutex);
    if (st.File != nullptr) {
        std::fclose(st.File);
        st.File = nullptr;
    }
    if (path.empty()) return true;
    st.File = std::fopen(path.c_str(), "a");
    if (st.File == nullptr) {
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
