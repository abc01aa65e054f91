#pragma once
// A plain World with the UI and input systems, and fingers delivered the way the app's pointer
// bridge delivers them: at the start of a frame, right after the input system's update. So a
// control's write during frame N is what the game reads in frame N+1, as in the game.

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

#include <functional>
#include <utility>
#include <vector>

namespace kit::test {

class PointerFeed : public eng::EngineSystem {
public:
    explicit PointerFeed(eng::World& world) : world_(world) {}
    void frameBegin() override {
        eng::UiSystem& ui = eng::UiSystem::of(world_);
        for (auto& action : pending_)
            action(ui);
        pending_.clear();
    }
    int order() const override { return -90; } // after the input module (-100), as the app's bridge
    void queue(std::function<void(eng::UiSystem&)> action) { pending_.push_back(std::move(action)); }

private:
    eng::World& world_;
    std::vector<std::function<void(eng::UiSystem&)>> pending_;
};

class ControlsFixture {
public:
    ControlsFixture() {
        eng::Screen::setSize(1280, 720);
        (void)input();
        (void)ui();
        world.ensureSystem<PointerFeed>();
    }

    eng::InputSystem& input() { return eng::InputModule::of(world); }
    eng::UiSystem& ui() { return eng::UiSystem::of(world); }
    PointerFeed& feed() { return world.ensureSystem<PointerFeed>(); }

    // Fingers at points in canvas units (origin bottom left) of the canvas scaling `scaleFrom`.
    void down(int finger, glm::vec2 p) {
        const glm::vec2 w = window(p);
        feed().queue([=](eng::UiSystem& ui) { ui.pointerDown(finger, w); });
    }
    void move(int finger, glm::vec2 p) {
        const glm::vec2 w = window(p);
        feed().queue([=](eng::UiSystem& ui) { ui.pointerMove(finger, w); });
    }
    void up(int finger, glm::vec2 p) {
        const glm::vec2 w = window(p);
        feed().queue([=](eng::UiSystem& ui) { ui.pointerUp(finger, w); });
    }
    void frame() {
        input().beginFrame();
        world.runFrame(1.0 / 60, 1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Window pixels (origin top left, as platforms give them) of a canvas point.
    glm::vec2 window(glm::vec2 canvasPoint) const {
        const float s = scaleFrom ? scaleFrom->scaleFactor() : 1.f;
        return {canvasPoint.x * s, static_cast<float>(eng::Screen::height()) - canvasPoint.y * s};
    }

    eng::World world;
    const eng::Canvas* scaleFrom = nullptr;
};

} // namespace kit::test
