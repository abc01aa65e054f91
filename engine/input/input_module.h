#pragma once
// The input system as part of the world's frame: created on first use, it applies queued
// virtual and injected input and steps the axes at the start of each frame. The platform loop
// calls beginFrame() and feeds device events before running the frame.

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace eng {

class InputModule : public EngineSystem {
public:
    explicit InputModule(World& world);
    static InputSystem& of(World& world) { return world.ensureSystem<InputModule>().input(); }
    static InputSystem* find(World& world) {
        InputModule* m = world.system<InputModule>();
        return m ? &m->input() : nullptr;
    }

    InputSystem& input() { return input_; }
    void frameBegin() override;
    void applicationPause(bool paused) override;
    int order() const override { return -100; }

private:
    World& world_;
    InputSystem input_;
};

}  // namespace eng
