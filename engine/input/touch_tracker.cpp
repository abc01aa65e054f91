/*
 * Keeps touches in the first count_ slots of touches_, with bookkeeping for each at the same index
 * in extras_. Events change a touch at once, but its Began phase is held for the whole frame, so
 * an end arriving in that frame waits for beginFrame. Finished touches stay readable until
 * beginFrame removes them.
 */
#include "engine/input/touch_tracker.h"

namespace eng {
namespace {

bool finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
}

} // namespace

const Touch* TouchTracker::find(int id) const {
    for (int i = 0; i < count_; ++i) {
        if (touches_[i].id == id) return &touches_[i];
    }
    return nullptr;
}

int TouchTracker::findLive(Source source) const {
    for (int i = 0; i < count_; ++i) {
        // A touch with a pending end is skipped, so a second tap by the same finger within one
        // frame becomes a new touch.
        if (extras_[i].source == source && !finished(touches_[i]) && !extras_[i].endPending) return i;
    }
    return -1;
}

int TouchTracker::lowestFreeId() const {
    for (int id = 0;; ++id) {
        // Finished touches still in the array keep their ids reserved.
        if (!find(id)) return id;
    }
}

void TouchTracker::beginFrame() {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        if (finished(touches_[i])) continue;
        // Both arrays are compacted together, keeping their indices matched and the order of
        // arrival.
        touches_[kept] = touches_[i];
        extras_[kept] = extras_[i];
        Touch& t = touches_[kept];
        Extra& x = extras_[kept];
        t.deltaPosition = glm::vec2(0);
        if (x.endPending) {
            t.phase = x.pendingPhase;
            x.endPending = false;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        ++kept;
    }
    count_ = kept;
}

void TouchTracker::down(Source source, glm::vec2 pos) {
    // A second down from a finger we still track means we missed its up: treat it as a move.
    if (int i = findLive(source); i >= 0) {
        move(source, pos);
        return;
    }
    // The later moves and up of a finger dropped here find no live touch and do nothing.
    if (count_ == kMaxTouches) return;
    Touch& t = touches_[count_];
    t.id = lowestFreeId();
    t.phase = TouchPhase::Began;
    t.position = t.startPosition = pos;
    t.deltaPosition = glm::vec2(0);
    extras_[count_] = Extra{source};
    ++count_;
}

void TouchTracker::move(Source source, glm::vec2 pos) {
    const int i = findLive(source);
    if (i < 0) return;
    Touch& t = touches_[i];
    if (pos == t.position) return;
    // A new touch follows the finger but keeps Began and a zero delta: down at x 100, then 110,
    // reads position 110, delta 0.
    if (t.phase != TouchPhase::Began) {
        t.deltaPosition += pos - t.position;
        t.phase = TouchPhase::Moved;
    }
    t.position = pos;
}

void TouchTracker::finish(int i, TouchPhase phase, glm::vec2 pos, bool atPos) {
    Touch& t = touches_[i];
    if (atPos && pos != t.position) {
        if (t.phase != TouchPhase::Began) t.deltaPosition += pos - t.position;
        t.position = pos;
    }
    if (t.phase == TouchPhase::Began) {
        // A tap inside frame N reads Began in N, Ended in N+1, and is gone in N+2.
        extras_[i].endPending = true;
        extras_[i].pendingPhase = phase;
    } else {
        t.phase = phase;
    }
}

void TouchTracker::up(Source source, glm::vec2 pos) {
    if (int i = findLive(source); i >= 0) finish(i, TouchPhase::Ended, pos, true);
}

void TouchTracker::cancel(Source source) {
    if (int i = findLive(source); i >= 0) finish(i, TouchPhase::Cancelled, {}, false);
}

void TouchTracker::cancelAll() {
    for (int i = 0; i < count_; ++i) {
        if (!finished(touches_[i]) && !extras_[i].endPending) finish(i, TouchPhase::Cancelled, {}, false);
    }
}

} // namespace eng
