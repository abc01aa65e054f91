#pragma once
// Hands the frame's touches (and the mouse acting as a finger) and typed text to the UI, so
// menus and on-screen controls react to the same input the game reads.

#include "engine/core/engine_system.h"

namespace eng {
class World;
}

namespace app {

class PointerBridge : public eng::EngineSystem {
public:
    explicit PointerBridge(eng::World& world) : world_(world) {}
    void frameBegin() override;
    int order() const override { return -90; }  // right after the input module's update

private:
    eng::World& world_;
};

}  // namespace app
