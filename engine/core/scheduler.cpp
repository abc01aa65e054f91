/*
 * Runs coroutine sequences and delayed calls on behalf of components, each kind in its own vector.
 * A sequence runs to its first wait inside start, and runSequences later resumes it when that wait
 * is over; delayed calls fire from runDelayedCalls. Code that runs may start, stop or cancel
 * entries, so loops go by index, ended entries are only marked, and compact removes them after the
 * pass. Owners are raw pointers, so a component's entries must be ended before it is destroyed.
 */
#include "engine/core/scheduler.h"

#include "engine/core/clock.h"
#include "engine/core/type_info.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

Scheduler::~Scheduler() {
    clear();
}

// Destroying the root handle is what frees a suspended coroutine; dropping the entry alone would
// leak it.
void Scheduler::clear() {
    for (auto& e : sequences_)
        if (e.root) e.root.destroy();
    sequences_.clear();
    calls_.clear();
}

SequenceId Scheduler::start(Component& owner, Sequence sequence, const Clock& clock) {
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    const SequenceId id = nextId_++;
    sequences_.push_back({id, &owner, h, false, false});
    // Run at once up to the first wait, like any call; it may finish right here.
    const size_t index = sequences_.size() - 1;
    sequences_[index].running = true;
    h.resume();
    SequenceEntry& e = sequences_[index];
    e.running = false;
    if (h.done() || e.stopRequested) finish(e);
    (void)clock;
    return id;
}

void Scheduler::finish(SequenceEntry& e) {
    if (e.root) e.root.destroy();
    // The empty root marks the entry as dead for the other methods until compact erases it.
    e.root = {};
    e.owner = nullptr;
    sequencesDirty_ = true;
}

void Scheduler::stop(SequenceId id) {
    for (auto& e : sequences_)
        if (e.id == id && e.root) {
            if (e.running)
                e.stopRequested = true; // freed once it suspends: it is on the stack now
            else
                finish(e);
        }
}

// A sequence may stop its own owner's sequences; it then runs on to its next suspension and is
// freed there.
void Scheduler::stopAllOf(const Component& owner) {
    for (auto& e : sequences_)
        if (e.owner == &owner && e.root) {
            if (e.running)
                e.stopRequested = true;
            else
                finish(e);
        }
}

size_t Scheduler::runningSequences() const {
    return static_cast<size_t>(
        std::count_if(sequences_.begin(), sequences_.end(),
                      [](const SequenceEntry& e) { return e.root && !e.stopRequested; }));
}

bool Scheduler::resumeIfDue(size_t index, const Clock& clock) {
    Sequence::Handle root = sequences_[index].root;
    // The wait and the point to resume belong to the leaf, while done and destroy are asked of the
    // root.
    auto leaf = root.promise().leaf;
    const detail::WaitState& w = leaf.promise().wait;
    // A wait never ends in the frame it began.
    if (clock.frameCount() <= w.frame) return false;
    switch (w.kind) {
    // A hair of tolerance: times are sums of frame steps, and 0.05 s made of five 0.01 s
    // frames must count as 0.05 s, not wait a frame longer.
    case detail::WaitKind::GameTime:
        if (clock.time() + kTimeEpsilon < w.until) return false;
        break;
    case detail::WaitKind::RealTime:
        if (clock.realtimeSinceStartup() + kTimeEpsilon < w.until) return false;
        break;
    case detail::WaitKind::Until:
        // A missing condition counts as met.
        if (w.condition && !w.condition()) return false;
        break;
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::None:
        break;
    }
    // Left set on return; runSequences clears it after finding the entry again by index.
    sequences_[index].running = true;
    leaf.resume();
    return true;
}

void Scheduler::runSequences(const Clock& clock) {
    // Sequences started during this pass have already had their first run in start, so they are
    // left for the next pass.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!sequences_[i].root || sequences_[i].stopRequested) continue;
        if (!resumeIfDue(i, clock)) continue;
        SequenceEntry& e = sequences_[i]; // the vector may have grown while it ran
        e.running = false;
        if (e.root.done() || e.stopRequested) finish(e);
    }
    if (sequencesDirty_) {
        compact(sequences_);
        sequencesDirty_ = false;
    }
}

// due is a point on the clock's game time, not a delay. A negative period means a single call.
void Scheduler::invoke(Component& owner, const OpAccess& op, double due, float period) {
    calls_.push_back({&owner, &op, due, period, true});
}

void Scheduler::cancel(const Component& owner, Name op) {
    for (auto& c : calls_)
        if (c.alive && c.owner == &owner && c.op->name() == op) {
            // Only marked, since a delayed call may cancel others while runDelayedCalls is going
            // through the vector by index.
            c.alive = false;
            callsDirty_ = true;
        }
}

void Scheduler::cancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.alive && c.owner == &owner) {
            c.alive = false;
            callsDirty_ = true;
        }
}

bool Scheduler::isInvoking(const Component& owner, Name op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const CallEntry& c) {
        return c.alive && c.owner == &owner && (op.empty() || c.op->name() == op);
    });
}

void Scheduler::runDelayedCalls(const Clock& clock) {
    // Frozen time fires nothing, even a call that is already due.
    if (clock.timeScale() <= 0.f) return;
    const double now = clock.time();
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!calls_[i].alive || now + kTimeEpsilon < calls_[i].due) continue;
        Component* owner = calls_[i].owner;
        const OpAccess* op = calls_[i].op;
        // The entry is updated before the call, so a single call no longer counts as pending while
        // it runs and may schedule itself again.
        if (calls_[i].period < 0.f) {
            calls_[i].alive = false;
            callsDirty_ = true;
        } else {
            // The period is added to due, not to now, so late frames cause no drift. With due 1.0,
            // period 0.5 and now 2.2, this pass fires once and sets due to 1.5; the next pass
            // fires again. The minimum keeps due moving when the period is zero.
            calls_[i].due += std::max(calls_[i].period, 1e-4f);
        }
        op->call(*owner, Value());
    }
    if (callsDirty_) {
        compact(calls_);
        callsDirty_ = false;
    }
}

// remove_if keeps the order of the survivors, so entries go on running in the order they were
// added.
template <class V>
void Scheduler::compact(V& v) {
    using E = typename V::value_type;
    if constexpr (std::is_same_v<E, SequenceEntry>)
        v.erase(std::remove_if(v.begin(), v.end(), [](const E& e) { return !e.root; }), v.end());
    else
        v.erase(std::remove_if(v.begin(), v.end(), [](const E& e) { return !e.alive; }), v.end());
}

} // namespace eng
