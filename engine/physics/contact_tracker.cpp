/*
 * Finds what began, continued or ended touching by walking two sorted pair lists side by side. A
 * step must call begin, add its points, seal them, optionally add impulses through findCurrent,
 * and then emit. The lookup and the walk both depend on seal leaving the current list sorted with
 * unique keys. After emit the finished step is in previous_ and current_ is empty.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace eng::physics_detail {

namespace {

// An exit keeps the place and normal last recorded for the pair; its velocity, impulse and point
// count are not copied, as the pair no longer touches.
ContactEvent makeEvent(ContactEventType type, const TouchingPair& pair, bool exiting) {
    ContactEvent event;
    event.type = type;
    event.bodyA = pair.key.bodyA;
    event.bodyB = pair.key.bodyB;
    event.shapeA = pair.key.shapeA;
    event.shapeB = pair.key.shapeB;
    event.bodyUserA = pair.bodyUserA;
    event.bodyUserB = pair.bodyUserB;
    event.shapeUserA = pair.shapeUserA;
    event.shapeUserB = pair.shapeUserB;
    event.point = pair.point;
    event.normal = pair.normal;
    if (!exiting) {
        event.relativeVelocity = pair.relativeVelocity;
        event.impulse = pair.impulse;
        event.pointCount = pair.pointCount;
    }
    return event;
}

ContactEventType enterType(bool trigger) {
    return trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionEnter;
}
ContactEventType stayType(bool trigger) {
    return trigger ? ContactEventType::TriggerStay : ContactEventType::CollisionStay;
}
ContactEventType exitType(bool trigger) {
    return trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit;
}

} // namespace

void ContactTracker::begin() {
    current_.clear();
}

void ContactTracker::seal() {
    // A total order (deepest point first within a pair), so the result does not depend on the
    // order Bullet found the points in; std::sort needs no buffer, unlike stable_sort, which
    // would allocate every step.
    std::sort(current_.begin(), current_.end(), [](const TouchingPair& a, const TouchingPair& b) {
        if (a.key != b.key) return a.key < b.key;
        // Depth is a signed distance, so the smaller value is the deeper one.
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.point.x != b.point.x) return a.point.x < b.point.x;
        if (a.point.y != b.point.y) return a.point.y < b.point.y;
        return a.point.z < b.point.z;
    });
    size_t out = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        // Sorting put equal keys next to each other, so one pass can compact in place; out never
        // runs ahead of i, so no unread entry is overwritten. Points with keys A, A, B end as A
        // with two points and B with one.
        if (out > 0 && current_[out - 1].key == current_[i].key) {
            TouchingPair& merged = current_[out - 1];
            merged.pointCount += current_[i].pointCount;
            // One trigger point makes the whole pair a trigger pair.
            merged.trigger = merged.trigger || current_[i].trigger;
            if (current_[i].depth < merged.depth) {
                merged.depth = current_[i].depth;
                merged.point = current_[i].point;
                merged.normal = current_[i].normal;
                merged.relativeVelocity = current_[i].relativeVelocity;
            }
            continue;
        }
        current_[out++] = current_[i];
    }
    current_.resize(out);
}

// Searches by halving, so it works only between seal and emit. The pointer leads into current_ and
// must not be kept beyond that.
TouchingPair* ContactTracker::findCurrent(const PairKey& key) {
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const TouchingPair& pair, const PairKey& k) { return pair.key < k; });
    return it != current_.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::emit(std::vector<ContactEvent>& out) {
    size_t p = 0, c = 0;
    // The smaller key at the two fronts is missing from the other list: previous {1, 2} and
    // current {2, 3} give exit 1, stay 2, enter 3.
    while (p < previous_.size() || c < current_.size()) {
        // The end checks come first so that neither list is indexed past its end; a list that has
        // run out lets the other drain.
        bool takePrevious =
            c == current_.size() || (p < previous_.size() && previous_[p].key < current_[c].key);
        bool takeCurrent =
            p == previous_.size() || (c < current_.size() && current_[c].key < previous_[p].key);
        if (takePrevious) {
            out.push_back(makeEvent(exitType(previous_[p].trigger), previous_[p], true));
            ++p;
        } else if (takeCurrent) {
            out.push_back(makeEvent(enterType(current_[c].trigger), current_[c], false));
            ++c;
        } else {
            // Same pair in both steps. A shape switched between trigger and solid ends one kind
            // of contact and starts the other.
            if (previous_[p].trigger == current_[c].trigger) {
                out.push_back(makeEvent(stayType(current_[c].trigger), current_[c], false));
            } else {
                out.push_back(makeEvent(exitType(previous_[p].trigger), previous_[p], true));
                out.push_back(makeEvent(enterType(current_[c].trigger), current_[c], false));
            }
            ++p;
            ++c;
        }
    }
    // Swapping keeps both buffers' capacity for the following steps, where copying would do
    // needless work.
    std::swap(previous_, current_);
    current_.clear();
}

// Replaces the contents of out, whereas emit appends. It reads previous_, which holds the latest
// emitted step, so the result is empty before the first emit.
void ContactTracker::touchingEvents(std::vector<ContactEvent>& out) const {
    out.clear();
    for (const TouchingPair& pair : previous_)
        out.push_back(makeEvent(stayType(pair.trigger), pair, false));
}

} // namespace eng::physics_detail
