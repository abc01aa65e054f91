/*
 * Prepares a gameplay scene for the selected mode, environment and level, then runs its counters,
 * bomb timer and pop-ups. Awake stores the shared selection state and fills in the totals through
 * setUpMode; OnEnable builds on both when it publishes Instance and draws the counter. Once
 * something sets `startTime`, UpdateTimer counts `times` down and hands over to timeIsUp, which
 * ends the level with or without the blast. Components of other libraries are reached by name
 * through `peers`, and scene arrays go through element or inRange, so a short array skips a step
 * instead of stopping the set-up.
 */
#include "game/mission/game_manager_script.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "game/mission/direct_start.h"
#include "game/mission/kill_gui_handler.h"
#include "game/mission/number_format.h"
#include "game/mission/peer_lookup.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "kits/effects/floating_text_overlay.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

const eng::Name kLevelManager("LevelPlacemenetManager");
const eng::Name kIsAdd("isAdd");

// An empty handle is ignored, which lets callers pass optional scene references unchecked.
void setActive(const eng::ObjectHandle& h, bool active) {
    if (eng::SceneObject* o = h.get()) o->setActive(active);
}

void setActiveAll(const GameManagerScript::Objects& list, bool active) {
    for (const eng::ObjectHandle& h : list)
        setActive(h, active);
}

// An object that is active itself but sits under an inactive parent counts as not shown.
bool isShown(const eng::ObjectHandle& h) {
    const eng::SceneObject* o = h.get();
    return o && o->activeInHierarchy();
}

eng::AudioSource* soundOf(const eng::ObjectHandle& h) {
    eng::SceneObject* o = h.get();
    return o ? o->getComponent<eng::AudioSource>() : nullptr;
}

