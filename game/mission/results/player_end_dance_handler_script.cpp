/*
 * Clears the screen for the dance, switches to the last camera and, after kVictoryDelay, plays the
 * game-over voice and shows the victory image.
 */
#include "game/mission/results/player_end_dance_handler_script.h"

#include "game/mission/results/result_steps.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void PLayerEndDanceHandlerScript::ReposPlayer() {
    results::setActiveAll(objToDisable, false);
    for (const auto& h : itemToDisable2) {
        // These groups become invisible and stop taking input, but their objects stay active.
        if (eng::CanvasGroup* g = h.get()) {
            g->alpha = 0.f;
            g->interactable = false;
        }
    }
    results::setActive(lastCam, true);
    results::setActive(gatlingMuzzle, false);
    // The call is made by name, so renaming EnableVictory means changing this string too.
    invoke("EnableVictory", kVictoryDelay);
}

void PLayerEndDanceHandlerScript::EnableVictory() {
    if (SoundHandlerScript* s = SoundHandlerScript::Insatnce.get()) s->AtGameOverVO();
    Victory();
}

void PLayerEndDanceHandlerScript::Victory() {
    results::setActive(victory_image, true);
}

} // namespace game
