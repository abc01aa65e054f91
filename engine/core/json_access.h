#pragma once
// A narrow window onto JSON values for the field codecs, so component headers never pull in
// the whole JSON library.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {
using Json = nlohmann::json;

namespace jsonv {
bool isNull(const Json& j);
bool isArray(const Json& j);
bool isObject(const Json& j);
bool isString(const Json& j);
bool isNumber(const Json& j);
bool isInteger(const Json& j);
bool isBool(const Json& j);
size_t size(const Json& j);
const Json& at(const Json& j, size_t i);
const Json* member(const Json& j, std::string_view key); // nullptr when absent
std::string getString(const Json& j);
double getNumber(const Json& j);
long long getInteger(const Json& j);
bool getBool(const Json& j);
// A short description of the value's kind for error messages ("a string", "an array of 3").
std::string describe(const Json& j);

void setNull(Json& out);
void setArray(Json& out, size_t n);
Json& slot(Json& out, size_t i);
void setString(Json& out, std::string_view s);
void setNumber(Json& out, double v);
void setInteger(Json& out, long long v);
void setBool(Json& out, bool v);
} // namespace jsonv
} // namespace eng
