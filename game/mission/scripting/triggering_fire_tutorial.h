#pragma once
// The fire step's volume: the first thing to enter it (the player walking there) hides the
// marker, moves the tutorial to its fire step, starts the fire board's animation, hides the
// joystick hint and closes the dialogue 4 s (game time) later.

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"
#include "game/mission/scripting/tutorial_handler_script.h"

namespace game {

class TriggeringFireTutorial : public eng::Component {
public:
    static constexpr float kDialogueStay = 4.f;

    bool isOnce = false;
    eng::ObjectHandle effect;
    eng::Handle<eng::Animator> fireBoardAnimator;
    eng::Handle<TutorialHandlerScript> tHandler;

    void OnTriggerEnter(eng::Collider& other) override;
    void HideTutorialDialogue();

    ENG_COMPONENT(TriggeringFireTutorial, eng::Component,
                  ENG_FIELDS(isOnce, effect, fireBoardAnimator, tHandler), ENG_OPS(HideTutorialDialogue))
};

} // namespace game
