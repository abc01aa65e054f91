/*
 * Wraps nlohmann::json in plain functions, so that callers such as the vector codec can handle
 * Json values without including the library's full header. Type tests come first: the getters
 * convert directly and expect a value of the matching kind.
 */
#include "engine/core/json_access.h"

#include <nlohmann/json.hpp>

namespace eng::jsonv {

bool isNull(const Json& j) {
    return j.is_null();
}
bool isArray(const Json& j) {
    return j.is_array();
}
bool isObject(const Json& j) {
    return j.is_object();
}
bool isString(const Json& j) {
    return j.is_string();
}
bool isNumber(const Json& j) {
    return j.is_number();
}
bool isInteger(const Json& j) {
    // A float counts when truncating it changes nothing: 4.0 passes, 4.5 becomes 4 and does not.
    return j.is_number_integer() ||
           (j.is_number_float() &&
            j.get<double>() == static_cast<double>(static_cast<long long>(j.get<double>())));
}
bool isBool(const Json& j) {
    return j.is_boolean();
}
size_t size(const Json& j) {
    return j.size();
}
const Json& at(const Json& j, size_t i) {
    return j[i];
}
const Json* member(const Json& j, std::string_view key) {
    // A value that is not an object gives the same nullptr as a missing key. The pointer refers
    // into j and lasts only as long as that element.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
std::string getString(const Json& j) {
    return j.get<std::string>();
}
double getNumber(const Json& j) {
    return j.get<double>();
}
long long getInteger(const Json& j) {
    // A float is truncated, so call isInteger first if a fraction should be refused.
    return j.is_number_integer() ? j.get<long long>() : static_cast<long long>(j.get<double>());
}
bool getBool(const Json& j) {
    return j.get<bool>();
}

// Supplies the \"found ...\" half of the codecs' error messages.
std::string describe(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array of " + std::to_string(j.size());
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    default:
        return "an unsupported value";
    }
}

void setNull(Json& out) {
    out = nullptr;
}
void setArray(Json& out, size_t n) {
    // Filled with n nulls so that slot() can then hand out each index below n for writing.
    out = Json::array();
    for (size_t i = 0; i < n; ++i)
        out.push_back(nullptr);
}
Json& slot(Json& out, size_t i) {
    return out[i];
}
void setString(Json& out, std::string_view s) {
    out = std::string(s);
}
void setNumber(Json& out, double v) {
    out = v;
}
void setInteger(Json& out, long long v) {
    out = v;
}
void setBool(Json& out, bool v) {
    out = v;
}

} // namespace eng::jsonv
