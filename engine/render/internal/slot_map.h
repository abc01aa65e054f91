/*
 * Keeps objects in a vector of slots and hands out handles made of a slot index and a generation.
 * Inserting reuses the most recently freed slot before growing the vector, and erasing advances
 * the generation so earlier handles stop matching. Growing can move the objects, so a pointer from
 * get must not be kept across an insert.
 */
#pragma once
// Private to engine/render: objects addressed by generational handles (see Handle in
// render_types.h). Freed slots are reused; their generation moves on so old handles read empty.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace eng::gfx {

template <class T, class H>
class SlotMap {
public:
    H insert(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.value.emplace(std::move(value));
        ++count_;
        return H{index, s.generation};
    }

    bool erase(H h) {
        if (!get(h)) return false;
        Slot& s = slots_[h.index];
        s.value.reset();
        // Skips 0 when the counter wraps, so no handle is issued with generation 0.
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(h.index);
        --count_;
        return true;
    }

    T* get(H h) {
        if (h.index >= slots_.size()) return nullptr;
        Slot& s = slots_[h.index];
        // Checking the value alone is not enough: a reused slot is occupied again, but under a
        // newer generation.
        return s.value && s.generation == h.generation ? &*s.value : nullptr;
    }
    const T* get(H h) const { return const_cast<SlotMap*>(this)->get(h); }

    // Slot-order access for walking every live entry.
    uint32_t slotCount() const { return static_cast<uint32_t>(slots_.size()); }
    bool aliveAt(uint32_t i) const { return slots_[i].value.has_value(); }
    // Requires aliveAt(i); reading an empty optional is undefined.
    T& at(uint32_t i) { return *slots_[i].value; }
    const T& at(uint32_t i) const { return *slots_[i].value; }
    H handleAt(uint32_t i) const { return H{i, slots_[i].generation}; }
    uint32_t size() const { return count_; }

    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(handleAt(i), *slots_[i].value);
    }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint32_t count_ = 0;
};

} // namespace eng::gfx
