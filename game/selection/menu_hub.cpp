#include "game/selection/menu_hub.h"

#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace game::menu_hub {

eng::Component* find() {
    // Resolved per call: the menu library registers its types at start-up, and a test may
    // bring its own stand-in.
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(eng::Name("MMHandler"));
    eng::World* world = eng::World::current();
    return type && world ? world->findFirst(*type) : nullptr;
}

bool call(std::string_view op, const eng::Value& arg) {
    eng::Component* hub = find();
    return hub && hub->call(eng::Name(op), arg);
}

} // namespace game::menu_hub
