#pragma once
// Editing object-list fields of components this library does not link (the capture-the-flag
// spawner's rosters), through reflection.

#include "engine/core/name.h"

namespace eng {
class Component;
class SceneObject;
} // namespace eng

namespace game::rosters {

// Removes every entry naming `member` from the component's list field `field` (of objects or
// components). False when the component has no such field or the entry was not there.
bool removeFromList(eng::Component* c, eng::Name field, const eng::SceneObject* member);

} // namespace game::rosters
