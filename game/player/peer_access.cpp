#include "game/player/peer_access.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace game::peer_access {

const eng::TypeInfo* typeNamed(std::string_view typeName) {
    return eng::TypeRegistry::instance().find(eng::Name(typeName));
}

eng::Component* findFirst(std::string_view typeName) {
    eng::World* world = eng::World::current();
    const eng::TypeInfo* type = typeNamed(typeName);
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
    return readNumber(c, field, v) ? v != 0.f : fallback;
}

bool call(eng::Component* c, eng::Name op, const eng::Value& arg) {
    if (!c || !c->type().findOp(op)) return false;
    return c->call(op, arg);
}

const eng::FieldAccess* PeerField::resolve(const eng::Component& c) {
    if (&c.type() != type_) {
        type_ = &c.type();
        access_ = type_->findField(field_);
    }
    return access_;
}

bool PeerField::read(const eng::Component* c, float& out) {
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
