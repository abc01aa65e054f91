/*
 * Each tutorial step is a separate method that switches its objects and, where it has a text,
 * fills the shared dialogue. No variable records the current step: the order comes from the
 * outside triggers and from the delayed calls, and only the weapon switch step guards itself
 * against repeats. Delayed calls name their method in a string, so renaming a method means
 * changing that string and its ENG_OPS entry too.
 */
#include "game/mission/scripting/tutorial_handler_script.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/mission/scripting/script_util.h"
#include "game/mission/ui_manager_script.h"

namespace game {

using scripting::setActive;

namespace {

void setPlayerUI(bool shown) {
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->ToSetPlayerUI(shown);
}

} // namespace

void TutorialHandlerScript::Start() {
    setPlayerUI(false);
    setActive(btnFire, false);
}

void TutorialHandlerScript::say(size_t textIndex) {
    // An index past the end clears the text, so a list with fewer than five entries shows an empty
    // dialogue instead of reading out of range.
    if (eng::Text* text = desTM.get())
        text->setText(textIndex < tutorialText.size() ? tutorialText[textIndex] : "");
}

void TutorialHandlerScript::TriggerLookAreaWithDelay() {
    invoke("TriggerLookAreaT", kLookAreaDelay);
}

void TutorialHandlerScript::TriggerLookAreaT() {
    // The touch controls were hidden at the start; looking and walking need them back (the fire
    // buttons stay hidden until the fire step).
    setPlayerUI(true);
    setActive(tutorialDialogue, true);
    say(0);
    setActive(lookAreaTutorial, true);
}

void TutorialHandlerScript::TriggerJoyStickTutorialWithDelay() {
    invoke("TriggerJoyStickTutorial", kJoystickDelay);
}

void TutorialHandlerScript::TriggerJoyStickTutorial() {
    setActive(lookAreaTutorial, false);
    setActive(joystickTutorial, true);
    say(1);
    // Activates the volume of the next step, so the player's walk there can move the tutorial on.
    setActive(fireTriggerer, true);
}

void TutorialHandlerScript::TriggerFireTutorial() {
    say(2);
    setActive(btnFire, true);
}

void TutorialHandlerScript::TriggerWeaponSwitcherTutorial() {
    if (switchScheduled_) return;
    switchScheduled_ = true;
    // From the first hit, the animation flag clears at 3 s, the enemy is hidden at 3 + 2 = 5 s,
    // and the switch step is also due at 5 s, so neither of the last two should rely on the other
    // having run.
    invoke("DisablingAnimDemoEnemy", kDemoEnemyFallDelay);
    invoke("TriggerSwitchTutorialWithDelay", kSwitchDelay);
}

void TutorialHandlerScript::DisablingAnimDemoEnemy() {
    if (eng::SceneObject* enemy = demoEnemy.get())
        if (auto* animator = enemy->getComponentInChildren<eng::Animator>(true))
            animator->SetBool("isTrue", false);
    invoke("DisableEnemyDemo", kDemoEnemyHideDelay);
}

void TutorialHandlerScript::DisableEnemyDemo() {
    setActive(demoEnemy, false);
}

void TutorialHandlerScript::TriggerSwitchTutorialWithDelay() {
    // The fire buttons stay away during this step; TriggerMissionTutorialComplete brings them
    // back.
    setActive(btnFire, false);
    setActive(tutorialDialogue, true);
    say(3);
    setActive(weaponSwitcherTutorial, true);
}

void TutorialHandlerScript::TriggerMissionTutorialComplete() {
    setActive(btnFire, true);
    setActive(SwitcherT, false);
    setActive(tutorialDialogue, true);
    say(4);
    // The closing text stays for 5 s; then AutoDisableDes hides the dialogue and this object,
    // while the blocker and the enemies are switched right away.
    invoke("AutoDisableDes", kCloseDelay);
    setActive(blocker, false);
    setActive(enemies, true);
}

void TutorialHandlerScript::AutoDisableDes() {
    setActive(tutorialDialogue, false);
    object().setActive(false);
}

void TutorialHandlerScript::ToSetIsTutorialCompleted(bool toSet) {
    isTutorialCompleted = toSet;
}

} // namespace game
