#pragma once
// The mode panel of the main menu (menu panel 1): shows which modes are open, records the
// chosen mode in MMStatsHolder.selectedMode and starts the two modes that have scenes of their
// own, StickMan and the battleground builder. TDM and Survival are always open; Bomb Diffusal,
// Capture The Flag, StickMan and the battleground builder open with progress in the first Solo
// environment ("Env_1" above the threshold) or with a mission gift, and the unlock is latched
// in the store so it survives any later change of "Env_1".

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

#include <vector>

namespace game {

class ModeSelectionHandlerScript : public eng::Component {
public:
    std::vector<eng::ObjectHandle> modeIsSelected; // highlight per mode number 0..4
    // Buttons of the lockable modes; the checks only ever make them interactable.
    eng::Handle<eng::Button> bombMode, captureTheFlag, stickManMode, buildYourBattleGroundMode;
    eng::ObjectHandle locked, lockedCTF, lockedSM, lockedBG; // their lock overlays
    // A mode opens once "Env_1" is above its threshold.
    int unlockInt = 5;
    int unlockIntCTF = 20;
    int unlockIntSM = 30;
    int unlockIntBG = 0;

    void OnEnable() override;

    // Bound to the mode buttons 0..4 (Solo, TDM, Bomb Diffusal, Capture The Flag, Survival).
    void OnModeSelectWithID(int modeID);
    void StartStickManMode();
    void StartBuildYourBattleGround();
    void BombDiffusalModeUnlocked();
    void CaptureTheFlagModeUnlocked();
    void StickManModeUnlocked();
    void BuildYourBattleGroundUnlocked();

    ENG_COMPONENT(ModeSelectionHandlerScript, eng::Component,
                  ENG_FIELDS(modeIsSelected, bombMode, captureTheFlag, stickManMode,
                             buildYourBattleGroundMode, locked, lockedCTF, lockedSM, lockedBG, unlockInt,
                             unlockIntCTF, unlockIntSM, unlockIntBG),
                  ENG_OPS(OnModeSelectWithID, StartStickManMode, StartBuildYourBattleGround,
                          BombDiffusalModeUnlocked, CaptureTheFlagModeUnlocked, StickManModeUnlocked,
                          BuildYourBattleGroundUnlocked))

private:
    void unlockWhenReached(int threshold, const char* latchKey, const eng::Handle<eng::Button>& button,
                           const eng::ObjectHandle& lock);
    void muteMenuMusicAndLoad(const char* sceneName);
};

} // namespace game
