#include "game/mission/results/victory_solo_tag_handler_script.h"

#include "engine/core/scene_object.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/peer_lookup.h"
#include "game/mission/results/result_steps.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_handler_script.h"

#include <charconv>

namespace game {

namespace {

int shownNumber(const eng::Text& t) {
    int value = 0;
    const std::string& s = t.text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

} // namespace

void VictorySoloTagHandlerScript::Start() {
    // The level's scripted props that must not show over the victory (the "DisableThem" object).
    eng::Component* disabler = peers::findFirst("DisableThem");
    if (!disabler) return;
    if (eng::SceneObject* barrel = peers::readObject(disabler, "barrel")) barrel->setActive(false);
    results::setActiveAll(disableThem, false);
}

void VictorySoloTagHandlerScript::TriggerSlam() {
    if (SoundHandlerScript* s = SoundHandlerScript::Insatnce.get()) s->TriggerWinSlam();
}

void VictorySoloTagHandlerScript::TriggerMCScreen() {
    const int mode = results::currentLevel().mode;
    if (mode == kModeSolo || mode == kModeBombDiffusal) {
        showMissionComplete();
        return;
    }
    if (mode != kModeCaptureTheFlag) return;
    results::setActive(miniMap, false);
    results::setActive(missionCompletedCTF, true);
    results::setActive(player, false);
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    startSequence(countScores(gm ? gm->teamAScore : 0, gm ? gm->teamBScore : 0));
}

void VictorySoloTagHandlerScript::OnOK() {
    showMissionComplete();
}

void VictorySoloTagHandlerScript::showMissionComplete() {
    // Through the in-level interface when there is one, so the screen comes up the way every
    // in-level screen does (play interface hidden, and never over the failed screen).
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) {
        ui->TriggerScreen(kScreenComplete, 0.f);
    } else {
        results::setActive(missionCompleteScreen, true);
    }
    results::setActive(player, false);
}

eng::Sequence VictorySoloTagHandlerScript::countScores(int enemySide, int playerSide) {
    co_await eng::WaitForSeconds(kScoreCountDelay);
    co_await countScore(teamAScore, enemySide);
    co_await countScore(teamBScore, playerSide);
    results::setActive(winnerA, enemySide > playerSide);
    results::setActive(winnerB, playerSide > enemySide);
    results::setActive(OkButton, true);
}

eng::Sequence VictorySoloTagHandlerScript::countScore(eng::Handle<eng::Text> text, int score) {
    // Scores move in hundreds; a step of at least 1 keeps an odd score from counting forever.
    const int step = coinCountStep(score);
    for (int added = 0; added < score; added += step) {
        co_await eng::WaitForSeconds(kScoreStepTime);
        if (eng::Text* t = text.get()) t->text = std::to_string(shownNumber(*t) + step);
        if (SoundHandlerScript* s = SoundHandlerScript::Insatnce.get()) s->CoinsAdOnSFX();
    }
}

} // namespace game
