/*
 * Turns type and field names into registry and reflection look-ups, with null or false for what
 * isn't found. The free functions search by name on each call, while PeerField keeps the access
 * for the last component type it saw. Numbers travel as floats through channel 0. Object
 * references are recovered by letting a field write itself and noting which objects it names.
 */
#include "game/player/peer_access.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game::peer_access {

const eng::TypeInfo* typeNamed(std::string_view typeName) {
    return eng::TypeRegistry::instance().find(eng::Name(typeName));
}

eng::Component* findFirst(std::string_view typeName) {
    eng::World* world = eng::World::current();
    const eng::TypeInfo* type = typeNamed(typeName);
    // Either the world or the type may be absent, and both cases give null.
    return world && type ? world->findFirst(*type) : nullptr;
}

eng::Component* on(const eng::SceneObject& object, std::string_view typeName) {
    const eng::TypeInfo* type = typeNamed(typeName);
    return type ? object.getComponent(*type) : nullptr;
}

eng::Component* withField(const eng::SceneObject& object, eng::Name field) {
    for (const auto& c : object.components())
        if (c->type().findField(field)) return c.get();
    return nullptr;
}

bool readNumber(const eng::Component& c, eng::Name field, float& out) {
    const eng::FieldAccess* f = c.type().findField(field);
    return f && f->readChannel(c, 0, out);
}

bool writeNumber(eng::Component& c, eng::Name field, float value) {
    const eng::FieldAccess* f = c.type().findField(field);
    return f && f->writeChannel(c, 0, value);
}

bool readBool(const eng::Component& c, eng::Name field, bool fallback) {
    float v = 0.f;
    // The fallback is used only when the read fails; a field that holds 0 gives false.
    return readNumber(c, field, v) ? v != 0.f : fallback;
}

eng::SceneObject* readObject(const eng::Component& c, eng::Name field, size_t index) {
    const eng::FieldAccess* f = c.type().findField(field);
    if (!f) return nullptr;
    // The field writes itself as paths; the context hands us each referenced object in turn.
    std::vector<eng::SceneObject*> seen;
    eng::WriteContext ctx;
    // The returned text is a placeholder; what counts is the order in which the objects arrive.
    ctx.pathOf = [&seen](const eng::SceneObject* o) {
        seen.push_back(const_cast<eng::SceneObject*>(o));
        return std::string("#");
    };
    eng::Json out;
    f->write(c, out, ctx);
    // A field not written as an array is a single reference, so only index 0 can match.
    if (!out.is_array()) return index == 0 && !seen.empty() ? seen.front() : nullptr;
    // Empty elements write null without naming an object: count only the named ones before.
    if (index >= out.size() || out[index].is_null()) return nullptr;
    // For an array of A, null, B, seen holds A and B. Index 2 has one named element before it, so
    // the result is seen[1], which is B.
    size_t named = 0;
    for (size_t i = 0; i < index; ++i)
        if (!out[i].is_null()) ++named;
    return named < seen.size() ? seen[named] : nullptr;
}

bool call(eng::Component* c, eng::Name op, const eng::Value& arg) {
    if (!c || !c->type().findOp(op)) return false;
    return c->call(op, arg);
}

const eng::FieldAccess* PeerField::resolve(const eng::Component& c) {
    // The cache is keyed by type, so another instance of the same type reuses the access. A type
    // without the field is remembered as null and isn't searched again.
    if (&c.type() != type_) {
        type_ = &c.type();
        access_ = type_->findField(field_);
    }
    return access_;
}

bool PeerField::read(const eng::Component* c, float& out) {
    // A null component returns before resolve, so the cached binding stays for the next call.
    if (!c) return false;
    const eng::FieldAccess* f = resolve(*c);
    return f && f->readChannel(*c, 0, out);
}

bool PeerField::write(eng::Component* c, float value) {
    if (!c) return false;
    const eng::FieldAccess* f = resolve(*c);
    return f && f->writeChannel(*c, 0, value);
}

} // namespace game::peer_access
