/*
 * Settles a won level when the screen is enabled: it reads the kill counts, hands out the gift,
 * pays coins, unlocks what comes next and reports the win. Gifts, unlocks and coins go to the
 * saved settings, while the panels and texts only show the result. Awake must run first, since it
 * fills the sound handler that OnEnable and the buttons use. The level, environment and mode are
 * read afresh from results::currentLevel() wherever an entry point needs them.
 */
#include "game/mission/results/mission_complete_handler_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/results/result_steps.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"

namespace game {

namespace {

constexpr int kGiftCount = 2; // grenades or health kits per item gift

// Adds to a saved counter by reading it and writing it back.
void addInt(const char* key, int amount) {
    eng::SettingsStore& store = eng::prefs();
    store.setInt(key, store.getInt(key) + amount);
}

// The progress ladder of a mode: Solo 1, Bomb Diffusal 2, Capture The Flag 3; 0 for the
// modes that have no levels to unlock.
int ladderOf(int mode) {
    switch (mode) {
    case kModeSolo:
        return 1;
    case kModeBombDiffusal:
        return 2;
    case kModeCaptureTheFlag:
        return 3;
    default:
        return 0;
    }
}

// A null label marks a mode that sends no progression event and keeps its objToDisableOnStart
// objects as they are.
const char* completedLabel(int mode) {
    switch (mode) {
    case kModeSolo:
        return "Solo Mode";
    case kModeBombDiffusal:
        return "Bomb Diffusal Mode";
    case kModeCaptureTheFlag:
        return "Capture The Flag Mode";
    default:
        return nullptr;
    }
}

} // namespace

void MissionCompleteHandlerScript::Awake() {
    shs = SoundHandlerScript::Insatnce;
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) results::setActive(ui->miniMap, false);
}

void MissionCompleteHandlerScript::OnEnable() {
    // Puts game time back to normal speed, whatever scale the level ended with.
    eng::World::require().clock().setTimeScale(1.f);
    results::setActive(victory, false);

    mmData = MMStatsHolder::Instance;
    const results::LevelChoice at = results::currentLevel();
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    // Without a game manager the counts are 0, so the screen opens and pays nothing.
    tHeadshot = gm ? gm->totalHeadshot : 0;
    tKIlls = gm ? gm->totalKilledEnemies : 0;
    results::setText(headshotTM, std::to_string(tHeadshot));
    results::setText(totalKillTM, std::to_string(tKIlls));

    // For example, 5 kills and 2 headshots give 5 x 400 + 2 x 600 = 3200 coins.
    RewardedAmount = tKIlls * killMultiplier + tHeadshot * headshotMultiplier;
    GiveReward();

    // Only these two modes pay for kills and headshots; every other mode takes the score branch,
    // and there RewardedAmount is not what was paid. rewardVid is set to the paid sum in both
    // branches.
    if (at.mode == kModeSolo || at.mode == kModeBombDiffusal) {
        startSequence(AddTotalCoins(RewardedAmount));
        rewardVid = RewardedAmount;
    } else {
        // Capture the flag pays the player side's score.
        const int score = gm ? gm->teamBScore : 0;
        startSequence(AddTotalCoins(score));
        rewardVid = score;
        if (at.level == kLastCaptureTheFlagLevel) results::setActive(btnNext, false);
    }

    unlockNextLevel(at.mode, at.env, at.level);

    if (const char* label = completedLabel(at.mode)) {
        results::setActiveAll(objToDisableOnStart, false);
        results::sendProgression(results::progressionText(label, at.env, at.level, "Completed"));
    }

    unlockEnvironmentsOnMissionComplete(eng::prefs());
    // This check ignores the mode, unlike the capture-the-flag one above, which applies only in
    // the score branch.
    if (at.level == kLastLevel) results::setActive(btnNext, false);
    // 0 selects the win; the failed screen passes 1.
    if (SoundHandlerScript* s = shs.get()) s->TriggerWinLoss(0);
}

void MissionCompleteHandlerScript::unlockNextLevel(int mode, int env, int level) {
    const int ladder = ladderOf(mode);
    // Environments 0 to 6 are accepted, and the saved keys count them from 1, hence env + 1 below.
    if (ladder == 0 || env < 0 || env > 6) return;
    // Only winning the newest unlocked level opens the next one; a replay opens nothing.
    const std::string key = envLevelsKey(env + 1, ladder);
    eng::SettingsStore& store = eng::prefs();
    // Level ids start at 0 while the saved value counts unlocked levels. Winning level 4 with 5
    // saved stores 6; with 8 saved, it is a replay and nothing changes.
    if (store.getInt(key) == level + 1) store.setInt(key, level + 2);
}

// Looks for the current level in rewardedLevelCount and gives the gift at the same index of
// rewardType. The first match ends the search, so a level listed twice gets one gift. nativeAds
// ends up shown when no entry matches, hidden on a match, and untouched when the list is empty.
void MissionCompleteHandlerScript::GiveReward() {
    const results::LevelChoice at = results::currentLevel();
    for (size_t i = 0; i < rewardedLevelCount.size(); ++i) {
        if (rewardedLevelCount[i] != at.level) {
            results::setActive(nativeAds, true);
            continue;
        }
        onloaded_native();
        results::setActive(nativeAds, false);
        // A level with no matching rewardType entry gets -1, which giveGift treats as no gift.
        giveGift(i < rewardType.size() ? rewardType[i] : -1, at.level, at.mode);
        return;
    }
}

