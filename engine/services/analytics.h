#pragma once
// Progression events (a status and a text) written as JSON lines to analytics.jsonl in the
// data folder, one line per event, flushed at once so a crash loses nothing already sent.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    // Off when disabled by the build or when no key is configured (then it says so once).
    void initialize(const std::filesystem::path& dataDir, std::string_view gameKey, std::string_view secretKey,
                    bool enabled);
    bool enabled() const { return enabled_; }
    void progressionEvent(ProgressionStatus status, std::string_view text);
    const std::filesystem::path& logFile() const { return file_; }
    // Seconds since the epoch; replaceable for tests.
    std::function<double()> now;

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool enabled_ = false;
    bool warnedWriteFailure_ = false;
};

const char* progressionStatusName(ProgressionStatus status);

}  // namespace eng
