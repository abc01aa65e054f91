/*
 * Interns strings in one mutex-guarded table: an id is the string's index in the deque, and the
 * map leads from text back to id. Slot 0 holds the empty string in both, matching a
 * default-constructed Name.
 */
#include "engine/core/name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace eng {
namespace {

// The table only grows; strings live in a deque so their addresses never move.
struct NameTable {
    std::mutex mutex;
    std::deque<std::string> strings{std::string()};
    std::unordered_map<std::string_view, uint32_t> ids{{std::string_view(), 0u}};
};

NameTable& table() {
    static NameTable t;
    return t;
}

} // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    t.strings.emplace_back(text);
    id_ = static_cast<uint32_t>(t.strings.size() - 1);
    // The key must view the deque's own copy, because the caller's text may be gone after this
    // call.
    t.ids.emplace(t.strings.back(), id_);
}

std::string_view Name::str() const {
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.strings[id_];
}

const char* Name::c_str() const {
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.strings[id_].c_str();
}

} // namespace eng
