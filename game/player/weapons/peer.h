#pragma once
// Components of other parts of the game (the level manager, the in-level UI, the player
// controller, the enemy kit, the tutorial) that the weapons talk to without including their
// headers: types are found by their registered names, fields are read and written through
// reflection, operations are called by name. Everything resolves once and is then cheap, so
// it may be used every frame. A type that is not linked into the program reads as absent.

#include "engine/core/name.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace game::peer {

class PeerType {
public:
    explicit PeerType(const char* name) : name_(name) {}
    // nullptr when no such type is registered.
    const eng::TypeInfo* type() const;
    // The first active instance in the world, or nullptr.
    eng::Component* first(const eng::World& world) const;
    // That type's component on the object, or nullptr.
    eng::Component* on(const eng::SceneObject& object) const;
    // On the object or its nearest ancestor that has one.
    eng::Component* inParents(const eng::SceneObject& object) const;

private:
    const char* name_;
    mutable const eng::TypeInfo* type_ = nullptr;
    mutable bool resolved_ = false;
};

// A field known by name on whatever component it is asked about; the look-up is cached per type.
class PeerField {
public:
    explicit PeerField(const char* name) : name_(name) {}
    const eng::FieldAccess* on(const eng::Component& c) const;
    bool has(const eng::Component& c) const { return on(c) != nullptr; }

    // Numbers and flags (bool, int, float fields).
    bool getBool(const eng::Component& c, bool fallback = false) const;
    float getFloat(const eng::Component& c, float fallback = 0.f) const;
    int getInt(const eng::Component& c, int fallback = 0) const;
    bool set(eng::Component& c, float value) const;
    bool set(eng::Component& c, bool value) const { return set(c, value ? 1.f : 0.f); }
    bool set(eng::Component& c, int value) const { return set(c, static_cast<float>(value)); }

    // An object or component reference field: the object it names, or nullptr. Not for every
    // frame (it goes through the scene-file writer); resolve once and keep a handle.
    eng::SceneObject* getObject(const eng::Component& c) const;

private:
    eng::Name name_;
    mutable const eng::TypeInfo* type_ = nullptr;
    mutable const eng::FieldAccess* field_ = nullptr;
};

// Calls an operation by name if the component has it; false when it does not.
bool callOp(eng::Component* c, eng::Name op, const eng::Value& arg = {});

// The component on the object or its nearest ancestor whose type has the field.
eng::Component* componentWithField(eng::SceneObject& object, const PeerField& field);

} // namespace game::peer
