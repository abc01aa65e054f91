#pragma once
// Typed notifications with subscribe and unsubscribe (an enemy died, a video completed).
// Emitting is safe while handlers subscribe or unsubscribe: a handler removed during an emit
// is not called afterwards; one added during an emit first runs on the next emit.
// Components unsubscribe in OnDisable, so events reach only active objects.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
public:
    using Id = uint32_t;

    Id subscribe(std::function<void(Args...)> handler) {
        const Id id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void unsubscribe(Id id) {
        for (auto& h : handlers_)
            if (h.id == id) {
                h.id = 0;
                dirty_ = true;
            }
        if (emitting_ == 0) compact();
    }
    void emit(Args... args) {
        ++emitting_;
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i)
            if (handlers_[i].id != 0) {
                auto fn = handlers_[i].fn;  // the vector may grow while it runs
                fn(args...);
            }
        if (--emitting_ == 0) compact();
    }
    size_t subscriberCount() const {
        size_t n = 0;
        for (const auto& h : handlers_) n += h.id != 0;
        return n;
    }
    void clear() {
        for (auto& h : handlers_) h.id = 0;
        dirty_ = true;
        if (emitting_ == 0) compact();
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };
    void compact() {
        if (!dirty_) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
    int emitting_ = 0;
    bool dirty_ = false;
};

}  // namespace eng
