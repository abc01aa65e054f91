#pragma once
// How each kind of field is read from and written to scene files, and copied for clones.
// A field of a type without a codec does not compile: add a FieldCodec specialisation.
//
// JSON shapes: numbers; bools; strings; vectors and colours as arrays ([r,g,b,a] or
// "#RRGGBB[AA]" for colours); quaternions as Euler degrees [x,y,z] or [x,y,z,w]; enums as their
// number or name; layer masks as a number or an array of layer names; references to objects
// and components as the object's path (null for none); arrays as arrays.

#include "engine/core/color.h"
#include "engine/core/json_access.h"
#include "engine/core/scene_object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace eng {

class Assets;
class Templates;

// Where a value is being read, for error messages, and the references to resolve later.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    std::string objectPath;
    std::string componentType;
    std::string fieldName;

    // "file: object 'A/B', component 'T', field 'f': problem"
    void error(std::string_view problem);
    std::string location() const;
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    const std::string& file() const { return file_; }

    // Object references are resolved once the whole file's tree exists. assign() returns an
    // error text when the object found does not fit (e.g. it lacks the component wanted).
    using Assign = std::function<std::string(SceneObject*)>;
    void deferObject(std::string path, Assign assign);
    // Resolves every deferred reference with the given lookup; unresolved paths are errors.
    void resolveDeferred(const std::function<SceneObject*(std::string_view)>& lookup);

private:
    struct Deferred {
        std::string path;
        Assign assign;
        std::string location;
    };
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
};

class WriteContext {
public:
    // The path written for a referenced object ("" writes null).
    std::function<std::string(const SceneObject*)> pathOf;
};

// Maps originals to copies while cloning a tree.
class CloneMap {
public:
    std::unordered_map<const Referenceable*, Referenceable*> map;
    template <class T>
    Handle<T> remap(const Handle<T>& h) const {
        T* t = h.get();
        if (!t) return h;
        auto it = map.find(t);
        return it == map.end() ? h : Handle<T>(static_cast<T*>(it->second));
    }
};

template <class T, class Enable = void>
struct FieldCodec; // no codec for this field type

#define ENG_DECLARE_FIELD_CODEC(T, TYPE_NAME)                                                                \
    template <>                                                                                              \
    struct FieldCodec<T> {                                                                                   \
        static std::string typeName() { return TYPE_NAME; }                                                  \
        static bool read(const Json& j, T& out, ReadContext& ctx);                                           \
        static void write(const T& v, Json& out, WriteContext& ctx);                                         \
        static void remap(T&, const CloneMap&) {}                                                            \
    };

ENG_DECLARE_FIELD_CODEC(int, "int")
ENG_DECLARE_FIELD_CODEC(unsigned, "layer mask")
ENG_DECLARE_FIELD_CODEC(float, "float")
ENG_DECLARE_FIELD_CODEC(double, "double")
ENG_DECLARE_FIELD_CODEC(bool, "bool")
ENG_DECLARE_FIELD_CODEC(std::string, "string")
ENG_DECLARE_FIELD_CODEC(glm::vec2, "vec2")
ENG_DECLARE_FIELD_CODEC(glm::vec3, "vec3")
ENG_DECLARE_FIELD_CODEC(glm::vec4, "vec4")
ENG_DECLARE_FIELD_CODEC(glm::quat, "rotation")
ENG_DECLARE_FIELD_CODEC(Color, "colour")

// Object references.
template <>
struct FieldCodec<ObjectHandle> {
    static std::string typeName() { return "object"; }
    static bool read(const Json& j, ObjectHandle& out, ReadContext& ctx);
    static void write(const ObjectHandle& v, Json& out, WriteContext& ctx);
    static void remap(ObjectHandle& v, const CloneMap& m) { v = m.remap(v); }
};

namespace detail {
bool readReferencePath(const Json& j, std::string& path, ReadContext& ctx);
void writeReferencePath(const SceneObject* o, Json& out, WriteContext& ctx);
} // namespace detail

// Component references: the path of an object holding a component of that type.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return std::string(T::staticType().name().str()); }
    static bool read(const Json& j, Handle<T>& out, ReadContext& ctx) {
        std::string path;
        out.reset();
        if (!detail::readReferencePath(j, path, ctx)) return false;
        if (path.empty()) return true;
        ctx.deferObject(std::move(path), [&out](SceneObject* o) -> std::string {
            T* c = o->getComponent<T>();
            if (!c) return "object '" + o->path() + "' has no " + std::string(T::staticType().name().str());
            out = Handle<T>(c);
            return {};
        });
        return true;
    }
    static void write(const Handle<T>& v, Json& out, WriteContext& ctx) {
        T* c = v.get();
        detail::writeReferencePath(c ? &c->object() : nullptr, out, ctx);
    }
    static void remap(Handle<T>& v, const CloneMap& m) { v = m.remap(v); }
};

// Enums: a number, or a name when the enum lists its names with ENG_ENUM_NAMES.
template <class E>
std::span<const char* const> enumNames(E) {
    return {};
}
#define ENG_ENUM_NAMES(E, ...)                                                                               \
    inline std::span<const char* const> enumNames(E) {                                                       \
        static const char* const names[] = {__VA_ARGS__};                                                    \
        return names;                                                                                        \
    }

namespace detail {
bool readEnum(const Json& j, int& out, std::span<const char* const> names, ReadContext& ctx);
void writeEnum(int v, std::span<const char* const> names, Json& out);
} // namespace detail

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() { return "enum"; }
    static bool read(const Json& j, E& out, ReadContext& ctx) {
        int v = static_cast<int>(out);
        if (!detail::readEnum(j, v, enumNames(E{}), ctx)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static void write(const E& v, Json& out, WriteContext&) {
        detail::writeEnum(static_cast<int>(v), enumNames(E{}), out);
    }
    static void remap(E&, const CloneMap&) {}
};

// Arrays.
namespace detail {
bool expectArray(const Json& j, ReadContext& ctx);
}

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return FieldCodec<T>::typeName() + "[]"; }
    static bool read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!detail::expectArray(j, ctx)) return false;
        const size_t n = jsonv::size(j);
        out.clear();
        out.resize(n); // sized once: deferred references keep pointers to elements
        bool ok = true;
        for (size_t i = 0; i < n; ++i)
            ok &= FieldCodec<T>::read(jsonv::at(j, i), out[i], ctx);
        return ok;
    }
    static void write(const std::vector<T>& v, Json& out, WriteContext& ctx) {
        jsonv::setArray(out, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            T element = v[i];
            FieldCodec<T>::write(element, jsonv::slot(out, i), ctx);
        }
    }
    static void remap(std::vector<T>& v, const CloneMap& m) {
        for (auto& e : v)
            FieldCodec<T>::remap(e, m);
    }
};

// std::vector<bool> has no element references; read it through a plain array.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string typeName() { return "bool[]"; }
    static bool read(const Json& j, std::vector<bool>& out, ReadContext& ctx);
    static void write(const std::vector<bool>& v, Json& out, WriteContext& ctx);
    static void remap(std::vector<bool>&, const CloneMap&) {}
};

} // namespace eng
