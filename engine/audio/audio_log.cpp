#include "engine/audio/audio_log.h"

#include <cstdio>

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
    std::fprintf(stderr, "[audio] %.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace eng