// The label is on the object's first child, not on the object itself; a missing object, child or
// text gives null.
eng::Text* firstChildText(const eng::ObjectHandle& h) {
    eng::SceneObject* o = h.get();
    eng::Transform* child = o ? o->transform().child(0) : nullptr;
    return child ? child->object().getComponent<eng::Text>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- set-up

void GameManagerScript::Awake() {
    eng::World& world = eng::World::require();
    eng::SettingsStore& store = eng::prefs();

    alivecompanionCount = 2;
    if (eng::Text* t = sensText.get())
        if (game::camerarotate* look = camerarotate.get()) t->text = formatNumber(look->normalSens);

    shs = SoundHandlerScript::Insatnce;
    // setUpMode reads this state without a null check, so it has to be stored before that call.
    MMStatsHolder* msh = MMStatsHolder::Instance.get();
    if (!msh) msh = &DirectStart::makeState(world);
    mmStatsHolder = eng::Handle<MMStatsHolder>(msh);
    store.setInt("firstad", 1);

    // A tagged object replaces the source set in the scene, and without one the scene's reference
    // stays. Both lookups come before applyVolumes so that the volumes reach the sources finally
    // used.
    if (eng::SceneObject* o = world.findWithTag(eng::Name("BGSource")))
        bgSource = eng::Handle<eng::AudioSource>(o->getComponent<eng::AudioSource>());
    if (eng::SceneObject* o = world.findWithTag(eng::Name("SFXSource")))
        sfxSource = eng::Handle<eng::AudioSource>(o->getComponent<eng::AudioSource>());
    applyVolumes();

    setUpMode();

    invoke("BombPopUP", bombPopupTime);
    // Only a count of 0 is refilled; a stored count of 1 stays 1.
    if (store.getInt(keys::kHaveGrenades) == 0) store.setInt(keys::kHaveGrenades, 3);
}

// The sliders are set without notification, so loading the stored values does not run their change
// handlers, SetMusic and SetSound, which would write the same values back.
void GameManagerScript::applyVolumes() {
    eng::SettingsStore& store = eng::prefs();
    const float music = store.getFloat(keys::kMusic);
    const float sound = store.getFloat(keys::kSound);
    if (eng::AudioSource* s = bgSource.get()) s->setVolume(music);
    if (eng::Slider* s = musicSlider.get()) s->setValueWithoutNotify(music);
    if (eng::AudioSource* s = sfxSource.get()) s->setVolume(sound);
    if (eng::Slider* s = sfxSlider.get()) s->setValueWithoutNotify(sound);
}

void GameManagerScript::setUpMode() {
    MMStatsHolder* msh = mmStatsHolder.get();
    const int env = msh->selectedEnvID;
    const int level = msh->selectedLevelID;
    // Cleared first because the modes that return early never set a label, and startedLabel must
    // then be empty. Cases that break share the event below; Tdm and Survival send their own.
    label_.clear();
    switch (msh->selectedMode) {
    case kModeSolo:
        setUpSolo(env, level);
        break;
    case kModeTdm:
        setUpTdm(env, level);
        return;
    case kModeSurvival:
        setUpSurvival();
        return;
    case kModeBombDiffusal:
        setUpBombDiffusal(env, level);
        break;
    case kModeCaptureTheFlag:
        setUpCaptureTheFlag(env, level);
        break;
    default:
        return;
    }
    // The environment is reported from 0 and the level from 1, with no space after the label: Solo
    // in environment 2, level 4 gives "Solo Mode2 Level 5 Started".
    const std::string text =
        label_ + std::to_string(env) + " Level " + std::to_string(level + 1) + " Started";
    eng::ServicesModule::of(eng::World::require())
        .analytics()
        .progressionEvent(eng::ProgressionStatus::Start, text);
}

void GameManagerScript::setUpSolo(int env, int level) {
    eng::World::require().clock().setTimeScale(1.f);
    eng::SceneObject* holder = element(levelPlacementHolder, env, "levelPlacementHolder");
    if (holder) holder->setActive(true);
    // Integer division raises the target by one every second level: levels 0 and 1 add nothing,
    // level 5 adds 2 to the random base.
    totalInLevelEnemy = eng::random().range(4, 6) + level / 2;
    currentLevel = holder ? holder->handle() : eng::ObjectHandle();
    if (eng::Text* t = levelsCounters.get()) t->text = "Level : " + std::to_string(level + 1);
    label_ = "Solo Mode";
}

void GameManagerScript::setUpTdm(int env, int level) {
    setActive(TDMManager, true);
    if (eng::SceneObject* o = element(TDMEnvDataHolde, env, "TDMEnvDataHolde")) o->setActive(true);
    eng::ServicesModule::of(eng::World::require())
        .analytics()
        .progressionEvent(eng::ProgressionStatus::Start,
                          "Team Dath Match Mode" + std::to_string(level + 1) + " Started");
}

// Survival takes neither the selected environment nor the level, and leaves `label_` empty because
// it sends its own event.
void GameManagerScript::setUpSurvival() {
    setActive(SurvivalManager, true);
    if (eng::SceneObject* o = element(SurvivalEnvDataHolde, 3, "SurvivalEnvDataHolde")) o->setActive(true);
    setActive(DOTimerOffObject, false);
    setActive(SurvivalmodeKillsShow, true);
    setActive(SurvivalmodeCompanions, true);
    setActive(PickAble, true);
    eng::ServicesModule::of(eng::World::require())
        .analytics()
        .progressionEvent(eng::ProgressionStatus::Start, "Survival mode Started");
    SpawnHelicopter();
}

void GameManagerScript::setUpBombDiffusal(int env, int level) {
    eng::World::require().clock().setTimeScale(1.f);
    // When the table has no entry for this level, `times` keeps the value it had, which is 600
    // seconds unless the scene sets another.
    if (inRange(totalTime, level, "totalTime"))
        times = static_cast<float>(totalTime[static_cast<size_t>(level)]);
    // The level table read next is expected beneath this holder, so the holder is switched on
    // before the lookup.
    if (eng::SceneObject* o = element(bombDiffusal, env, "bombDiffusal")) o->setActive(true);
    // The level table alone decides the enemy and bomb counts of a bomb level.
    if (eng::Component* lpm = levelPlacementManager()) {
        const std::vector<int> enemies = peers::readInts(lpm, eng::Name("EnemiesInLevel"));
        const std::vector<int> bombCounts = peers::readInts(lpm, eng::Name("bombInDiffusal"));
        if (inRange(enemies, level, "LevelPlacemenetManager.EnemiesInLevel"))
            totalInLevelEnemy = enemies[static_cast<size_t>(level)];
        if (inRange(bombCounts, level, "LevelPlacemenetManager.bombInDiffusal"))
            totalBombInLevel = bombCounts[static_cast<size_t>(level)];
    } else {
        eng::logError("GameManagerScript: a bomb level needs a LevelPlacemenetManager under bombDiffusal[",
                      env, "]; the enemy and bomb counts stay 0");
    }
    if (eng::Text* t = levelsCounters.get()) t->text = "Level : " + std::to_string(level + 1);
    eng::SceneObject* holder = element(levelPlacementHolder, env, "levelPlacementHolder");
    currentLevel = holder ? holder->handle() : eng::ObjectHandle();
    label_ = "Bomb Diffusal Mode";
}

void GameManagerScript::setUpCaptureTheFlag(int env, int level) {
    eng::World::require().clock().setTimeScale(1.f);
    if (level != 0) {
        setActive(instructuons, false);
        if (eng::Component* spawner = peers::on(ctfLevel(env, level), "CaptureTheFlagSpawner"))
            spawner->setEnabled(true);
    } else {
        setActive(instructuons, true); // the level starts from OnInstructuonOK
    }
    if (eng::SceneObject* o = element(captureTheFlag, env, "captureTheFlag")) o->setActive(true);
    setActiveAll(itemToDiable, false);
    setActiveAll(ItemToEnable, true);

    // A level missing from either table counts as a team of 0, so no portraits are switched on for
    // that side.
    const int players =
        inRange(totalPlayers, level, "totalPlayers") ? totalPlayers[static_cast<size_t>(level)] : 0;
    const int enemies =
        inRange(totalEnemies, level, "totalEnemies") ? totalEnemies[static_cast<size_t>(level)] : 0;
    for (int i = 0; i < players; ++i)
        if (eng::SceneObject* o = element(playerImgsParent, i, "playerImgsParent")) o->setActive(true);
    // Starts at 1 because slot 0 is the player's own portrait, filled from the chosen avatar
    // further down. With 3 players, frames 0 to 2 are shown but only images 1 and 2 get their
    // sprite here. Enemies have no such special slot, so their loop starts at 0.
    for (int i = 1; i < players; ++i)
        if (inRange(playerImages, i, "playerImages") && inRange(playerSprite, i, "playerSprite"))
            if (eng::Image* img = playerImages[static_cast<size_t>(i)].get())
                img->sprite = playerSprite[static_cast<size_t>(i)];
    for (int i = 0; i < enemies; ++i) {
        if (eng::SceneObject* o = element(enemyImgsParent, i, "enemyImgsParent")) o->setActive(true);
        if (inRange(enemyImages, i, "enemyImages") && inRange(enemySprite, i, "enemySprite"))
            if (eng::Image* img = enemyImages[static_cast<size_t>(i)].get())
                img->sprite = enemySprite[static_cast<size_t>(i)];
    }
    const int avatar = eng::prefs().getInt("avatar");
    if (inRange(playerImages, 0, "playerImages") && inRange(mainPlayerSprites, avatar, "mainPlayerSprites"))
        if (eng::Image* img = playerImages[0].get())
            img->sprite = mainPlayerSprites[static_cast<size_t>(avatar)];
    if (eng::Text* t = levelsCounters.get()) t->text = "Level : " + std::to_string(level + 1);
    label_ = "Capture The Flag";
}

void GameManagerScript::OnEnable() {
    // A manager already held by Instance keeps its place, so enabling this one again or enabling a
    // second one does not replace it.
    if (!Instance.get()) Instance = eng::Handle<GameManagerScript>(this);
    if (SoundHandlerScript* s = shs.get()) s->TriggerGameplay(0);
    const MMStatsHolder* msh = mmStatsHolder.get();
    const int env = msh ? msh->selectedEnvID : 0;
    // Environment numbers start at 0 but the tags start at 1: environment 2 looks for "Env_3" and
    // activates that object's first child. Numbers outside 0 to 6 have no tag and are skipped.
    if (env >= 0 && env <= 6) {
        const std::string tag = "Env_" + std::to_string(env + 1);
        if (eng::SceneObject* o = eng::World::require().findWithTag(eng::Name(tag)))
            if (eng::Transform* first = o->transform().child(0)) first->object().setActive(true);
    }
    SetEnemyCounter();
}

// ---------------------------------------------------------------- counters

void GameManagerScript::SetEnemyCounter() {
    // Only redraws from the totals and never changes them, so code that alters kills, bombs or the
    // target has to call this afterwards. With 3 kills out of 8 the text becomes "3/8".
    const MMStatsHolder* msh = mmStatsHolder.get();
    if (msh && msh->selectedMode == kModeBombDiffusal) {
        setActive(bombDiffusalCounter, true);
        setActive(bombDiffusalTime, true);
        if (eng::Text* t = firstChildText(bombDiffusalCounter))
            t->text = std::to_string(totalBombDiffused) + "/" + std::to_string(totalBombInLevel);
    }
    eng::Text* counter = enemiesCounter.get();
    if (!counter) return;
    counter->text = std::to_string(totalKilledEnemies) + "/" + std::to_string(totalInLevelEnemy);
    eng::Animator* anim = counter->getComponent<eng::Animator>();
    // The test is for equality, so it relies on kills not passing the target. A target of 0 with
    // no kills also lands here and turns the text green. Nothing in this method switches the
    // animator back on or restores the colour.
    if (totalKilledEnemies == totalInLevelEnemy) {
        if (anim) anim->setEnabled(false);
        counter->color = eng::Color::green();
    } else if (anim && anim->isActiveAndEnabled() && anim->hasParameter(kIsAdd)) {
        anim->SetTrigger(kIsAdd);
    }
}

// ---------------------------------------------------------------- bomb level timer

void GameManagerScript::UpdateTimer() {
    // The timer stands still until `startTime` is set, and `timesUp` keeps it from running again
    // after the end. At 25 seconds only the text changes, at 15 the first warning shows, and at
    // 9.5 the second one joins it. The frame that reaches 0 goes straight to timeIsUp, so
    // `timerText` is not redrawn with a zero or negative time.
    if (!startTime || !timerText.get() || timesUp) return;
    times -= eng::World::require().clock().deltaTime();
    if (times <= 0.f) {
        timeIsUp();
    } else if (times >= 10.f && times < 20.f) {
        showWarning();
    } else if (times < 10.f) {
        showWarning();
        // showWarning has just left this object active, so its image and text stay up while only
        // its sound gives way to the second warning.
        if (eng::AudioSource* s = soundOf(timeRunningOut)) s->Stop();
        setActive(timeRunningOut2, true);
        tickLastSeconds();
    } else {
        setTimerText();
    }
}

void GameManagerScript::setTimerText() {
    eng::Text* t = timerText.get();
    if (t) t->text = formatCountdown(times);
}

void GameManagerScript::showWarning() {
    setTimerText();
    setActive(timeRunningOut, true);
    if (eng::Text* t = timerText.get())
        if (auto* anim = t->getComponent<eng::Animator>()) anim->setEnabled(true);
}

// Each flag lets its threshold sound once, and the comparison is strict, so exactly 5 seconds is
// still silent. If a slow frame takes the time from 5.1 to 3.8, this frame sounds for 5 and the
// next one for 4, so no tick is lost unless the time runs out first.
void GameManagerScript::tickLastSeconds() {
    bool* flags[] = {&isfive, &isFour, &isThree, &isTwo, &isOne};
    for (int i = 0; i < 5; ++i) {
        const float threshold = static_cast<float>(5 - i);
        if (*flags[i] || times >= threshold) continue;
        *flags[i] = true;
        if (SoundHandlerScript* s = shs.get()) s->TriggerTimerSFX();
        return; // one tick a frame; a lower threshold waits for the next frame
    }
}

void GameManagerScript::timeIsUp() {
    ENG_LOG_DEBUG("bomb level: time is up");
    // Both flags are set before anything else, which stops UpdateTimer from entering this method a
    // second time.
    timesUp = true;
    startTime = false;
    if (eng::AudioSource* s = soundOf(timeRunningOut)) {
        s->Stop();
        s->setEnabled(false);
    }
    if (eng::Text* t = firstChildText(timeRunningOut)) t->text = "TIME IS UP";

    eng::Component* lpm = levelPlacementManager();
    // The count from the level table takes priority; the total stored at set-up serves when there
    // is no table or the level lies outside it. The plain bounds check, unlike inRange, logs
    // nothing.
    int bombsOfLevel = totalBombInLevel;
    if (lpm) {
        const std::vector<int> counts = peers::readInts(lpm, eng::Name("bombInDiffusal"));
        const int level = mmStatsHolder.get() ? mmStatsHolder->selectedLevelID : 0;
        if (level >= 0 && level < static_cast<int>(counts.size()))
            bombsOfLevel = counts[static_cast<size_t>(level)];
    }
    UIManagerScript* ui = UIManagerScript::Insatnce.get();
    // With every bomb defused the level still ends on screen 2, but the return skips the camera
    // switch, the blast and the fade.
    if (totalBombDiffused == bombsOfLevel) {
        if (ui) ui->TriggerScreen(2, 2.f);
        return;
    }
    setActive(playeCam, false);
    if (eng::SceneObject* blast = explosionObj.get()) {
        blast->setActive(true);
        // Without an "explosionPos" object the blast plays wherever the scene placed it.
        if (eng::SceneObject* at = peers::readObject(lpm, eng::Name("explosionPos")))
            blast->transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());
    }
    if (ui) {
        ui->DisableSoloModeOtherUI();
        ui->ToSetOtherUI(false);
    }
    setActive(timeRunningOut, false);
    setActiveAll(bombs, false);
    // The fade image appears after `blastDelay`, 3 seconds by default, while the screen request
    // goes out at once with `duration`, 1.5 by default.
    invoke("DurationDelay", blastDelay);
    if (ui) ui->TriggerScreen(2, duration);
}

