/*
 * Converts field values to and from scene JSON, one codec per type. A reader that meets a wrong
 * shape or value records an error in the ReadContext, stamped with the current file, object,
 * component and field, and returns false. References take a second step: reading only queues the
 * path with a closure that will set the field, and resolveDeferred runs the queue once the objects
 * can be looked up. Several writers pick one fixed shape, so a value may be written in another
 * form than it was read in.
 */
#include "engine/core/field_codec.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace eng {

void ReadContext::error(std::string_view problem) {
    errors_.push_back(location() + ": " + std::string(problem));
}

// Parts that are still empty are left out, so an error raised before an object is entered names
// just the file.
std::string ReadContext::location() const {
    std::string s = file_;
    if (!objectPath.empty()) s += ": object '" + objectPath + "'";
    if (!componentType.empty()) s += ", component '" + componentType + "'";
    if (!fieldName.empty()) s += ", field '" + fieldName + "'";
    return s;
}

void ReadContext::deferObject(std::string path, Assign assign) {
    // The location is captured now because the context's path and field names will have moved on
    // by the time the reference is resolved.
    deferred_.push_back({std::move(path), std::move(assign), location()});
}

// A failed reference is recorded and the loop goes on, so one pass reports them all. The closures
// write through references to the fields, so every field read must still be at the same address
// when this runs.
void ReadContext::resolveDeferred(const std::function<SceneObject*(std::string_view)>& lookup) {
    for (auto& d : deferred_) {
        SceneObject* o = lookup(d.path);
        if (!o) {
            errors_.push_back(d.location + ": reference '" + d.path + "' does not resolve");
            continue;
        }
        std::string problem = d.assign(o);
        if (!problem.empty()) errors_.push_back(d.location + ": " + problem);
    }
    // Drops the closures with their references to fields, so a second call does not assign
    // anything again.
    deferred_.clear();
}

namespace {

// Returns false so that a reader can report and leave in one statement.
bool fail(ReadContext& ctx, const Json& j, std::string_view wanted) {
    ctx.error("expected " + std::string(wanted) + ", found " + jsonv::describe(j));
    return false;
}

// Accepts minCount to N numbers. Entries beyond the array's length keep what the caller put in
// out, which is how optional components get their defaults. A non-number part way through fails
// after the earlier entries have been written.
template <int N>
bool readFloats(const Json& j, float* out, int minCount, ReadContext& ctx, std::string_view wanted) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || j.size() > static_cast<size_t>(N))
        return fail(ctx, j, wanted);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return fail(ctx, j, wanted);
        out[i] = j[i].get<float>();
    }
    return true;
}

void writeFloats(const float* v, int n, Json& out) {
    out = Json::array();
    for (int i = 0; i < n; ++i)
        out.push_back(v[i]);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool FieldCodec<int>::read(const Json& j, int& out, ReadContext& ctx) {
    // Whole-valued floats count as integers here, so 3.0 reads as 3 while 2.5 is refused.
    if (!jsonv::isInteger(j) || !j.is_number()) return fail(ctx, j, "an integer");
    const long long v = jsonv::getInteger(j);
    // The value is checked while still 64 bits wide, as the cast to int would lose the excess:
    // 3000000000 is an error.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return fail(ctx, j, "a 32-bit integer");
    out = static_cast<int>(v);
    return true;
}
void FieldCodec<int>::write(const int& v, Json& out, WriteContext&) {
    out = v;
}

bool FieldCodec<unsigned>::read(const Json& j, unsigned& out, ReadContext& ctx) {
    // A numeric mask must be a JSON integer that fits 32 bits. Negative numbers and floats, even
    // 5.0, fall through to the array check and fail there.
    if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 0xFFFFFFFFll) {
        out = static_cast<unsigned>(j.get<long long>());
        return true;
    }
    if (!j.is_array()) return fail(ctx, j, "a layer mask (a number or an array of layer names)");
    unsigned mask = 0;
    for (const auto& e : j) {
        if (!e.is_string()) return fail(ctx, j, "an array of layer names");
        // Layer names belong to the current World's tags; with no World each name counts as
        // unknown.
        const int layer =
            World::current() ? World::current()->tags().layerFromName(e.get<std::string>()) : -1;
        if (layer < 0) {
            ctx.error("unknown layer '" + e.get<std::string>() + "'");
            return false;
        }
        // Each layer sets the bit of its index, so layers 0 and 3 give 1 | 8 = 9. Duplicates
        // change nothing and an empty array gives 0.
        mask |= 1u << layer;
    }
    // The result is gathered in a local first, so an unknown name leaves the field as it was.
    out = mask;
    return true;
}
void FieldCodec<unsigned>::write(const unsigned& v, Json& out, WriteContext&) {
    // The mask is written as a number even if it was read from layer names.
    out = v;
}

