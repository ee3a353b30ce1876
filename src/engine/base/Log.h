#pragma once
// The process-wide log: information, warning and error lines with composite
// formatting. Lines go to every registered sink (console, a log file, and in
// tests a capture). Text is UTF-8 and passed through untouched.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Format.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel Level;
    std::string Text;
};

/// Receives every line written to the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <typename... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <typename... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    /// Sinks are not owned; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    /// The console sink prints to stderr; on by default, tests may silence it.
    static void SetConsoleEnabled(bool enabled);
    /// Appends lines to a file (created if missing). Empty path closes it.
    /// Returns false, with a warning on the console, when the file cannot be opened.
    static bool SetLogFile(const std::string& path);
};

/// Collects lines while alive; for tests.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override;

    std::vector<LogLine> Lines() const;
    /// True when some line of that level is exactly `text`.
    bool Has(LogLevel level, std::string_view text) const;
    /// True when some line of that level contains `fragment`.
    bool HasContaining(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace Engine
