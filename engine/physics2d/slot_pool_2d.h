#pragma once

// Internal: storage behind the world's ids. A slot is reused after its object is destroyed,
// with a new generation, so an old id to it reads as stale.

#include <cstdint>
#include <vector>

namespace eng::physics2d_detail {

// T needs `uint32_t generation` and `bool live`, and must be default-constructible.
template <class T>
class SlotPool {
public:
    uint32_t acquire() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
            slots_.back().generation = 1;
        }
        T& slot = slots_[index];
        slot.live = true;
        ++liveCount_;
        return index;
    }

    // The slot is wiped; its generation moves on (skipping 0, the null id).
    void release(uint32_t index) {
        uint32_t next = slots_[index].generation + 1;
        slots_[index] = T{};
        slots_[index].generation = next == 0 ? 1 : next;
        slots_[index].live = false;
        free_.push_back(index);
        --liveCount_;
    }

    T* find(uint32_t index, uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        T& slot = slots_[index];
        return slot.live && slot.generation == generation ? &slot : nullptr;
    }
    const T* find(uint32_t index, uint32_t generation) const {
        return const_cast<SlotPool*>(this)->find(index, generation);
    }

    T& at(uint32_t index) { return slots_[index]; }
    const T& at(uint32_t index) const { return slots_[index]; }
    std::size_t liveCount() const { return liveCount_; }

private:
    std::vector<T> slots_;
    std::vector<uint32_t> free_;
    std::size_t liveCount_ = 0;
};

} // namespace eng::physics2d_detail
