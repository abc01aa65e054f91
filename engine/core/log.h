#pragma once
// Logging. Debug lines compile away in release builds (NDEBUG); info, warnings and errors stay.
// A sink can be installed (tests capture lines; the app writes to stderr).

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void setLogSink(LogSink sink); // empty sink restores the default (stderr)
void setLogLevel(LogLevel minimum);
void logLine(LogLevel level, std::string_view text);

namespace detail {
template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
} // namespace detail

template <class... Args>
void logInfo(const Args&... args) {
    logLine(LogLevel::Info, detail::concat(args...));
}
template <class... Args>
void logWarning(const Args&... args) {
    logLine(LogLevel::Warning, detail::concat(args...));
}
template <class... Args>
void logError(const Args&... args) {
    logLine(LogLevel::Error, detail::concat(args...));
}

} // namespace eng

#ifdef NDEBUG
// Compiled out: the arguments sit in an unevaluated operand, so nothing runs, yet what is only
// logged still counts as used and release builds stay as warning-free as debug ones.
#define ENG_LOG_DEBUG(...) ((void)sizeof(::eng::detail::concat(__VA_ARGS__)))
#else
#define ENG_LOG_DEBUG(...) ::eng::logLine(::eng::LogLevel::Debug, ::eng::detail::concat(__VA_ARGS__))
#endif
