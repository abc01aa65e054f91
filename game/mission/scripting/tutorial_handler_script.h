#pragma once
// The first mission's guided tutorial: look, walk, fire, switch weapon. It starts with the touch
// controls and the fire buttons hidden and moves on through its scene-bound triggers (the look
// hint's button, the fire trigger volume), the hitscan firer hitting the demo enemy
// (TriggerWeaponSwitcherTutorial) and the in-level weapon change equipping a weapon
// (TriggerMissionTutorialComplete). Texts 0..4 belong to those steps in order. All delays are
// game-time delayed calls; the tutorial object deactivates itself 5 s after its last step.

#include "engine/core/reflect.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class TutorialHandlerScript : public eng::Component {
public:
    using Objects = std::vector<eng::ObjectHandle>;

    static constexpr float kLookAreaDelay = 12.f;
    static constexpr float kJoystickDelay = 4.f;
    static constexpr float kDemoEnemyFallDelay = 3.f;
    static constexpr float kDemoEnemyHideDelay = 2.f;
    static constexpr float kSwitchDelay = 5.f;
    static constexpr float kCloseDelay = 5.f;

    std::vector<std::string> tutorialText; // five texts, one per step
    eng::ObjectHandle tutorialDialogue;
    eng::Handle<eng::Text> desTM;
    eng::ObjectHandle mmStatsHandler; // not read
    Objects btnFire;
    eng::ObjectHandle lookAreaTutorial, joystickTutorial, fireTriggerer, weaponSwitcherTutorial;
    eng::ObjectHandle demoEnemy; // animation flag "isTrue"
    eng::ObjectHandle SwitcherT, blocker, enemies;
    bool isTutorialCompleted = false;

    void Start() override;

    void TriggerLookAreaWithDelay();
    void TriggerLookAreaT();
    void TriggerJoyStickTutorialWithDelay();
    void TriggerJoyStickTutorial();
    void TriggerFireTutorial();
    void TriggerWeaponSwitcherTutorial();
    void DisablingAnimDemoEnemy();
    void DisableEnemyDemo();
    void TriggerSwitchTutorialWithDelay();
    void TriggerMissionTutorialComplete();
    void AutoDisableDes();
    void ToSetIsTutorialCompleted(bool toSet);

    // clang-format off
    ENG_COMPONENT(TutorialHandlerScript, eng::Component,
        ENG_FIELDS(tutorialText, tutorialDialogue, desTM, mmStatsHandler, btnFire, lookAreaTutorial,
                   joystickTutorial, fireTriggerer, weaponSwitcherTutorial, demoEnemy, SwitcherT, blocker, enemies,
                   isTutorialCompleted),
        ENG_OPS(TriggerLookAreaWithDelay, TriggerLookAreaT, TriggerJoyStickTutorialWithDelay, TriggerJoyStickTutorial,
                TriggerFireTutorial, TriggerWeaponSwitcherTutorial, DisablingAnimDemoEnemy, DisableEnemyDemo,
                TriggerSwitchTutorialWithDelay, TriggerMissionTutorialComplete, AutoDisableDes,
                ToSetIsTutorialCompleted))
    // clang-format on

private:
    void say(size_t textIndex);

    // The demo enemy reports every hit; only the first schedules the switch step, so a hit
    // landing while that step is pending cannot bring it back after the weapon was changed.
    bool switchScheduled_ = false;
};

} // namespace game
