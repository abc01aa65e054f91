#pragma once
// A small walled arena on a hand-driven clock: a floor with a navigation mesh, the player rig of
// content/templates/PlayerRig.json on a fresh install's values, the in-level UI manager its
// weapons wait for, and the bot. Enemies are the kit's templates (ai/PistolEnemy ...), walls
// cut the mesh and stop bullets.

#include "engine/core/templates.h"
#include "engine/input/input_module.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "game/mission/autoplay/auto_player.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/player_controller.h"
#include "game/shell/saved_data.h"
#include "kits/ai/ai_health.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace autoplaytest {

// Starts each frame's input the way the front end does, so presses last one frame.
class InputFrames : public eng::test::ScenarioExtension {
public:
    explicit InputFrames(eng::test::Scenario& s) : s_(s) {}
    void beforeFrame() override { eng::InputModule::of(s_.world()).beginFrame(); }

private:
    eng::test::Scenario& s_;
};

class Arena {
public:
    eng::test::Scenario s;
    eng::SceneObject* rig = nullptr;
    game::AutoPlayer* bot = nullptr;
    std::vector<eng::Handle<kit::AIHealth>> enemies; // empty once a dead body is cleared away

    // A square of side `size` metres around the origin, walled all round.
    explicit Arena(float size = 40.f) {
        // The bot's decisions are debug lines: a failing test shows them.
        eng::setLogLevel(eng::LogLevel::Debug);
        s.extension<InputFrames>();
        game::writeFirstRunValues(eng::prefs(), s.world().random());
        s.createWith<game::UIManagerScript>("InLevelUI");
        solid("Floor", {0, -0.5f, 0}, {size, 1, size});
        auto& surface = s.createWith<eng::NavMeshSource>("FloorSurface");
        surface.shape = eng::NavSourceShape::Plane;
        surface.transform().setLocalScale({size, 1, size});
        const float h = size / 2;
        wall("WallN", {0, 1.5f, h}, {size, 3, 0.5f});
        wall("WallS", {0, 1.5f, -h}, {size, 3, 0.5f});
        wall("WallE", {h, 1.5f, 0}, {0.5f, 3, size});
        wall("WallW", {-h, 1.5f, 0}, {0.5f, 3, size});
    }

    ~Arena() { eng::setLogLevel(eng::LogLevel::Info); }

    eng::BoxCollider& solid(const char* name, glm::vec3 center, glm::vec3 size) {
        auto& box = s.createWith<eng::BoxCollider>(name);
        box.transform().setPosition(center);
        box.setSize(size);
        return box;
    }
    // A solid block standing on the floor that also cuts the navigation mesh.
    void wall(const std::string& name, glm::vec3 center, glm::vec3 size) {
        solid(name.c_str(), center, size);
        auto& cut = s.createWith<eng::NavMeshSource>(name + "Cut");
        cut.transform().setPosition(center);
        cut.transform().setLocalScale(size);
        cut.area = eng::kNavAreaNotWalkable;
    }

    // Builds the mesh, places the rig and attaches the bot; call after the walls.
    void start(glm::vec3 playerAt = {0, 0, -15}, float playerYaw = 0.f) {
        eng::NavigationSystem& nav = eng::NavigationSystem::of(s.world());
        ASSERT_TRUE(nav.rebuild()) << nav.lastBuildError();
        rig = &s.instantiate("PlayerRig");
        rig->transform().setPosition(playerAt);
        rig->transform().setEulerAngles({0, playerYaw, 0});
        bot = &s.createWith<game::AutoPlayer>("AutoPlayer");
    }

    kit::AIHealth& enemy(const char* templ, glm::vec3 at, float yaw = 180.f) {
        eng::SceneObject* o =
            s.world().instantiate(eng::TemplateRef(templ), at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        if (!o) throw eng::test::ScenarioError(std::string("no template ") + templ);
        auto* h = o->getComponent<kit::AIHealth>();
        enemies.emplace_back(h);
        return *h;
    }

    int alive() const {
        int n = 0;
        for (const auto& h : enemies)
            n += h.get() && !h->isDead();
        return n;
    }
    game::playercontroller* player() const {
        eng::World& w = const_cast<eng::test::Scenario&>(s).world();
        return w.findFirst<game::playercontroller>();
    }
    // Game seconds until every enemy listed is dead (false when `limit` ran out first).
    bool playUntilAllDead(double limit) {
        return s.stepUntil([&] { return alive() == 0; }, static_cast<int>(limit * 60));
    }
};

} // namespace autoplaytest
