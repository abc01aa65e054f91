#pragma once
// Reaching components of other subsystems by their registered type name, for the few places
// where the player's rig talks to a part that builds on this library or is not written yet (the
// level manager, the in-level UI manager, the weapon carousel and the hitscan firer, the TDM
// manager, the friend marker).
// Everything here is a look-up by name through reflection, so it is for rare events (a death,
// a button) or for per-frame reads whose field has been resolved once (PeerField).
//
// A type that is not linked in, an object without it, or a field it does not have reads as
// "absent": the caller skips that step, as it would for a missing optional reference.

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/value.h"

#include <cstddef>
#include <string_view>

namespace eng {
class FieldAccess;
class SceneObject;
class TypeInfo;
} // namespace eng

namespace game::peer_access {

// The registered type of that name, or null when no library defines it.
const eng::TypeInfo* typeNamed(std::string_view typeName);
// The first active instance of the named type in the current world.
eng::Component* findFirst(std::string_view typeName);
// The named type's component on this object.
eng::Component* on(const eng::SceneObject& object, std::string_view typeName);
// The first component of the object that has a field of that name.
eng::Component* withField(const eng::SceneObject& object, eng::Name field);

// Numeric, bool and int fields through their first channel.
bool readNumber(const eng::Component& c, eng::Name field, float& out);
bool writeNumber(eng::Component& c, eng::Name field, float value);
bool readBool(const eng::Component& c, eng::Name field, bool fallback = false);
// An object field, or one element of an object array (index), as the object it names.
eng::SceneObject* readObject(const eng::Component& c, eng::Name field, size_t index = 0);
// Calls an operation if the component has it; false when it has none.
bool call(eng::Component* c, eng::Name op, const eng::Value& arg = {});

// A field of a peer component, resolved once and then read or written every frame without
// a name look-up. Rebinds when the component changes.
class PeerField {
public:
    explicit PeerField(eng::Name field) : field_(field) {}
    bool read(const eng::Component* c, float& out);
    bool write(eng::Component* c, float value);

private:
    const eng::FieldAccess* resolve(const eng::Component& c);
    eng::Name field_;
    const eng::TypeInfo* type_ = nullptr;
    const eng::FieldAccess* access_ = nullptr;
};

} // namespace game::peer_access
