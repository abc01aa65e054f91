/*
 * A one-shot trigger with no player test, so whichever collider enters first uses it up; the
 * switching happens at once, and a delayed call closes the dialogue.
 */
#include "game/mission/scripting/triggering_fire_tutorial.h"

#include "engine/core/scene_object.h"
#include "game/mission/scripting/script_util.h"

namespace game {

using scripting::setActive;

void TriggeringFireTutorial::OnTriggerEnter(eng::Collider&) {
    if (isOnce) return;
    isOnce = true;
    setActive(effect, false);
    TutorialHandlerScript* handler = tHandler.get();
    if (handler) handler->TriggerFireTutorial();
    if (eng::Animator* board = fireBoardAnimator.get()) board->setEnabled(true);
    if (handler) setActive(handler->joystickTutorial, false);
    invoke("HideTutorialDialogue", kDialogueStay);
}

void TriggeringFireTutorial::HideTutorialDialogue() {
    // The handler is resolved again, since it may have gone during the 4 s wait.
    if (TutorialHandlerScript* handler = tHandler.get()) setActive(handler->tutorialDialogue, false);
}

} // namespace game
