/*
 * Drops lines below the minimum level and passes the rest to one process-wide sink, or to stderr
 * while the sink is empty. Sink, level and mutex are function-local statics built on first use, so
 * static initializers elsewhere can log too.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}

} // namespace

void setLogSink(LogSink s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}

void setLogLevel(LogLevel minimum) {
    minimumLevel() = minimum;
}

void logLine(LogLevel level, std::string_view text) {
    if (level < minimumLevel()) return;
    std::lock_guard lock(logMutex());
    // The sink runs with the mutex held, and std::mutex is not recursive, so a sink must not log
    // or call setLogSink itself.
    if (sink()) {
        sink()(level, text);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

} // namespace eng
