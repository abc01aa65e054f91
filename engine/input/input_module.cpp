/*
 * Ties the input system to the world: bindings are read at construction, and each frame start
 * applies queued input.
 */
#include "engine/input/input_module.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"

#include <filesystem>

namespace eng {

InputModule::InputModule(World& world) : world_(world) {
    const std::filesystem::path file = world.assets().resolve(InputSystem::kBindingsFile);
    // Without this file, the defaults installed by InputSystem's constructor stay in force.
    if (std::filesystem::exists(file)) {
        std::vector<std::string> errors;
        if (!input_.loadBindings(file.string(), errors))
            for (const auto& e : errors) logError(e);
    }
}

void InputModule::frameBegin() { input_.update(world_.clock().realDeltaTime()); }

void InputModule::applicationPause(bool paused) {
    // Releases whatever was held: the matching up events will never arrive.
    if (paused) input_.handleEvent(InputEvent::focusLost());
}

}  // namespace eng
