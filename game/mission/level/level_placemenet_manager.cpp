/*
 * Awake stores the level id and mode, brings the level up and schedules the ambience; Start copies
 * the kill target; Update then picks the win test for the stored mode. The tests compare the
 * counters in GameManagerScript with the targets kept here, and isCompleted lets startVictory run
 * only once. The end-of-level sequence, banner and ambience each have a fallback for when their
 * preferred source is absent.
 */
#include "game/mission/level/level_placemenet_manager.h"

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/peer_lookup.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <algorithm>

namespace game {

namespace {

constexpr int kBannerPlacement = 1;
constexpr int kMissionCompleteScreen = 1;
// Without the end-of-level dance the complete screen follows the last kill after this long.
constexpr float kCompleteScreenDelay = 2.f;
// An ambience copy whose clip length is unknown is removed after this long.
constexpr float kAmbienceLifetime = 20.f;

// Without a stats holder the mode falls back to Solo.
int selectedMode() {
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    return msh ? msh->selectedMode : kModeSolo;
}

void showBanner() {
    eng::AdService* ads = eng::AdService::instance();
    if (!ads) return;
    // A true result means the scene's manager took the call; asking the service as well would
    // request the banner twice.
    if (peers::call(peers::findFirst("AdsManager"), eng::Name("ShowBanner"))) return;
    ads->showBanner(kBannerPlacement);
}

// How long the ambience copy has something to play.
float lifetimeOf(const eng::SceneObject& copy) {
    float longest = 0.f;
    std::vector<eng::AudioSource*> sources;
    copy.getComponentsInChildren(sources, true);
    // Looping sources have no end to wait for, so they are left out. Clips of 4 and 7 seconds give
    // a lifetime of 7.5; a copy with only looping sources gets the fixed one.
    for (const eng::AudioSource* s : sources)
        if (s->clip && !s->loop) longest = std::max(longest, static_cast<float>(s->clip->length()));
    return longest > 0.f ? longest + 0.5f : kAmbienceLifetime;
}

} // namespace

void LevelPlacemenetManager::Awake() {
    // The first live holder keeps Instance; a later one does not displace it.
    if (!Instance.get()) Instance = eng::Handle<LevelPlacemenetManager>(this);
    // Must come before the switch, where the bomb count and the level object are both looked up by
    // this id.
    if (const MMStatsHolder* msh = MMStatsHolder::Instance.get()) SelectedLevelID = msh->selectedLevelID;

    // Stored once, so Update keeps testing the mode that was set up here even if the selection
    // changes later.
    mode_ = selectedMode();
    switch (mode_) {
    case kModeSolo:
        bringUpLevel(true);
        break;
    case kModeBombDiffusal:
        // A missing bomb count is only logged: the level still comes up, with bombInSelectedLevel
        // left as it was.
        if (SelectedLevelID >= 0 && static_cast<size_t>(SelectedLevelID) < bombInDiffusal.size())
            bombInSelectedLevel = bombInDiffusal[static_cast<size_t>(SelectedLevelID)];
        else
            eng::logError("LevelPlacemenetManager on '", object().path(), "': no bomb count for level ",
                          SelectedLevelID);
        bringUpLevel(true);
        break;
    case kModeCaptureTheFlag:
        bringUpLevel(false); // the capture-the-flag spawner brings the teams
        break;
    default:
        break;
    }

    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->AtSoloAtStart();
    showBanner();
    startAmbience();
}

void LevelPlacemenetManager::bringUpLevel(bool withContent) {
    eng::SceneObject* level = selectedLevel();
    if (!level) {
        eng::logError("LevelPlacemenetManager on '", object().path(), "': no level object for level ",
                      SelectedLevelID, " (", levels.size(), " levels)");
        return;
    }
    level->setActive(true);
    currentLevel = level->handle();
    // currentLevel is already set at this point, so it is valid in capture-the-flag levels as
    // well.
    if (!withContent) return;
    if (eng::Transform* content = level->transform().child(1)) content->object().setActive(true);
    invoke("ActiveSpawner", duration);
}

void LevelPlacemenetManager::startAmbience() {
    // Each delay and period is checked separately because the scene can supply shorter lists; a
    // missing entry becomes 0. With the defaults the first loop sounds at 10, 55 and 100 seconds.
    invokeRepeating("GenerateAmbianceSound1", time.size() > 0 ? time[0] : 0.f,
                    repeatTime.size() > 0 ? repeatTime[0] : 0.f);
    invokeRepeating("GenerateAmbianceSound2", time.size() > 1 ? time[1] : 0.f,
                    repeatTime.size() > 1 ? repeatTime[1] : 0.f);
    invokeRepeating("GenerateAmbianceSound3", time.size() > 2 ? time[2] : 0.f,
                    repeatTime.size() > 2 ? repeatTime[2] : 0.f);
}

void LevelPlacemenetManager::Start() {
    // Without a manager the target keeps its current value.
    if (const GameManagerScript* gm = GameManagerScript::Instance.get())
        enemyInSelectedLevel = gm->totalInLevelEnemy;
}

void LevelPlacemenetManager::Update() {
    switch (mode_) {
    case kModeSolo:
        updateSolo();
        break;
    case kModeBombDiffusal:
        updateBombDiffusal();
        break;
    default:
        break;
    }
}

void LevelPlacemenetManager::OnDestroy() {
    // Only the holder that owns Instance clears it, so destroying a second one leaves the first
    // reachable.
    if (Instance.get() == this) Instance = {};
}

void LevelPlacemenetManager::updateSolo() {
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm || isCompleted) return;
    const size_t id = static_cast<size_t>(SelectedLevelID);
    // Looked up every frame, so SetKIllBAseInLevel can change how the running level is won. The
    // sign is tested before id is used, since a negative level id casts to a huge index.
    if (SelectedLevelID < 0 || id >= isKillBAse.size() || !isKillBAse[id]) return;
    if (enemyInSelectedLevel != gm->totalKilledEnemies) return;
    startVictory();
    isCompleted = true;
}

