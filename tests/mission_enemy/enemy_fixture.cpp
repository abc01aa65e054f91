/*
 * Builds a small playable level and gives tests a short way to spawn fighters, hurt them and read
 * the results. The constructor works in dependency order: saved values, cross-scene state, audio,
 * floor and navigation, then the level manager, and one frame at the end. Damage goes through a
 * body part's hit volume, so a test exercises the same path as a shot. The readers take their
 * answers from the manager, the preferences and the audio sources. A death counter listens to
 * signals that are static, and so are shared by every level in the process.
 */
#include "enemy_fixture.h"

#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include "kits/ai/ai_hit_box.h"

#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/store/store_module.h"
#include "engine/ui/text.h"

namespace enemytest {

// The callbacks capture this, so the counter must stay at one address while subscribed. Deaths
// before its construction are not counted.
DeathCounter::DeathCounter() {
    enemy_ = game::FighterHealth::EnemyDeath().subscribe([this] { ++enemyDeaths; });
    ctf_ = game::FighterHealth::CaptureTheFlagDeath().subscribe([this] { ++ctfDeaths; });
    any_ = game::FighterHealth::killCredited().subscribe([this](game::FighterHealth&, int) { ++credited; });
}

// The static signals outlive the counter. A callback left behind would write to a destroyed object
// at the next death, perhaps in another test.
DeathCounter::~DeathCounter() {
    game::FighterHealth::EnemyDeath().unsubscribe(enemy_);
    game::FighterHealth::CaptureTheFlagDeath().unsubscribe(ctf_);
    game::FighterHealth::killCredited().unsubscribe(any_);
}

EnemyLevel::EnemyLevel(LevelSetup setup) {
    game::writeFirstRunValues(eng::prefs(), s.world().random());
    if (setup.withState) {
        auto& msh = s.createWith<game::MMStatsHolder>("MMStatsHolder");
        msh.selectedMode = setup.mode;
        msh.selectedDifficulty = setup.difficulty;
    }
    s.instantiate("AudioManager");
    eng::SceneObject& floor = s.create("Floor");
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, level with the
    // navigation plane created next.
    floor.transform().setLocalPosition({0, -0.5f, 0});
    s.add<eng::BoxCollider>(floor).setSize({80.f, 1.f, 80.f});
    eng::SceneObject& surface = s.create("Floor Surface");
    surface.transform().setLocalScale({80.f, 1.f, 80.f});
    s.add<eng::NavMeshSource>(surface).shape = eng::NavSourceShape::Plane;
    // Has to follow the source above, or the navigation data would be built without the floor.
    eng::NavigationSystem::of(s.world()).rebuild();

    if (setup.withManager) {
        eng::SceneObject& holders = s.create("Holders");
        eng::SceneObject& solo = s.create("Solo", &holders);
        solo.setActive(false);
        eng::SceneObject& ui = s.create("HUD");
        auto& counter = s.createWith<eng::Text>("Counter", &ui);
        eng::SceneObject& sticker = s.create("Sticker", &ui);
        auto& stickerText = s.createWith<eng::Text>("Text", &sticker);
        eng::SceneObject& killed = s.create("Killed", &ui);
        sticker.setActive(false);
        killed.setActive(false);

        eng::SceneObject& manager = s.create("Level Manager");
        // Inactive while its handles are filled in, so that activation already finds the holder,
        // counter and stickers.
        manager.setActive(false);
        gm = &s.add<game::GameManagerScript>(manager);
        gm->levelPlacementHolder = {solo.handle()};
        gm->enemiesCounter = eng::Handle<eng::Text>(&counter);
        gm->soloSticker = sticker.handle();
        gm->stickerText = eng::Handle<eng::Text>(&stickerText);
        gm->killedSticker = killed.handle();
        manager.setActive(true);
        // Set after activation so that the chosen target is the last value written, and before
        // SetEnemyCounter so that the counter text shows it.
        gm->totalInLevelEnemy = setup.target;
        gm->SetEnemyCounter();
    }
    s.step(1);
}

eng::SceneObject& EnemyLevel::spawn(std::string_view name, glm::vec3 at) {
    eng::SceneObject& o = s.instantiate("enemies/" + std::string(name));
    // The running number keeps names distinct within a level: the first two pistol enemies become
    // "PistolEnemy 1" and "PistolEnemy 2".
    o.setName(std::string(name) + " " + std::to_string(++spawned_));
    o.transform().setPosition(at);
    return o;
}

game::FighterHealth& EnemyLevel::health(eng::SceneObject& fighter) {
    return *fighter.getComponent<game::FighterHealth>();
}

game::EnemyWrapperScript& EnemyLevel::wrapper(eng::SceneObject& fighter) {
    return *fighter.getComponent<game::EnemyWrapperScript>();
}

// A misspelt part name throws here and does not pass for a hit without effect. The part found must
// carry a hit box, as the result is used without a check.
void EnemyLevel::hit(eng::SceneObject& fighter, float amount, std::string_view part) {
    eng::Transform* t = fighter.transform().find(part);
    if (!t) throw eng::test::ScenarioError("no part " + std::string(part));
    t->object().getComponent<kit::AIHitBox>()->Damage(amount);
}

// Reading also resets: each source is stopped after it is counted, so a test can call this once to
// discard earlier sounds. It counts one-shots of any kind, and gives 0 when there is no sound
// handler.
int EnemyLevel::voicesPlayed() {
    game::SoundHandlerScript* shs = game::SoundHandlerScript::Insatnce.get();
    if (!shs) return 0;
    std::vector<eng::AudioSource*> sources;
    shs->object().getComponentsInChildren(sources, true);
    int n = 0;
    for (eng::AudioSource* src : sources) {
        n += static_cast<int>(src->oneShotCount());
        src->Stop(); // restarts the count
    }
    return n;
}

int EnemyLevel::playerKills() const {
    return eng::prefs().getInt(game::keys::kPlayerKills);
}

// Without a level manager this gives an empty string, so a level built with withManager false can
// still be asked.
std::string EnemyLevel::counterText() const {
    return gm ? gm->enemiesCounter.get()->text : std::string();
}

bool EnemyLevel::stickerShown() const {
    return gm && gm->soloSticker.get()->activeSelf();
}

std::string EnemyLevel::stickerText() const {
    return gm ? gm->stickerText.get()->text : std::string();
}

} // namespace enemytest