// Run by name through invoke, so the string in timeIsUp has to follow if this method is renamed.
// The same holds for BombPopUP, ShowGunPickUp and EnemyEnableWithDelay.
void GameManagerScript::DurationDelay() {
    setActive(fadeInImage, true);
}

// ---------------------------------------------------------------- kills and hits

void GameManagerScript::TriggerHeadshot() {
    if (isShown(headshot)) return; // a second headshot while the pop-up is up does not count
    // Tested before the count goes up, so in this mode a headshot neither counts nor shows the
    // pop-up.
    if (mmStatsHolder.get() && mmStatsHolder->selectedMode == kModeTdm) return;
    totalHeadshot += 1;
    setActive(headshot, true);
    if (SoundHandlerScript* s = shs.get()) s->TriggerHeadShotSFX();
}

// Reads the kill total as it stands, so the kill must be counted before this is called. A total of
// 2 picks index 1, "2nd"; a total of 4 shows the general sticker instead, and 0 shows nothing.
void GameManagerScript::StickerAnims() {
    static const char* const kPlaces[] = {"1st", "2nd", "3rd"};
    if (totalKilledEnemies >= 1 && totalKilledEnemies <= 3) {
        setActive(soloSticker, true);
        if (eng::Text* t = stickerText.get()) t->text = kPlaces[totalKilledEnemies - 1];
    } else if (totalKilledEnemies > 3) {
        setActive(killedSticker, true);
    }
}

