#pragma once
// Lets a button of the selection screens call the menu hub: its binding names the hub's
// operation as the argument, e.g. {"op": "Relay", "arg": "LevelSelectionBack"}. The screens
// are a template instantiated inside the menu scene, so they cannot bind to the hub directly.

#include "engine/core/reflect.h"

#include <string>

namespace game {

class MenuHubRelay : public eng::Component {
public:
    // Calls MMHandler's operation of that name; nothing when the scene has no hub.
    void Relay(std::string op);

    ENG_COMPONENT(MenuHubRelay, eng::Component, ENG_OPS(Relay))
};

} // namespace game
