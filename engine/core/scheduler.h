#pragma once
// Runs timed sequences and delayed/repeating calls for the World. Entries keep raw owner
// pointers: the World stops an owner's entries before the owner is freed.

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/sequence.h"

#include <vector>

namespace eng {

class Clock;
class OpAccess;

class Scheduler {
public:
    ~Scheduler();

    SequenceId start(Component& owner, Sequence sequence, const Clock& clock);
    void stop(SequenceId id);
    void stopAllOf(const Component& owner);
    size_t runningSequences() const;

    void invoke(Component& owner, const OpAccess& op, double due, float period);
    void cancel(const Component& owner, Name op);
    void cancelAll(const Component& owner);
    bool isInvoking(const Component& owner, Name op) const;

    // The frame phase after Update: resumes due sequences, then fires due calls.
    void runSequences(const Clock& clock);
    void runDelayedCalls(const Clock& clock);

    void clear();

private:
    struct SequenceEntry {
        SequenceId id = 0;
        Component* owner = nullptr;
        Sequence::Handle root;
        bool running = false;
        bool stopRequested = false;
    };
    struct CallEntry {
        Component* owner = nullptr;
        const OpAccess* op = nullptr;
        double due = 0.0;
        float period = -1.f; // < 0: once
        bool alive = true;
    };

    bool resumeIfDue(size_t index, const Clock& clock);
    void finish(SequenceEntry& e);
    template <class V>
    static void compact(V& v);

    std::vector<SequenceEntry> sequences_;
    std::vector<CallEntry> calls_;
    SequenceId nextId_ = 1;
    bool sequencesDirty_ = false;
    bool callsDirty_ = false;
};

} // namespace eng
