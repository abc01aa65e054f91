/*
 * Shows the result of a lost level, pays for what was achieved in it and reports the failure.
 * OnEnable does all of this in one pass using the sound handler stored by Awake, and the coin
 * payment runs on as a sequence afterwards.
 */
#include "game/mission/results/mission_failed_handler_script.h"

#include "game/mission/game_manager_script.h"
#include "game/mission/results/result_steps.h"
#include "game/mission/ui_manager_script.h"

namespace game {

namespace {

// These labels become part of the event text and differ from those of the complete screen: only
// Solo carries "Mode" here. Null means no event is sent.
const char* failedLabel(int mode) {
    switch (mode) {
    case kModeSolo:
        return "Solo Mode";
    case kModeBombDiffusal:
        return "Bomb Diffusal";
    case kModeCaptureTheFlag:
        return "Capture The Flag";
    default:
        return nullptr;
    }
}

} // namespace

void MissionFailedHandlerScript::Awake() {
    shs = SoundHandlerScript::Insatnce;
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) results::setActive(ui->miniMap, false);
}

void MissionFailedHandlerScript::OnEnable() {
    const results::LevelChoice at = results::currentLevel();
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    if (at.mode == kModeBombDiffusal && gm) results::setActive(gm->fadeOutImg, true);

    mmData = MMStatsHolder::Instance;
    tKIlls = gm ? gm->totalKilledEnemies : 0;
    tHeadshot = gm ? gm->totalHeadshot : 0;
    results::setText(totalKillTM, std::to_string(tKIlls));
    results::setText(headshotTM, std::to_string(tHeadshot));

    // For example, 3 kills and 1 headshot pay 3 x 400 + 600 = 1800 coins. Unlike the complete
    // screen, capture the flag is paid this way too.
    RewardedAmount = tKIlls * killMultiplier + tHeadshot * headshotMultiplier;
    startSequence(AddTotalCoins(RewardedAmount));
    // 1 selects the loss.
    if (SoundHandlerScript* s = shs.get()) s->TriggerWinLoss(1);
    results::setActiveAll(objDisableOnStart, false);
    LevelFailed();
}

eng::Sequence MissionFailedHandlerScript::AddTotalCoins(int amount) {
    co_await results::payCoins(amount, achievedCoinsTM);
}

// Reads the level itself instead of relying on OnEnable, so it can be called alone; each call
// sends another event.
void MissionFailedHandlerScript::LevelFailed() {
    const results::LevelChoice at = results::currentLevel();
    if (const char* label = failedLabel(at.mode))
        results::sendProgression(results::progressionText(label, at.env, at.level, "Failed"));
}

} // namespace game