// Returns a reference, so a bad index yields a static empty template that outlives the call. A
// valid result points into `Enemies` and holds only until that vector changes.
const eng::TemplateRef& GameManagerScript::GetEnemyWithID(int enemiyID) const {
    static const eng::TemplateRef kNone;
    return inRange(Enemies, enemiyID, "Enemies") ? Enemies[static_cast<size_t>(enemiyID)] : kNone;
}

int GameManagerScript::RollDamage() {
    return eng::random().range(13, 21);
}

// The number is a fresh roll for display, so it does not tell how much health the hit took. The
// overlay belongs to the pop-up parent; without that parent nothing is shown.
void GameManagerScript::TriggerFloatingDamage(eng::SceneObject* gamObj, int id) {
    if (id != 0 && id != 1) return;
    eng::SceneObject* parent = parentPopupTransform.get();
    if (!gamObj || !parent) return;
    const auto style = id == 0 ? kit::FloatingTextStyle::Hit : kit::FloatingTextStyle::Critical;
    kit::FloatingTextOverlay::on(*parent).show(*gamObj, std::to_string(RollDamage()), style);
}

void GameManagerScript::EnablingWeaponPickUp(glm::vec3 pos) {
    tempPos = pos;
    invoke("ShowGunPickUp", 0.6f);
}

