#pragma once
// The start of the end-of-level sequence of a won level: the play interface and the player
// give way to a last camera on the dancing player model, and the victory banner comes up.
// The level layout manager calls ReposPlayer() once when a Solo or Bomb Diffusal level is won;
// the capture-the-flag win calls EnableVictory() itself.

#include "engine/core/reflect.h"
#include "engine/ui/canvas_group.h"

#include <vector>

namespace game {

class PLayerEndDanceHandlerScript : public eng::Component {
public:
    // Seconds of game time from ReposPlayer to the victory banner.
    static constexpr float kVictoryDelay = 1.5f;

    std::vector<eng::ObjectHandle> objToDisable;               // the player rig and the like
    std::vector<eng::Handle<eng::CanvasGroup>> itemToDisable2; // interface groups faded out
    eng::ObjectHandle lastCam;                                 // the dance camera and its scene
    eng::ObjectHandle gatlingMuzzle;
    eng::ObjectHandle victory_image; // the victory banner

    void ReposPlayer();
    // Victory voice line and banner.
    void EnableVictory();
    // The banner without the voice line.
    void Victory();

    ENG_COMPONENT(PLayerEndDanceHandlerScript, eng::Component,
                  ENG_FIELDS(objToDisable, itemToDisable2, lastCam, gatlingMuzzle, victory_image),
                  ENG_OPS(ReposPlayer, EnableVictory, Victory))
};

} // namespace game
