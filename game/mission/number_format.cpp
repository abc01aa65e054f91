/*
 * Formats floats in stack buffers; a failed conversion gives "0" and a negative countdown counts
 * as zero.
 */
#include "game/mission/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

std::string formatNumber(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string formatCountdown(float seconds) {
    if (seconds < 0.f) seconds = 0.f;
    int minutes = static_cast<int>(std::floor(seconds / 60.f));
    // 119.6 s gives 1 minute and 59.6, which rounds to 60 and carries to "02:00".
    int secs = static_cast<int>(std::lround(std::fmod(seconds, 60.f)));
    if (secs >= 60) {
        secs -= 60;
        minutes += 1;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
    return buf;
}

} // namespace game
