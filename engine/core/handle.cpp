/*
 * Gives each target a slot and a generation, and empties the slot on removal so that handles still
 * holding the old pair find nothing.
 */
#include "engine/core/handle.h"

namespace eng {
namespace {
// Both tables draw from this one counter, so a reused slot gets a new generation.
uint32_t nextGeneration() {
    static uint32_t counter = 0;
    ++counter;
    if (counter == 0) ++counter; // after wrapping, 0 stays reserved for empty
    return counter;
}
} // namespace

void SlotTable::add(Referenceable& target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index] = {&target, nextGeneration()};
    target.slotIndex_ = index;
    target.slotGeneration_ = slots_[index].generation;
}

void SlotTable::remove(Referenceable& target) {
    const uint32_t index = target.slotIndex_;
    // Index 0 means not registered, which makes a second remove harmless.
    if (index == 0 || index >= slots_.size() || slots_[index].target != &target) return;
    slots_[index] = {};
    free_.push_back(index);
    target.slotIndex_ = 0;
}

SlotTable& SlotTable::objects() {
    static SlotTable t;
    return t;
}

SlotTable& SlotTable::components() {
    static SlotTable t;
    return t;
}

} // namespace eng
