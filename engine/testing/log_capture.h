#pragma once
// Captures the engine's log lines for assertions. While one exists it is the log sink; its
// destruction restores the default sink (stderr). One capture at a time.

#include "engine/core/log.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng::test {

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    // With echo, lines are also printed to stderr (GAME_TEST_LOG=1 turns echo on everywhere).
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // Texts of the lines of exactly this level, in order.
    std::vector<std::string> lines(LogLevel level) const;
    std::vector<std::string> errors() const { return lines(LogLevel::Error); }
    std::vector<std::string> warnings() const { return lines(LogLevel::Warning); }
    size_t count(LogLevel level) const;
    // Lines at or above `minimum` whose text contains every one of the needles.
    size_t countContaining(std::initializer_list<std::string_view> needles,
                           LogLevel minimum = LogLevel::Warning) const;
    bool contains(std::string_view needle, LogLevel minimum = LogLevel::Warning) const {
        return countContaining({needle}, minimum) > 0;
    }
    void clear() { entries_.clear(); }
    // Every captured line, one per row, for assertion messages.
    std::string dump() const;

private:
    std::vector<LogEntry> entries_;
    bool echo_ = false;
};

} // namespace eng::test
