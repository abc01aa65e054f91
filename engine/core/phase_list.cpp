/*
 * Keeps live components sorted by creation serial, with serials_ parallel to items_. Removal only
 * nulls an entry, compact() closes the gaps, and mergePending() brings waiting additions into
 * order before a run.
 */
#include "engine/core/phase_list.h"

namespace eng {

void PhaseList::remove(Component* c) {
    auto p = std::find(pending_.begin(), pending_.end(), c);
    if (p != pending_.end()) {
        pending_.erase(p);
        return;
    }
    // A hole keeps its serial, so the array stays sorted and searchable even with nulls in items_.
    auto it = std::lower_bound(serials_.begin(), serials_.end(), c->serial());
    const size_t i = static_cast<size_t>(it - serials_.begin());
    if (i < items_.size() && items_[i] == c) {
        items_[i] = nullptr;
        holes_ = true;
    }
}

void PhaseList::compact() {
    if (!holes_) return;
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r)
        if (items_[r]) {
            items_[w] = items_[r];
            serials_[w] = serials_[r];
            ++w;
        }
    items_.resize(w);
    serials_.resize(w);
    holes_ = false;
}

void PhaseList::mergePending() {
    if (pending_.empty()) return;
    // Holes must go first, since the merge below calls serial() on the old items.
    compact();
    std::sort(pending_.begin(), pending_.end(),
              [](const Component* a, const Component* b) { return a->serial() < b->serial(); });
    // Usual case: with serials 3, 7 stored and 9, 12 pending, appending keeps the order. A pending
    // 5 needs the full merge.
    if (serials_.empty() || pending_.front()->serial() > serials_.back()) {
        for (Component* c : pending_) {
            items_.push_back(c);
            serials_.push_back(c->serial());
        }
    } else {
        scratch_.clear();
        scratchSerials_.clear();
        size_t i = 0, j = 0;
        while (i < items_.size() || j < pending_.size()) {
            const bool takeOld =
                j == pending_.size() || (i < items_.size() && serials_[i] < pending_[j]->serial());
            Component* c = takeOld ? items_[i++] : pending_[j++];
            scratch_.push_back(c);
            scratchSerials_.push_back(c->serial());
        }
        items_.swap(scratch_);
        serials_.swap(scratchSerials_);
    }
    pending_.clear();
}

} // namespace eng
