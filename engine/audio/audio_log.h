#pragma once

#include <string_view>

namespace eng {

// Where the audio module's log lines go: the engine's log (as warnings) unless a sink is
// installed. Tests install a sink to check what was reported.
using AudioLogSink = void (*)(std::string_view line);

// nullptr restores the default. Not thread-safe: set it before audio starts.
void setAudioLogSink(AudioLogSink sink);
void audioLog(std::string_view line);

} // namespace eng
