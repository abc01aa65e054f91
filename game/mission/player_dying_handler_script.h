#pragma once
// On the dead body the player leaves behind: tidies the play interface and the bomb timer at
// once, and raises the mission failed screen when the death animation ends (an animation
// event calls TriggerMissionFailedScreen) in Solo, Bomb Diffusal and Capture The Flag. TDM
// respawns the player and survival ends through its own screen.

#include "engine/core/reflect.h"

namespace game {

class UIManagerScript;

class PlayerDyingHandlerScript : public eng::Component {
public:
    eng::Handle<UIManagerScript> UIM;

    void Awake() override;
    void TriggerMissionFailedScreen();
    void HideOtherUI();

    ENG_COMPONENT(PlayerDyingHandlerScript, eng::Component, ENG_FIELDS(UIM),
                  ENG_OPS(TriggerMissionFailedScreen, HideOtherUI))
};

} // namespace game
