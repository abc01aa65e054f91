#pragma once
// The components that take part in one per-frame phase, in a stable order (creation serial).
// Changes made while the phase runs are safe: removals leave a hole that is skipped, additions
// wait in a pending list that joins at the next run.

#include "engine/core/component.h"

#include <algorithm>
#include <vector>

namespace eng {

class PhaseList {
public:
    void add(Component* c) { pending_.push_back(c); }
    void remove(Component* c);
    size_t size() const { return items_.size() + pending_.size(); }

    template <class F>
    void run(F&& f) {
        mergePending();
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = items_[i]) f(c);
        compact();
    }

    void clear() {
        items_.clear();
        serials_.clear();
        pending_.clear();
        holes_ = false;
    }

private:
    void mergePending();
    void compact();

    std::vector<Component*> items_;
    std::vector<uint64_t> serials_; // kept beside items so holes stay searchable
    std::vector<Component*> pending_;
    std::vector<Component*> scratch_;
    std::vector<uint64_t> scratchSerials_;
    bool holes_ = false;
};

} // namespace eng
