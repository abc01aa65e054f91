#pragma once
// Reaching components of subsystems this library does not link (the player rig, the level
// layout manager, the TDM and objective managers, the battleground): by registered type name
// and through reflection. Meant for set-up and rare events; a type that is not linked in, an
// object without it or a field it does not have reads as absent and the caller skips the step.

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/value.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {
class SceneObject;
class TypeInfo;
} // namespace eng

namespace game::peers {

const eng::TypeInfo* typeNamed(std::string_view typeName);
// The first active instance of the named type in the current world.
eng::Component* findFirst(std::string_view typeName);
// The named type's component on the object, or on it and its descendants.
eng::Component* on(const eng::SceneObject* object, std::string_view typeName);
eng::Component* inChildren(const eng::SceneObject* object, std::string_view typeName,
                           bool includeInactive = true);
// The first component of the object, or of its ancestors, with a field of that name.
eng::Component* withField(const eng::SceneObject* object, eng::Name field, bool searchParents = false);

// Number, int and bool fields through their first channel.
bool readNumber(const eng::Component* c, eng::Name field, float& out);
bool writeNumber(eng::Component* c, eng::Name field, float value);
// An int array field; empty when absent.
std::vector<int> readInts(const eng::Component* c, eng::Name field);
// An object or component reference (index 0), or one element of an array of them.
eng::SceneObject* readObject(const eng::Component* c, eng::Name field, size_t index = 0);
// Calls the operation when the component has it.
bool call(eng::Component* c, eng::Name op, const eng::Value& arg = {});

} // namespace game::peers