void GameManagerScript::ShowGunPickUp() {
    // A prompt already on screen is not moved, so it has to be hidden before it can appear
    // elsewhere.
    if (isShown(weaponPickUp)) return;
    if (eng::SceneObject* holder = weaponPickHolder.get()) {
        // The parent goes first because moving it carries the holder along; placing the holder
        // afterwards puts it on the exact spot whatever its offset was.
        if (eng::SceneObject* parent = holder->parent()) parent->transform().setPosition(tempPos);
        holder->transform().setPosition(tempPos);
    }
    setActive(weaponPickUp, true);
}

// ---------------------------------------------------------------- player

void GameManagerScript::ToSetFpsController(bool toSet) {
    setActiveAll(fpsControllerObjects, toSet);
}

void GameManagerScript::SwitchToFPSController() {
    ToSetFpsController(true);
}

// Handles are resolved here and the copying is left to ResetPlayerModelPosition. If either object
// is gone, the player stays where it is.
void GameManagerScript::ResetPlayerFPSPosition(eng::ObjectHandle playerPos) {
    eng::SceneObject* body = player.get();
    eng::SceneObject* at = playerPos.get();
    if (body && at) ResetPlayerModelPosition(body->transform(), at->transform());
}

void GameManagerScript::ResetPlayerModelPosition(eng::Transform& _object, const eng::Transform& toSetPos) {
    _object.setRotation(toSetPos.rotation());
    _object.setPosition(toSetPos.position());
}

