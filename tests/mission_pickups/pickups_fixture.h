#pragma once
// A yard for the pickup and hazard tests: a floor, the audio manager, a bare level manager, the
// player's rig from content/templates/PlayerRig.json, and stand-ins for the level layout
// manager, a level and a bomb (they carry the names and fields the spawner and the objective
// item look up by name; the real ones live in the level and objective libraries, which these
// tests do not link).

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "game/mission/game_manager_script.h"
#include "game/player/player_controller.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Stand-ins, under the names the game looks up.
class LevelPlacemenetManager : public eng::Component {
public:
    std::vector<int> bombInDiffusal;
    std::vector<eng::ObjectHandle> levels;
    std::vector<int> killBaseCalls;
    void SetKIllBAseInLevel(int levelID) { killBaseCalls.push_back(levelID); }
    ENG_COMPONENT(LevelPlacemenetManager, eng::Component, ENG_FIELDS(bombInDiffusal, levels),
                  ENG_OPS(SetKIllBAseInLevel))
};

class LevelHandlerScript : public eng::Component {
public:
    std::vector<eng::ObjectHandle> bombTransforms;
    ENG_COMPONENT(LevelHandlerScript, eng::Component, ENG_FIELDS(bombTransforms))
};

class PlantingBomb : public eng::Component {
public:
    int id = 0;
    ENG_COMPONENT(PlantingBomb, eng::Component, ENG_FIELDS(id))
};

namespace pickuptest {

// Counts how often its object is switched on and off.
class ActivationCounter : public eng::Component {
public:
    int enabled = 0, disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    ENG_COMPONENT(ActivationCounter, eng::Component)
};

class InputFrames : public eng::test::ScenarioExtension {
public:
    explicit InputFrames(eng::test::Scenario& s) : s_(s) {}
    void beforeFrame() override { eng::InputModule::of(s_.world()).beginFrame(); }

private:
    eng::test::Scenario& s_;
};

struct YardOptions {
    int mode = 0;
    int level = 0;
    bool rig = true;
    std::filesystem::path content{}; // empty: the game's content
};

class Yard {
public:
    explicit Yard(YardOptions o = {}) : s(eng::test::ScenarioOptions{.contentDir = o.content}) {
        s.extension<InputFrames>();
        stats = &s.createWith<game::MMStatsHolder>("MMStatsHolder");
        stats->selectedMode = o.mode;
        stats->selectedLevelID = o.level;
        game::MMStatsHolder::Instance = stats;

        eng::SceneObject& audio = s.create("AudioManager");
        audio.setActive(false);
        auto& sfx = s.add<eng::AudioSource>(s.create("SFX", &audio));
        sfx.playOnAwake = false;
        shs = &s.add<game::SoundHandlerScript>(audio);
        shs->otherSource = &sfx;
        shs->bgSource = &sfx;
        audio.setActive(true);

        eng::SceneObject& manager = s.create("LevelManager");
        manager.setActive(false);
        gm = &s.add<game::GameManagerScript>(manager);
        mineFlash = &s.create("MineDamageImg");
        mineFlash->setActive(false);
        gm->mineDamageImg = mineFlash;
        manager.setActive(true);

        auto& floor = s.createWith<eng::BoxCollider>("Floor");
        floor.object().transform().setPosition({0, -0.5f, 0});
        floor.setSize({200, 1, 200});

        if (o.rig) {
            rig = &s.instantiate("PlayerRig");
            pc = rig->getComponent<game::playercontroller>();
            carousel = rig->getComponent<game::weaponselector>();
            s.step(3);
        }
    }

    // Teleports the rig's feet to `at` and lets physics see it there.
    void moveRig(glm::vec3 at, int frames = 3) {
        rig->transform().setPosition(at);
        s.step(frames);
    }

    // Objects of that name anywhere in the world.
    int countNamed(const std::string& name) {
        int n = 0;
        for (eng::SceneObject* o : allObjects())
            if (o->name() == name && !o->isDestroyQueued()) ++n;
        return n;
    }
    std::vector<eng::SceneObject*> allObjects() {
        std::vector<eng::SceneObject*> out;
        for (eng::SceneObject* r : s.world().activeScene().roots())
            collect(*r, out);
        return out;
    }

    eng::test::Scenario s;
    game::MMStatsHolder* stats = nullptr;
    game::SoundHandlerScript* shs = nullptr;
    game::GameManagerScript* gm = nullptr;
    eng::SceneObject* mineFlash = nullptr;
    eng::SceneObject* rig = nullptr;
    game::playercontroller* pc = nullptr;
    game::weaponselector* carousel = nullptr;

private:
    static void collect(eng::SceneObject& o, std::vector<eng::SceneObject*>& out) {
        out.push_back(&o);
        for (size_t i = 0; i < o.transform().childCount(); ++i)
            collect(o.transform().child(i)->object(), out);
    }
};

} // namespace pickuptest
