/*
 * Records log lines by installing a sink that appends to entries_, from which every query reads.
 * The constructor installs the sink and the destructor replaces it with an empty one, so only
 * lines logged in between are recorded.
 */
#include "engine/testing/log_capture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng::test {

namespace {
const char* levelName(LogLevel level) {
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

LogCapture::LogCapture(bool echo) {
    const char* env = std::getenv("GAME_TEST_LOG");
    // Unset, empty or "0" leaves echo off; another value, such as "1", turns it on. The variable
    // can only add echo: echo = true wins whatever it holds.
    echo_ = echo || (env && std::strcmp(env, "0") != 0 && *env);
    // The sink holds this, so the capture must stay at one address while installed. Each text is
    // copied, since a string_view does not own its characters.
    setLogSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
        if (echo_)
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    });
}

LogCapture::~LogCapture() {
    setLogSink({});
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

size_t LogCapture::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += e.level == level;
    return n;
}

size_t LogCapture::countContaining(std::initializer_list<std::string_view> needles, LogLevel minimum) const {
    size_t n = 0;
    for (const auto& e : entries_) {
        if (e.level < minimum) continue;
        bool all = true;
        for (std::string_view needle : needles)
            all &= e.text.find(needle) != std::string::npos;
        // With no needles, all stays true, so every line at or above minimum counts.
        n += all;
    }
    return n;
}

std::string LogCapture::dump() const {
    std::string out;
    for (const auto& e : entries_)
        out += std::string("[") + levelName(e.level) + "] " + e.text + "\n";
    return out.empty() ? "(no log lines)\n" : out;
}

} // namespace eng::test
