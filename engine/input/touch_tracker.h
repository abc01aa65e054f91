#pragma once
// Turns finger down/move/up events into per-frame touches with phases and small ids.

#include "engine/input/touch.h"

#include <array>
#include <cstdint>
#include <span>

namespace eng {

class TouchTracker {
public:
    static constexpr int kMaxTouches = 10; // further fingers are ignored until one lifts

    // Identifies where a finger comes from: a touch device's finger id, or the mouse.
    struct Source {
        int64_t finger = 0;
        bool mouse = false;
        bool operator==(const Source&) const = default;
    };

    // In the order they went down.
    std::span<const Touch> touches() const { return {touches_.data(), static_cast<size_t>(count_)}; }
    int count() const { return count_; }
    const Touch* find(int id) const;
    bool active(Source source) const { return findLive(source) >= 0; }

    // Drops touches that ended last frame, turns the rest Stationary, and reports the end of
    // touches that went down and up within the previous frame (so their Began is never lost).
    void beginFrame();
    void down(Source source, glm::vec2 pos);
    void move(Source source, glm::vec2 pos);
    void up(Source source, glm::vec2 pos);
    void cancel(Source source);
    void cancelAll();

private:
    struct Extra {
        Source source;
        bool endPending = false; // lifted in the frame it began
        TouchPhase pendingPhase = TouchPhase::Ended;
    };

    int findLive(Source source) const; // a touch of this source that has not ended
    int lowestFreeId() const;
    void finish(int index, TouchPhase phase, glm::vec2 pos, bool atPos);

    std::array<Touch, kMaxTouches> touches_{};
    std::array<Extra, kMaxTouches> extras_{};
    int count_ = 0;
};

} // namespace eng
