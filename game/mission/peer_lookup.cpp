/*
 * Resolves types, fields and operations by name at run time, so callers need no compile-time
 * knowledge of the component. Lookups go through the type registry, and the field helpers through
 * the component's own type information. Null components and unknown names end in null, false or an
 * empty list, so results can be passed from one helper to the next unchecked.
 */
#include "game/mission/peer_lookup.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

namespace game::peers {

const eng::TypeInfo* typeNamed(std::string_view typeName) {
    return eng::TypeRegistry::instance().find(eng::Name(typeName));
}

eng::Component* findFirst(std::string_view typeName) {
    eng::World* world = eng::World::current();
    const eng::TypeInfo* type = typeNamed(typeName);
    return world && type ? world->findFirst(*type) : nullptr;
}

eng::Component* on(const eng::SceneObject* object, std::string_view typeName) {
    const eng::TypeInfo* type = typeNamed(typeName);
    return object && type ? object->getComponent(*type) : nullptr;
}

eng::Component* inChildren(const eng::SceneObject* object, std::string_view typeName, bool includeInactive) {
    const eng::TypeInfo* type = typeNamed(typeName);
    return object && type ? object->getComponentInChildren(*type, includeInactive) : nullptr;
}

// Tries an object's components in their stored order before moving to its parent, so the nearest
// match wins.
eng::Component* withField(const eng::SceneObject* object, eng::Name field, bool searchParents) {
    for (const eng::SceneObject* o = object; o; o = searchParents ? o->parent() : nullptr)
        for (const auto& c : o->components())
            if (c->type().findField(field)) return c.get();
    return nullptr;
}

bool readNumber(const eng::Component* c, eng::Name field, float& out) {
    const eng::FieldAccess* f = c ? c->type().findField(field) : nullptr;
    return f && f->readChannel(*c, 0, out);
}

bool writeNumber(eng::Component* c, eng::Name field, float value) {
    const eng::FieldAccess* f = c ? c->type().findField(field) : nullptr;
    return f && f->writeChannel(*c, 0, value);
}

// Has the field write itself as JSON and reads the array back; a field that does not write an
// array gives an empty list.
std::vector<int> readInts(const eng::Component* c, eng::Name field) {
    std::vector<int> values;
    const eng::FieldAccess* f = c ? c->type().findField(field) : nullptr;
    if (!f) return values;
    eng::WriteContext ctx;
    ctx.pathOf = [](const eng::SceneObject*) { return std::string(); };
    eng::Json out;
    f->write(*c, out, ctx);
    if (!out.is_array()) return values;
    // A non-number becomes 0 instead of being dropped, so later values keep their index.
    for (const eng::Json& v : out)
        values.push_back(v.is_number() ? v.get<int>() : 0);
    return values;
}

// Serialises the field with a pathOf that remembers each object and returns its number as the
// path. For an array of A and B the JSON holds "0" and "1"; index 1 reads "1", and seen[1] is B.
eng::SceneObject* readObject(const eng::Component* c, eng::Name field, size_t index) {
    const eng::FieldAccess* f = c ? c->type().findField(field) : nullptr;
    if (!f) return nullptr;
    // The field writes each referenced object through pathOf; number them as they come.
    std::vector<eng::SceneObject*> seen;
    eng::WriteContext ctx;
    ctx.pathOf = [&seen](const eng::SceneObject* o) {
        if (!o) return std::string();
        seen.push_back(const_cast<eng::SceneObject*>(o));
        return std::to_string(seen.size() - 1);
    };
    eng::Json out;
    f->write(*c, out, ctx);
    const eng::Json* slot = &out;
    if (out.is_array()) {
        if (index >= out.size()) return nullptr;
        slot = &out[index];
    } else if (index != 0) {
        return nullptr;
    }
    if (!slot->is_string()) return nullptr;
    const size_t n = static_cast<size_t>(std::stoul(slot->get<std::string>()));
    return n < seen.size() ? seen[n] : nullptr;
}

// False means either that the operation is absent or that the call itself returned false.
bool call(eng::Component* c, eng::Name op, const eng::Value& arg) {
    if (!c || !c->type().findOp(op)) return false;
    return c->call(op, arg);
}

} // namespace game::peers
