#pragma once
// The main menu hub (MMHandler) reached by its registered type name and its operations by
// name, so the selection screens work without a compile-time link to the menu library and a
// scene without the hub simply skips the steps that need it.

#include "engine/core/value.h"

#include <string_view>

namespace eng {
class Component;
}

namespace game::menu_hub {

// The active MMHandler of the running world, or nullptr.
eng::Component* find();
// Calls one of the hub's operations; false when there is no hub or it has no such operation.
bool call(std::string_view op, const eng::Value& arg = {});

} // namespace game::menu_hub