bool FieldCodec<float>::read(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) return fail(ctx, j, "a number");
    out = j.get<float>();
    return true;
}
void FieldCodec<float>::write(const float& v, Json& out, WriteContext&) {
    out = v;
}

bool FieldCodec<double>::read(const Json& j, double& out, ReadContext& ctx) {
    if (!j.is_number()) return fail(ctx, j, "a number");
    out = j.get<double>();
    return true;
}
void FieldCodec<double>::write(const double& v, Json& out, WriteContext&) {
    out = v;
}

bool FieldCodec<bool>::read(const Json& j, bool& out, ReadContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // The integers 0 and 1 also pass as bools; any other number is an error.
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
        out = j.get<int>() == 1;
        return true;
    }
    return fail(ctx, j, "a bool");
}
void FieldCodec<bool>::write(const bool& v, Json& out, WriteContext&) {
    out = v;
}

bool FieldCodec<std::string>::read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return fail(ctx, j, "a string");
    out = j.get<std::string>();
    return true;
}
void FieldCodec<std::string>::write(const std::string& v, Json& out, WriteContext&) {
    out = v;
}

bool FieldCodec<glm::vec2>::read(const Json& j, glm::vec2& out, ReadContext& ctx) {
    // The vector's components lie next to each other in memory, so the address of x serves as a
    // float array. The other vector codecs rely on this too.
    return readFloats<2>(j, &out.x, 2, ctx, "[x, y]");
}
void FieldCodec<glm::vec2>::write(const glm::vec2& v, Json& out, WriteContext&) {
    writeFloats(&v.x, 2, out);
}

bool FieldCodec<glm::vec3>::read(const Json& j, glm::vec3& out, ReadContext& ctx) {
    return readFloats<3>(j, &out.x, 3, ctx, "[x, y, z]");
}
void FieldCodec<glm::vec3>::write(const glm::vec3& v, Json& out, WriteContext&) {
    writeFloats(&v.x, 3, out);
}

bool FieldCodec<glm::vec4>::read(const Json& j, glm::vec4& out, ReadContext& ctx) {
    return readFloats<4>(j, &out.x, 4, ctx, "[x, y, z, w]");
}
void FieldCodec<glm::vec4>::write(const glm::vec4& v, Json& out, WriteContext&) {
    writeFloats(&v.x, 4, out);
}

