#pragma once
// A shooting range for the weapon tests: the player's rig (camera with the hitscan firer and
// the weapon effects, a weapon camera holding content/templates/weapons/WeaponHolder.json,
// the carousel and a resting player controller on the body) built in code, the level manager
// and the in-level UI with nothing attached, and helpers to put targets in front of the camera.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera_component.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/testing/scenario_extension.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/player_controller.h"
#include "game/player/weapons/generic_shooter.h"
#include "game/player/weapons/raycastfire.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"
#include "kits/shooter/weapon_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace weapontest {

// An animal of the environments: reacts to being shot.
class MyAnimalController : public eng::Component {
public:
    int hits = 0;
    void AiHit() { ++hits; }
    ENG_COMPONENT(MyAnimalController, eng::Component, ENG_OPS(AiHit))
};

// Records every "Damage" that reaches its object.
class DamageRecorder : public eng::Component {
public:
    std::vector<float> taken;
    float total() const {
        float t = 0.f;
        for (float a : taken)
            t += a;
        return t;
    }
    void Damage(float amount) { taken.push_back(amount); }
    ENG_COMPONENT(DamageRecorder, eng::Component, ENG_OPS(Damage))
};

inline eng::AssetRef<eng::AudioClip> silentClip(const char* name, float seconds) {
    const int rate = 8000;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate), 0);
    return eng::clipAsset(eng::AudioClip::fromSamples(name, 1, rate, samples));
}

// Starts each input frame as the game's frame loop does, so presses last one frame.
class InputFrames : public eng::test::ScenarioExtension {
public:
    explicit InputFrames(eng::test::Scenario& s) : s_(s) {}
    void beforeFrame() override { eng::InputModule::of(s_.world()).beginFrame(); }

private:
    eng::test::Scenario& s_;
};

struct RangeOptions {
    bool weapons = true; // the weapon holder and the carousel
    int startSlot = 17;  // written to "EquipedWeaponID" first; -1: nothing written
    int mode = -1;       // MMStatsHolder.selectedMode, -1: no cross-scene state
    bool levelUi = true; // the in-level UI stand-in (the weapons only act while it exists)
};

class Range {
public:
    explicit Range(RangeOptions options = {}) {
        s.extension<InputFrames>();
        if (options.mode >= 0) {
            auto& holder = s.createWith<game::MMStatsHolder>("MMStatsHolder");
            holder.selectedMode = options.mode;
            game::MMStatsHolder::Instance = &holder;
        }
        eng::SceneObject& audio = s.create("AudioManager");
        audio.setActive(false);
        sfx = &s.add<eng::AudioSource>(s.create("SFX", &audio));
        sfx->playOnAwake = false;
        shs = &s.add<game::SoundHandlerScript>(audio);
        shs->otherSource = sfx;
        shs->bgSource = sfx;
        shs->outOfAmmo = {silentClip("out_of_ammo", 0.2f)};
        audio.setActive(true);

        // The real level manager and in-level UI, bare: what the weapons use of them.
        ammoText = &s.createWith<eng::Text>("AmmoText");
        eng::SceneObject& manager = s.create("LevelManager");
        manager.setActive(false);
        gm = &s.add<game::GameManagerScript>(manager);
        gm->ammo = ammoText;
        manager.setActive(true);
        if (options.levelUi) {
            eng::SceneObject& hud = s.create("InLevelUI");
            hud.setActive(false);
            ui = &s.add<game::UIManagerScript>(hud);
            crossHair = &s.add<eng::Image>(s.create("CrossHair", &hud));
            ui->crossHair = crossHair;
            hud.setActive(true);
        }

        if (options.startSlot >= 0) eng::prefs().setInt("EquipedWeaponID", options.startSlot);
        player = &s.create("Player");
        player->setActive(false);
        player->setTag("Player");
        camera = &s.create("Camera", player);
        camera->transform().setLocalPosition({0.f, 1.7f, 0.f});
        camera->setTag("MainCamera");
        s.add<eng::Camera>(*camera);
        s.add<eng::AudioListener>(*camera);
        effects = &s.add<kit::WeaponEffects>(*camera);
        effects->tracer = eng::TemplateRef("weapons/effects/Tracer");
        firer = &s.add<game::raycastfire>(*camera);
        firer->shotLine = eng::TemplateRef("weapons/effects/ShotLine");
        firer->impactnormal = eng::TemplateRef("weapons/effects/ImpactNormal");
        firer->impactmetal = eng::TemplateRef("weapons/effects/ImpactMetal");
        firer->impactblood = eng::TemplateRef("weapons/effects/ImpactBlood");
        firer->impactwood = eng::TemplateRef("weapons/effects/ImpactWood");
        firer->impactmelee = eng::TemplateRef("weapons/effects/ImpactMelee");
        if (options.weapons) {
            eng::SceneObject& weaponCamera = s.create("WeaponCamera", camera);
            auto& wc = s.add<eng::Camera>(weaponCamera);
            wc.clearFlags = eng::CameraClearFlags::Depth;
            wc.depth = 1.f;
            s.instantiate("weapons/WeaponHolder", &weaponCamera);
            // The body's own frame (walking, dying) stays off: tests set its flags.
            body = &s.add<game::playercontroller>(*player);
            body->setEnabled(false);
            selector = &s.add<game::weaponselector>(*player);
        }
        player->setActive(true);
    }

