#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

const char* logLevelName(LogLevel level);

// The game's one log. Lines go to standard error unless the printer is silenced; tests read
// them through a LogCapture.
namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Where printed lines go; the default prints "level: text" to standard error.
void setPrinter(std::function<void(const LogEntry&)> printer);
void silencePrinter();
}  // namespace log

// Records every line written while it lives (captures nest; each sees every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(std::string_view fragment) const;
    std::string text() const;
    void clear() { entries_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace platform