void LevelPlacemenetManager::updateBombDiffusal() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) return;
    // Runs before the checks below, so they see this frame's time, and it goes on being called
    // after the win.
    gm->UpdateTimer();
    if (gm->times == 0.f || isCompleted) return;
    // Kills may exceed the target but bombs must match exactly: for 8 enemies and 2 bombs, 9 kills
    // with 2 defused wins, while 9 kills with 1 defused does not.
    if (enemyInSelectedLevel > gm->totalKilledEnemies || bombInSelectedLevel != gm->totalBombDiffused) return;
    gm->startTime = false;
    startVictory();
    isCompleted = true;
    if (eng::SceneObject* warning = gm->timeRunningOut.get()) warning->setActive(false);
}

// Reports nothing back, so the callers mark the level completed even when neither the dance nor
// the UI manager is there.
void LevelPlacemenetManager::startVictory() {
    // The end-of-level dance leads to the mission complete screen itself.
    if (peers::call(peers::findFirst("PLayerEndDanceHandlerScript"), eng::Name("ReposPlayer"))) return;
    eng::logWarning("LevelPlacemenetManager: no end-of-level sequence in the scene; raising the mission "
                    "complete screen directly");
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get())
        ui->TriggerScreen(kMissionCompleteScreen, kCompleteScreenDelay);
}

void LevelPlacemenetManager::ActiveSpawner() {
    if (eng::SceneObject* spawner = spawnerObj.get()) spawner->setActive(true);
}

void LevelPlacemenetManager::generateAmbianceSound(size_t index) {
    const SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get();
    eng::SceneObject* original = nullptr;
    if (shs && index < shs->ambianceSound1Solo.size()) original = shs->ambianceSound1Solo[index].get();
    // Also reached when the audio manager's entry exists but its handle resolves to nothing.
    if (!original && index < ambianceSounds.size()) original = ambianceSounds[index].get();
    if (!original) return;
    eng::World& world = eng::World::require();
    eng::SceneObject* copy = world.clone(*original);
    if (!copy) return;
    // Switched on explicitly, because the original may be inactive. The delayed destroy keeps
    // copies from piling up as the loop repeats.
    copy->setActive(true);
    world.destroy(copy, lifetimeOf(*copy));
}

void LevelPlacemenetManager::SetKIllBAseInLevel(int levelID) {
    if (levelID < 0) return;
    // The table only grows: id 4 with 2 entries resizes it to 5, and the new entries 2 and 3 stay
    // false.
    if (static_cast<size_t>(levelID) >= isKillBAse.size())
        isKillBAse.resize(static_cast<size_t>(levelID) + 1);
    isKillBAse[static_cast<size_t>(levelID)] = true;
}

eng::SceneObject* LevelPlacemenetManager::selectedLevel() const {
    // The result is also null when the id is in range but the level object no longer exists.
    if (SelectedLevelID < 0 || static_cast<size_t>(SelectedLevelID) >= levels.size()) return nullptr;
    return levels[static_cast<size_t>(SelectedLevelID)].get();
}

} // namespace game
