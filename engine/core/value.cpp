/*
 * Reads the stored variant as the type a caller asks for. Each method tries the exact type first,
 * then the conversions it supports, and otherwise returns a zero, false or empty value, so a
 * mismatch is silent.
 */
#include "engine/core/value.h"

#include <cmath>

namespace eng {

bool Value::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* f = std::get_if<float>(&v_)) return *f != 0.f;
    return false;
}

int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

float Value::asFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.f : 0.f;
    return 0.f;
}

std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    // Numbers become text from int alone; a stored float or bool yields an empty string.
    if (auto* i = std::get_if<int>(&v_)) return std::to_string(*i);
    return {};
}

glm::vec2 Value::asVec2() const {
    if (auto* v = std::get_if<glm::vec2>(&v_)) return *v;
    if (auto* v = std::get_if<glm::vec3>(&v_)) return glm::vec2(*v);
    return {};
}

glm::vec3 Value::asVec3() const {
    if (auto* v = std::get_if<glm::vec3>(&v_)) return *v;
    if (auto* v = std::get_if<glm::vec2>(&v_)) return glm::vec3(*v, 0.f);
    return {};
}

ObjectHandle Value::asObject() const {
    if (auto* h = std::get_if<ObjectHandle>(&v_)) return *h;
    return {};
}

} // namespace eng