bool FieldCodec<glm::quat>::read(const Json& j, glm::quat& out, ReadContext& ctx) {
    float v[4] = {0, 0, 0, 1};
    if (!readFloats<4>(j, v, 3, ctx, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]")) return false;
    // The array's length picks the meaning: three numbers are Euler degrees, four a quaternion.
    // The file puts w last but glm's constructor takes it first, hence v[3] in front; [0, 0, 0, 1]
    // is the identity. Normalising lets hand-typed values be slightly off unit length.
    if (j.size() == 3)
        out = Transform::fromEuler({v[0], v[1], v[2]});
    else
        out = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
    return true;
}
void FieldCodec<glm::quat>::write(const glm::quat& q, Json& out, WriteContext&) {
    // Rotations are written as three Euler angles, even those read from a quaternion.
    const glm::vec3 e = Transform::toEuler(q);
    writeFloats(&e.x, 3, out);
}

bool FieldCodec<Color>::read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so \"#RRGGBB\" gives an opaque colour.
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step takes the two digits after position i, and i / 2 is the channel.
            // \"#FF8000\" gives 255/255 = 1, 128/255 = about 0.5 and 0.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                // A bad digit yields -1 and clears ok; the channel computed from it is then never
                // copied out.
                ok &= hi >= 0 && lo >= 0;
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        return fail(ctx, j, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    float c[4] = {1, 1, 1, 1};
    if (!readFloats<4>(j, c, 3, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
void FieldCodec<Color>::write(const Color& v, Json& out, WriteContext&) {
    writeFloats(&v.r, 4, out);
}

namespace detail {

bool readReferencePath(const Json& j, std::string& path, ReadContext& ctx) {
    // Null becomes an empty path, which the reference codecs take as no object and do not defer.
    if (j.is_null()) {
        path.clear();
        return true;
    }
    if (!j.is_string()) return fail(ctx, j, "an object path or null");
    path = j.get<std::string>();
    return true;
}

void writeReferencePath(const SceneObject* o, Json& out, WriteContext& ctx) {
    // No object, no pathOf function and an empty path all end up as null.
    const std::string p = o && ctx.pathOf ? ctx.pathOf(o) : std::string();
    if (p.empty())
        out = nullptr;
    else
        out = p;
}

bool readEnum(const Json& j, int& out, std::span<const char* const> names, ReadContext& ctx) {
    // A number is taken as it stands, without a check against the names, so values outside the
    // list can be read back after writeEnum has stored them.
    if (j.is_number_integer()) {
        out = j.get<int>();
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // A name's position is its value: with names A, B, C, \"C\" reads as 2. The name list must
        // therefore follow the enum's values from 0 without gaps.
        for (size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
        std::string known;
        for (const char* n : names)
            known += std::string(known.empty() ? "" : ", ") + n;
        ctx.error("unknown value '" + s + "'" + (known.empty() ? "" : " (expected one of: " + known + ")"));
        return false;
    }
    return fail(ctx, j, "an enum name or number");
}

void writeEnum(int v, std::span<const char* const> names, Json& out) {
    // Values outside the list, or of an enum without names, are written as numbers.
    if (v >= 0 && static_cast<size_t>(v) < names.size())
        out = names[static_cast<size_t>(v)];
    else
        out = v;
}

bool expectArray(const Json& j, ReadContext& ctx) {
    return j.is_array() || fail(ctx, j, "an array");
}

} // namespace detail

bool FieldCodec<ObjectHandle>::read(const Json& j, ObjectHandle& out, ReadContext& ctx) {
    std::string path;
    // Cleared first, so a reference that fails to read or resolve leaves an empty handle rather
    // than the old one.
    out.reset();
    if (!detail::readReferencePath(j, path, ctx)) return false;
    if (path.empty()) return true;
    // The closure keeps a reference to the field itself, so the owner must not move or be
    // destroyed before resolveDeferred.
    ctx.deferObject(std::move(path), [&out](SceneObject* o) -> std::string {
        out = ObjectHandle(o);
        return {};
    });
    return true;
}

void FieldCodec<ObjectHandle>::write(const ObjectHandle& v, Json& out, WriteContext& ctx) {
    detail::writeReferencePath(v.get(), out, ctx);
}

bool FieldCodec<std::vector<bool>>::read(const Json& j, std::vector<bool>& out, ReadContext& ctx) {
    if (!detail::expectArray(j, ctx)) return false;
    out.clear();
    for (const auto& e : j) {
        // The elements are packed bits that cannot bind to bool&, so each is read into a local. A
        // bad element ends the read with the earlier ones already in out.
        bool b = false;
        if (!FieldCodec<bool>::read(e, b, ctx)) return false;
        out.push_back(b);
    }
    return true;
}

void FieldCodec<std::vector<bool>>::write(const std::vector<bool>& v, Json& out, WriteContext&) {
    out = Json::array();
    for (bool b : v)
        out.push_back(b);
}

} // namespace eng
