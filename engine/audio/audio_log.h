#pragma once

#include <string_view>

namespace eng {

// Where the audio module's log lines go. The core's log will install itself here; until then
// (and in tools) lines go to stderr. Tests install a sink to check what was reported.
using AudioLogSink = void (*)(std::string_view line);

// nullptr restores the stderr default. Not thread-safe: set it before audio starts.
void setAudioLogSink(AudioLogSink sink);
void audioLog(std::string_view line);

} // namespace eng
