/*
 * Passes each line to the installed sink as it is, or else to the engine's log as a warning
 * prefixed "audio: ".
 */
#include "engine/audio/audio_log.h"

#include "engine/core/log.h"

#include <string>

namespace eng {
namespace {
AudioLogSink g_sink = nullptr;
} // namespace

void setAudioLogSink(AudioLogSink sink) {
    g_sink = sink;
}

void audioLog(std::string_view line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    logLine(LogLevel::Warning, "audio: " + std::string(line));
}

} // namespace eng