    // Nothing the weapons do in a sound range may log an error. (The bare level manager
    // complains of the level holders this range does not have; that is not the weapons.)
    ~Range() {
        for (const std::string& e : s.log().errors())
            EXPECT_EQ(e.rfind("GameManagerScript", 0), 0u) << s.log().dump();
    }

    eng::InputSystem& input() { return eng::InputModule::of(s.world()); }
    int stat(const char* key) { return eng::prefs().getInt(key); }
    void hold(const char* button, bool down) { input().injectButton(button, down); }
    // One press: down for a frame, then up.
    void press(const char* button) {
        hold(button, true);
        s.step();
        hold(button, false);
        s.step();
    }

    // A static box straight ahead of the camera, its near face `distance` metres away.
    eng::SceneObject& target(const char* name, float distance, const char* tag = "Untagged", int layer = 0,
                             glm::vec3 size = {4.f, 4.f, 0.5f}) {
        eng::SceneObject& o = s.create(name);
        o.transform().setPosition({0.f, 1.7f, distance + size.z / 2});
        o.setTag(tag);
        o.setLayer(layer);
        s.add<eng::BoxCollider>(o).setSize(size);
        s.add<DamageRecorder>(o);
        return o;
    }

    // The ground the player stands on (its top at y = 0).
    eng::SceneObject& ground() {
        eng::SceneObject& o = s.create("Ground");
        o.transform().setPosition({0.f, -0.1f, 0.f});
        s.add<eng::BoxCollider>(o).setSize({60.f, 0.2f, 60.f});
        return o;
    }

    game::genericShooter* weapon(int slot) {
        eng::SceneObject* o = selector ? selector->weaponObject(slot) : nullptr;
        return o ? o->getComponent<game::genericShooter>() : nullptr;
    }
    game::genericShooter* inHand() { return selector ? weapon(selector->currentweapon) : nullptr; }
    // Lets the start-up draw (and its reload) finish.
    void settle(double seconds = 4.0) { s.stepSeconds(seconds); }

    eng::test::Scenario s;
    game::UIManagerScript* ui = nullptr;
    game::GameManagerScript* gm = nullptr;
    eng::Image* crossHair = nullptr;
    game::SoundHandlerScript* shs = nullptr;
    eng::AudioSource* sfx = nullptr;
    eng::Text* ammoText = nullptr;
    eng::SceneObject* player = nullptr;
    eng::SceneObject* camera = nullptr;
    kit::WeaponEffects* effects = nullptr;
    game::raycastfire* firer = nullptr;
    game::weaponselector* selector = nullptr;
    game::playercontroller* body = nullptr;
};

} // namespace weapontest