// Saves the gift and prepares its panel. Cases that break go on to open RewardedScreen at the end,
// while those that return leave it closed.
void MissionCompleteHandlerScript::giveGift(int type, int level, int mode) {
    eng::SettingsStore& store = eng::prefs();
    switch (type) {
    case kGiftGrenades:
    case kGiftGrenadesAgain:
        addInt(keys::kHaveGrenades, kGiftCount);
        showItemGift("2 Grenades.", 0);
        break;
    case kGiftWeapon:
        // "GUN" records that the weapon gift was handed out, so the weapon is given and equipped
        // once.
        if (store.getInt("GUN") == 0) {
            store.setInt("GUN", 1);
            store.setInt("CQ16", 1);
            store.setInt(keys::kEquipedWeaponID, kGiftWeaponSlot);
            showPanels(false, true, false);
            if (eng::Image* icon = iconImage2.get(); icon && icons.size() > 2) icon->sprite = icons[2];
            break;
        }
        [[fallthrough]]; // the weapon was given before: health kits instead
    case kGiftHealthKits:
    case kGiftSecondWeapon:
        addInt(keys::kHaveHealthKit, kGiftCount);
        showItemGift("2 Health Kits.", 1);
        break;
    case kGiftMode: {
        const char* message = nullptr;
        // Each mode unlock needs both Solo and its own level id: level 1 opens the battleground
        // and level 4 the stickman mode.
        if (mode == kModeSolo && level == kBattlegroundGiftLevel) {
            store.setInt("ForceBattleGroundUnlocked", 1);
            message = "BUILD YOUR BATTLEGROUND MODE UNLOCKED!";
        } else if (mode == kModeSolo && level == kStickManGiftLevel) {
            store.setInt("ForceStickManUnlock", 1);
            message = "STICKMAN MODE UNLOCKED!";
        }
        // Nothing unlocked: no pop-up rather than an empty one.
        if (!message) return;
        showPanels(false, false, true);
        results::setText(rewardedModeText, message);
        break;
    }
    default:
        return; // no gift, no pop-up
    }
    results::setActive(RewardedScreen, true);
}

// An icon index beyond the icons list keeps the sprite already on the image, and the text still
// changes.
void MissionCompleteHandlerScript::showItemGift(const char* text, size_t icon) {
    showPanels(true, false, false);
    results::setText(rewardeditemText, text);
    if (eng::Image* image = iconImage.get(); image && icon < icons.size()) image->sprite = icons[icon];
}

// All three panels are written each time, so one left open by an earlier gift cannot stay beside
// the new one.
void MissionCompleteHandlerScript::showPanels(bool item, bool weapon, bool mode) {
    results::setActive(panel1, item);
    results::setActive(panel2, weapon);
    results::setActive(panel3, mode);
}

eng::Sequence MissionCompleteHandlerScript::AddTotalCoins(int amount) {
    co_await results::payCoins(amount, achievedCoinsTM);
}

// Waits for the kill count to finish before starting the headshot count, which uses the tHeadshot
// stored by OnEnable.
eng::Sequence MissionCompleteHandlerScript::AddTotalKills(int amount, int multiplier) {
    co_await countCoinsSequence(amount * multiplier, totalKillTM, +1);
    startSequence(AddTotalHeadshot(tHeadshot, 1));
}

eng::Sequence MissionCompleteHandlerScript::AddTotalHeadshot(int amount, int multiplier) {
    co_await countCoinsSequence(amount * multiplier, headshotTM, +1);
}

void MissionCompleteHandlerScript::OnNextLevelClick() {
    if (SoundHandlerScript* s = shs.get()) s->BtnClickSFX(0);
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->BtnOnNextClick();
}

void MissionCompleteHandlerScript::CloseRewardedScreen() {
    results::setActive(RewardedScreen, false);
}

void MissionCompleteHandlerScript::StartStickManMode() {
    if (SoundHandlerScript* s = shs.get())
        if (eng::AudioSource* bg = s->bgSource.get()) bg->setMute(true);
    const int level = results::currentLevel().level;
    // The level just won decides which scene opens, so this one handler serves both mode gifts:
    // level 1 gives battlegroundSceneName and level 4 stickManSceneName.
    const std::string* scene = level == kBattlegroundGiftLevel ? &battlegroundSceneName
                               : level == kStickManGiftLevel   ? &stickManSceneName
                                                               : nullptr;
    // Other levels have no mode to open.
    if (!scene) return;
    // The UI manager does the loading when there is one; otherwise this component runs the load
    // sequence itself.
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) {
        ui->LoadSceneWithName(*scene);
    } else {
        startSequence(loadLevelSequence(*scene, {}));
    }
}

} // namespace game