// Affects the horizontal look only. `sensText` shows the vertical value, which changeNormalSens
// alters, so it needs no redraw here.
void GameManagerScript::ToSetTouchSensitivity(float amount) {
    if (game::playerrotate* look = playerRotator.get()) look->normalSens = amount;
}

void GameManagerScript::IncreaseNormalSens() {
    changeNormalSens(+1.f);
}
void GameManagerScript::DecreaseNormalSens() {
    changeNormalSens(-1.f);
}

void GameManagerScript::changeNormalSens(float by) {
    game::camerarotate* look = camerarotate.get();
    if (!look) return;
    look->normalSens += by; // no bounds, as the buttons have always been
    if (eng::Text* t = sensText.get()) t->text = formatNumber(look->normalSens);
}

// ---------------------------------------------------------------- settings, ads, pop-ups

void GameManagerScript::SetMusic(float value) {
    // The value is stored even when no source is present, so applyVolumes picks it up at the next
    // set-up.
    eng::prefs().setFloat(keys::kMusic, value);
    if (eng::AudioSource* s = bgSource.get()) s->setVolume(value);
}

void GameManagerScript::SetSound(float value) {
    eng::prefs().setFloat(keys::kSound, value);
    if (eng::AudioSource* s = sfxSource.get()) s->setVolume(value);
}

void GameManagerScript::TriggerAds(int sceneID) {
    // Without an ad service the request is dropped before AdsManager is looked up.
    if (!eng::AdService::instance()) return;
    peers::call(peers::findFirst("AdsManager"), eng::Name("ShowInterstitial"), sceneID);
}

// Awake schedules this in every mode, so the mode has to be tested here, when the delay has
// passed.
void GameManagerScript::BombPopUP() {
    if (mmStatsHolder.get() && mmStatsHolder->selectedMode == kModeBombDiffusal) setActive(bombPopup, true);
}

// Completes the start that setUpCaptureTheFlag holds back on level 0: the level object is
// activated and its spawner enabled. Without the shared state it returns early and the
// instructions stay up.
void GameManagerScript::OnInstructuonOK() {
    const MMStatsHolder* msh = mmStatsHolder.get();
    if (!msh) return;
    if (eng::SceneObject* level = ctfLevel(msh->selectedEnvID, msh->selectedLevelID)) {
        level->setActive(true);
        if (eng::Component* spawner = peers::on(level, "CaptureTheFlagSpawner")) spawner->setEnabled(true);
    }
    setActive(instructuons, false);
}

