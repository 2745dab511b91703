/*
 * Sends each log line first to one replaceable printer and then to every living capture. Captures
 * enter a shared list when constructed and leave it when destroyed, so a write needs no knowledge
 * of who is listening. The list and the printer have no locking, so callers on several threads
 * must take turns.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
std::vector<LogCapture*>& captures() {
    // A function-local static is built on first use, so logging works even from another file's
    // static initialisers.
    static std::vector<LogCapture*> list;
    return list;
}

void printToStandardError(const LogEntry& entry) {
    std::fprintf(stderr, "%s: %s\n", logLevelName(entry.level), entry.text.c_str());
}

std::function<void(const LogEntry&)>& printer() {
    static std::function<void(const LogEntry&)> current = printToStandardError;
    return current;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace log {
void write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    // An empty printer is how silence is stored; calling an empty std::function would throw.
    // Captures still receive the line.
    if (printer())
        printer()(entry);
    for (LogCapture* capture : captures())
        capture->entries_.push_back(entry);
}
void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}
void setPrinter(std::function<void(const LogEntry&)> newPrinter) {
    printer() = std::move(newPrinter);
}
void silencePrinter() {
    printer() = nullptr;
}
}  // namespace log

LogCapture::LogCapture() {
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& list = captures();
    // Removal goes by address, so captures may end in any order; one left in the list would be
    // written to after its death.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

// Counts matching lines, not occurrences: "a" in the line "banana" adds one. An empty fragment
// matches every line.
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

std::string LogCapture::text() const {
    std::string all;
    for (const auto& e : entries_) {
        all += logLevelName(e.level);
        all += ": ";
        all += e.text;
        all += '\n';
    }
    return all;
}

}  // namespace platform
