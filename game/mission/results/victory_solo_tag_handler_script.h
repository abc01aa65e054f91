#pragma once
// The victory tag that ends the end-of-level sequence. Its animation calls TriggerSlam() (the
// slam sound) and then TriggerMCScreen(): Solo and Bomb Diffusal go straight to the mission
// complete screen; capture the flag first shows its score screen, counts both sides' scores up
// (enemy side, then the player's), marks the winner and offers OK, which opens the mission
// complete screen.

#include "engine/core/reflect.h"
#include "engine/ui/text.h"

#include <vector>

namespace game {

class VictorySoloTagHandlerScript : public eng::Component {
public:
    static constexpr float kScoreCountDelay = 1.5f; // seconds before the scores count
    static constexpr float kScoreStepTime = 0.1f;   // seconds between score rounds

    eng::ObjectHandle missionCompleteScreen, missionCompletedCTF;
    eng::Handle<eng::Text> teamAScore, teamBScore; // enemy side, player side; must hold whole numbers
    eng::ObjectHandle winnerA, winnerB, OkButton;
    eng::ObjectHandle miniMap, player;
    std::vector<eng::ObjectHandle> disableThem;

    void Start() override;

    void TriggerSlam();
    void TriggerMCScreen();
    void OnOK();

    // clang-format off
    ENG_COMPONENT(VictorySoloTagHandlerScript, eng::Component,
        ENG_FIELDS(missionCompleteScreen, missionCompletedCTF, teamAScore, teamBScore, winnerA, winnerB, OkButton,
                   miniMap, player, disableThem),
        ENG_OPS(TriggerSlam, TriggerMCScreen, OnOK))
    // clang-format on

private:
    void showMissionComplete();
    eng::Sequence countScores(int enemySide, int playerSide);
    eng::Sequence countScore(eng::Handle<eng::Text> text, int score);
};

} // namespace game