// Each call makes a new copy and keeps only its handle; an earlier helicopter is not removed. If
// no copy comes back, the handle is cleared.
void GameManagerScript::SpawnHelicopter() {
    if (!mmStatsHolder.get() || mmStatsHolder->selectedMode != kModeSurvival) return;
    if (HelicopterTemplate.empty()) return;
    eng::SceneObject* copy = eng::World::require().instantiate(HelicopterTemplate);
    CurrentHelicop = copy ? copy->handle() : eng::ObjectHandle();
}

void GameManagerScript::TurnSoundOn() {
    startSequence(processingsoundon());
}

eng::Sequence GameManagerScript::processingsoundon() {
    co_await eng::WaitForSeconds(3.5f);
    // The handle is resolved after the wait, so a sound handler destroyed during those 3.5 seconds
    // is seen as missing and not used through an old pointer.
    SoundHandlerScript* s = shs.get();
    eng::Transform* second = s ? s->object().transform().child(1) : nullptr;
    if (second)
        if (auto* src = second->object().getComponent<eng::AudioSource>()) src->setEnabled(true);
}

eng::Sequence GameManagerScript::Survivallevelfinish() {
    co_await eng::NextFrame();
    setActive(JustForSurvivalModeGameComplete, true);
}

void GameManagerScript::EnablingEnemies() {
    invoke("EnemyEnableWithDelay", 0.5f);
}

// The container is searched for when the half-second delay ends, so one that appears in the
// meantime is still found. Only its first child is activated.
void GameManagerScript::EnemyEnableWithDelay() {
    eng::SceneObject* container = eng::World::require().findWithTag(eng::Name("EnemyContainer"));
    if (!container) return;
    if (eng::Transform* first = container->transform().child(0)) first->object().setActive(true);
}

// Despite its name this only switches the flags off, and OnAllAFlags switches them on. The two
// particle methods below are paired the same way.
void GameManagerScript::OnOffAllAFlags() {
    setActiveAll(gameFlags, false);
}
void GameManagerScript::OnAllAFlags() {
    setActiveAll(gameFlags, true);
}
void GameManagerScript::OnOffParticles() {
    setActiveAll(allParticle, false);
}
void GameManagerScript::OnParticles() {
    setActiveAll(allParticle, true);
}

// ---------------------------------------------------------------- scene data helpers

eng::Component* GameManagerScript::levelPlacementManager() const {
    // Takes the first match by type name, whereas ctfLevel searches beneath the holder of one
    // given environment.
    return peers::findFirst(kLevelManager.str());
}

eng::SceneObject* GameManagerScript::ctfLevel(int env, int level) const {
    eng::SceneObject* holder = element(captureTheFlag, env, "captureTheFlag");
    eng::Component* lpm = peers::inChildren(holder, kLevelManager.str(), true);
    if (!lpm) return nullptr;
    // A negative level is raised to 0 before the cast, since -1 as a size_t would become a huge
    // index.
    return peers::readObject(lpm, eng::Name("levels"), static_cast<size_t>(std::max(level, 0)));
}

// Null can mean an index out of range, which is reported, or an entry whose handle is empty, which
// is not.
eng::SceneObject* GameManagerScript::element(const Objects& list, int index, const char* field) const {
    if (!inRange(list, index, field)) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// The body is in this source file, so other source files cannot instantiate the template from the
// header alone.
template <class T>
bool GameManagerScript::inRange(const std::vector<T>& list, int index, const char* field) const {
    if (index >= 0 && index < static_cast<int>(list.size())) return true;
    reportRange(field, index, list.size());
    return false;
}

// Names are stored and compared as pointers, so callers must pass string literals, which last as
// long as the program. Once a name is recorded, a later failure with a different index is silent.
// The list is mutable so that the const lookup helpers can add to it.
void GameManagerScript::reportRange(const char* field, int index, size_t size) const {
    if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
    reported_.push_back(field);
    eng::logError("GameManagerScript on '", object().path(), "': ", field, " has ", size, " entries, index ",
                  index, " is needed; that step is skipped");
}

} // namespace game
