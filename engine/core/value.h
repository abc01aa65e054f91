#pragma once
// The argument of a named message, delayed call or UI binding: nothing, or one value.

#include "engine/core/handle.h"

#include <glm/glm.hpp>

#include <string>
#include <variant>

namespace eng {

class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, ObjectHandle>;

    Value() = default;
    Value(bool v) : v_(v) {}                       // NOLINT
    Value(int v) : v_(v) {}                        // NOLINT
    Value(float v) : v_(v) {}                      // NOLINT
    Value(double v) : v_(static_cast<float>(v)) {} // NOLINT
    Value(const char* v) : v_(std::string(v)) {}   // NOLINT
    Value(std::string v) : v_(std::move(v)) {}     // NOLINT
    Value(const glm::vec2& v) : v_(v) {}           // NOLINT
    Value(const glm::vec3& v) : v_(v) {}           // NOLINT
    Value(ObjectHandle v) : v_(v) {}               // NOLINT

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    // Conversions used when an operation's parameter type differs: numbers convert among
    // bool, int and float; anything else yields the type's default.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    glm::vec2 asVec2() const;
    glm::vec3 asVec3() const;
    ObjectHandle asObject() const;

private:
    Storage v_;
};

} // namespace eng
