#pragma once
// A hand-driven world with a floor and the player rig from content/templates/PlayerRig.json,
// plus small builders for the geometry a test needs (ceilings, ladders) and input helpers.

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "game/player/camera_rotate.h"
#include "game/player/player_controller.h"
#include "game/player/player_rotate.h"
#include "game/shell/mm_stats_holder.h"

#include <gtest/gtest.h>

#include <string>

namespace playertest {

// Starts each frame's input the way the front end does, so pressed and released edges last
// one frame.
class InputFrames : public eng::test::ScenarioExtension {
public:
    explicit InputFrames(eng::test::Scenario& s) : s_(s) {}
    void beforeFrame() override { eng::InputModule::of(s_.world()).beginFrame(); }

private:
    eng::test::Scenario& s_;
};

class PlayerWorld {
public:
    eng::test::Scenario s;

    explicit PlayerWorld(float sensitivity = 3.f) {
        s.extension<InputFrames>();
        eng::prefs().setFloat("sensitivity", sensitivity);
    }

    eng::World& world() { return s.world(); }
    eng::InputSystem& input() { return eng::InputModule::of(s.world()); }

    // The cross-scene selections the rig reads on creation; call before spawning it.
    game::MMStatsHolder& selections(int mode, int difficulty = 0) {
        auto& holder = s.createWith<game::MMStatsHolder>("MMStatsHolder");
        holder.selectedMode = mode;
        holder.selectedDifficulty = difficulty;
        return holder;
    }

    // A 200 x 200 m slab whose top is at y = 0.
    eng::BoxCollider& floor() { return solid("Floor", {0, -0.5f, 0}, {200, 1, 200}); }
    eng::BoxCollider& solid(const char* name, glm::vec3 center, glm::vec3 size) {
        auto& box = s.createWith<eng::BoxCollider>(name);
        box.object().transform().setPosition(center);
        box.setSize(size);
        return box;
    }

    // The rig, feet at `at`, facing +Z; `steps` frames let it settle on the ground.
    eng::SceneObject& spawn(glm::vec3 at = {0, 0, 0}, int steps = 0) {
        rig = &s.instantiate("PlayerRig");
        rig->transform().setPosition(at);
        pc = rig->getComponent<game::playercontroller>();
        look = rig->getComponent<game::playerrotate>();
        pitch = s.object("playerController/Head/MainCamera").getComponent<game::camerarotate>();
        body = rig->getComponent<eng::CharacterController>();
        if (steps > 0) s.step(steps);
        return *rig;
    }

    glm::vec3 feet() const { return rig->transform().position(); }

    void axis(const char* name, float value) { input().injectAxis(name, value); }
    void hold(const char* name, bool down = true) { input().injectButton(name, down); }
    // Down for one frame, then up.
    void press(const char* name) {
        hold(name, true);
        s.step();
        hold(name, false);
        s.step();
    }

    eng::SceneObject* rig = nullptr;
    game::playercontroller* pc = nullptr;
    game::playerrotate* look = nullptr;
    game::camerarotate* pitch = nullptr;
    eng::CharacterController* body = nullptr;
};

inline float horizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace playertest
