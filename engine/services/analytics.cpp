/*
 * Appends events to a local file once initialization has passed every check; until then events are
 * silently dropped. The keys are only tested for being present and are neither stored nor written.
 */
#include "engine/services/analytics.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace eng {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

void Analytics::initialize(const std::filesystem::path& dataDir, std::string_view gameKey,
                           std::string_view secretKey, bool enabled) {
    // Cleared first, so each early return leaves analytics off.
    enabled_ = false;
    if (!enabled) {
        logInfo("analytics is turned off by the build settings");
        return;
    }
    if (gameKey.empty() || secretKey.empty()) {
        logWarning("analytics has no game key or secret key in the build settings and stays off");
        return;
    }
    std::error_code ec;
    // The error is not examined here because a missing folder makes the open below fail, which is
    // reported.
    std::filesystem::create_directories(dataDir, ec);
    file_ = dataDir / "analytics.jsonl";
    out_.open(file_, std::ios::app);
    if (!out_) {
        logWarning("analytics cannot write ", file_.string(), " and stays off");
        return;
    }
    enabled_ = true;
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view text) {
    if (!enabled_) return;
    const double t = now ? now()
                         : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Compact JSON escapes newlines inside the text, so one event stays on one line.
    nlohmann::json line{{"time", t}, {"event", "progression"}, {"status", progressionStatusName(status)},
                        {"text", std::string(text)}};
    out_ << line.dump() << '\n';
    out_.flush();
    // Warns once per object, so a full disk does not flood the log with every event.
    if (!out_ && !warnedWriteFailure_) {
        warnedWriteFailure_ = true;
        logWarning("analytics could not write to ", file_.string());
    }
}

}  // namespace eng
