#pragma once
// Interned names: a string stored once, compared and hashed as a small integer.
// Operation names, tags, message names and axis names are resolved to a Name once and
// then compared per frame without touching the characters.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Name {
public:
    Name() = default;
    Name(std::string_view text); // NOLINT(google-explicit-constructor): names read like strings
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    std::string_view str() const;
    const char* c_str() const;
    uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }

    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
    friend bool operator!=(Name a, Name b) { return a.id_ != b.id_; }
    friend bool operator<(Name a, Name b) { return a.id_ < b.id_; }

private:
    uint32_t id_ = 0; // 0 is the empty name
};

} // namespace eng

template <>
struct std::hash<eng::Name> {
    size_t operator()(eng::Name n) const noexcept { return n.id(); }
};
