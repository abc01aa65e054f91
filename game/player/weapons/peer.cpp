/*
 * Reaches components of other modules through the reflection registry, by name instead of by
 * header. PeerType turns a type name into a TypeInfo and asks the world or an object for that
 * component, while PeerField turns a field name into an accessor on whatever component it is
 * handed. Both cache in mutable members, so const globals can be shared by callers. A missing
 * type, component or field comes back as nullptr, false or the caller's fallback.
 */
#include "game/player/weapons/peer.h"

#include <nlohmann/json.hpp>

namespace game::peer {

const eng::TypeInfo* PeerType::type() const {
    if (!resolved_) {
        type_ = eng::TypeRegistry::instance().find(eng::Name(name_));
        // Set even when find returned nullptr, so a miss is remembered too and the registry is
        // asked once per PeerType.
        resolved_ = true;
    }
    return type_;
}

eng::Component* PeerType::first(const eng::World& world) const {
    const eng::TypeInfo* t = type();
    return t ? world.findFirst(*t) : nullptr;
}

eng::Component* PeerType::on(const eng::SceneObject& object) const {
    const eng::TypeInfo* t = type();
    return t ? object.getComponent(*t) : nullptr;
}

eng::Component* PeerType::inParents(const eng::SceneObject& object) const {
    const eng::TypeInfo* t = type();
    return t ? object.getComponentInParent(*t) : nullptr;
}

const eng::FieldAccess* PeerField::on(const eng::Component& c) const {
    // One type is remembered at a time, together with a nullptr result. Asking about components of
    // alternating types repeats findField on each change.
    if (&c.type() != type_) {
        type_ = &c.type();
        field_ = type_->findField(name_);
    }
    return field_;
}

bool PeerField::getBool(const eng::Component& c, bool fallback) const {
    float v = 0.f;
    const eng::FieldAccess* f = on(c);
    // Flags travel as floats: set writes true as 1 and false as 0, and 0.5 is the dividing line on
    // the way back.
    return f && f->readChannel(c, 0, v) ? v >= 0.5f : fallback;
}

float PeerField::getFloat(const eng::Component& c, float fallback) const {
    float v = 0.f;
    const eng::FieldAccess* f = on(c);
    return f && f->readChannel(c, 0, v) ? v : fallback;
}

int PeerField::getInt(const eng::Component& c, int fallback) const {
    float v = 0.f;
    const eng::FieldAccess* f = on(c);
    // The cast drops the fraction towards zero: 2.9 reads as 2 and -2.9 as -2.
    return f && f->readChannel(c, 0, v) ? static_cast<int>(v) : fallback;
}

bool PeerField::set(eng::Component& c, float value) const {
    const eng::FieldAccess* f = on(c);
    return f && f->writeChannel(c, 0, value);
}

eng::SceneObject* PeerField::getObject(const eng::Component& c) const {
    const eng::FieldAccess* f = on(c);
    if (!f) return nullptr;
    eng::SceneObject* found = nullptr;
    eng::WriteContext ctx;
    // The field writer asks pathOf for the path of the object it refers to. The hook keeps that
    // pointer and returns a dummy path, and the JSON is thrown away.
    ctx.pathOf = [&found](const eng::SceneObject* o) -> std::string {
        found = const_cast<eng::SceneObject*>(o);
        return "x";
    };
    nlohmann::json out;
    f->write(c, out, ctx);
    return found;
}

bool callOp(eng::Component* c, eng::Name op, const eng::Value& arg) {
    return c && c->call(op, arg);
}

eng::Component* componentWithField(eng::SceneObject& object, const PeerField& field) {
    // Starts at the object itself, so the nearest match wins. The field's cache then holds the
    // type of the returned component, and a get or set right after it needs no new look-up.
    for (eng::SceneObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (field.has(*c)) return c.get();
    return nullptr;
}

} // namespace game::peer
