#pragma once
// How the in-level interface writes numbers.

#include <string>

namespace game {

// A number in its shortest exact form: 3 -> "3", 2.5 -> "2.5".
std::string formatNumber(float value);

// Seconds left as "MM:SS", seconds rounded to the nearest whole one. A remainder that rounds
// up to 60 carries into the minutes, so 59.7 s reads "01:00", never "00:60".
std::string formatCountdown(float seconds);

} // namespace game
