#pragma once
// Weak handles to scene objects and components.
//
// A handle is a slot index plus a generation. The slot tables are process-wide and every
// new target takes a fresh generation from one counter, so a handle kept past its target's
// destruction (a static Instance field of an unloaded scene, a handle from an old test world)
// reads empty instead of dangling or pointing at a newer object.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class SceneObject;
class Component;

// Base of everything a handle can point at.
class Referenceable {
public:
    uint32_t slotIndex() const { return slotIndex_; }
    uint32_t slotGeneration() const { return slotGeneration_; }

protected:
    Referenceable() = default;
    Referenceable(const Referenceable&) = delete;
    Referenceable& operator=(const Referenceable&) = delete;

private:
    friend class SlotTable;
    uint32_t slotIndex_ = 0;
    uint32_t slotGeneration_ = 0;
};

class SlotTable {
public:
    void add(Referenceable& target);
    void remove(Referenceable& target);
    Referenceable* get(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.target : nullptr;
    }

    static SlotTable& objects();
    static SlotTable& components();

private:
    struct Slot {
        Referenceable* target = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_{Slot{}}; // slot 0 is never used: index 0 means empty
    std::vector<uint32_t> free_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {} // NOLINT: a null handle reads like nullptr
    Handle(T* target) {       // NOLINT: handles are made from pointers all the time
        if (target) {
            const Referenceable& r = *target;
            index_ = r.slotIndex();
            generation_ = r.slotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {} // NOLINT

    T* get() const {
        if (index_ == 0) return nullptr;
        Referenceable* r = table().get(index_, generation_);
        return r ? static_cast<T*>(r) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty handle: check it with get() or bool first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() { index_ = generation_ = 0; }
    // True when the handle was never set (as opposed to set and then destroyed).
    bool isNull() const { return index_ == 0; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    static SlotTable& table() {
        if constexpr (std::is_base_of_v<Component, T>)
            return SlotTable::components();
        else
            return SlotTable::objects();
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

using ObjectHandle = Handle<SceneObject>;
using ComponentHandle = Handle<Component>;

} // namespace eng
