#pragma once
// The process-wide log: debug, information, warning and error lines with
// composite formatting. Lines go to every registered sink (console, a log file,
// and in tests a capture). Text is UTF-8 and passed through untouched. Lines in
// the log file start with the local time to the millisecond.
//
// The console and the log file get each distinct line once; later copies of it
// are only counted, and reported as "<line> (repeated N times)" when the count
// reaches 10, 100, 1000 ... and by FlushRepeats(). Sinks get every line.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Format.h"

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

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

    /// Detail for the log file (the console shows it only when asked to).
    template <typename... Args>
    static void Debug(std::string_view format, const Args&... args) {
        Write(LogLevel::Debug, Format(format, args...));
    }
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

    /// Writes the count of every line repeated since its last report; the program
    /// calls it before it ends.
    static void FlushRepeats();

    /// Sinks are not owned; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    /// The console sink prints to stderr; on by default, tests may silence it.
    static void SetConsoleEnabled(bool enabled);
    /// The console prints only lines of this level or above (default: info). The
    /// log file and the sinks still get every line.
    static void SetConsoleLevel(LogLevel lowest);
    /// The log file keeps only lines of this level or above (default: all).
    static void SetFileLevel(LogLevel lowest);
    /// Keeps the lines written before the first log file opens and writes them
    /// into it, so that a program can log before it knows where its file goes.
    static void KeepEarlyLines();
    /// Appends lines to a file (created if missing). Empty path closes it.
    /// Returns false, with a warning on the console, when the file cannot be opened.
    static bool SetLogFile(const std::string& path);
    /// Starts a fresh log file at `path` for this run and keeps the files of the
    /// `keepOld` runs before it as <stem>.1<ext> (newest) to <stem>.<keepOld><ext>;
    /// older ones are removed. Returns false like SetLogFile.
    static bool StartLogFile(const std::string& path, int keepOld);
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
