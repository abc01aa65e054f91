#pragma once
// On the dance scene objects (activated with the last camera): picks one of the camera views at
// random for the dance camera and takes the look away from the player.

#include "engine/core/reflect.h"
#include "game/mission/results/dance_player_handler.h"
#include "game/player/camera_rotate.h"

#include <vector>

namespace game {

class PlayerDanceManagerScript : public eng::Component {
public:
    std::vector<eng::ObjectHandle> viewHolder; // camera views, one picked at random
    // The dance camera. With a camera transition component (CameraSmoothTransitionScript) on it,
    // the chosen view becomes its selectedViewHolder and the camera glides through it; without
    // one the camera takes the pose of the view's first point (or of the view) at once.
    eng::ObjectHandle cameraHandler;
    eng::Handle<DancePlayerHandler> playerDanceHandler;
    eng::Handle<camerarotate> playerCamScript; // the player's look

    void Awake() override;

    // The camera's last view at the end of the dance (the transition component's EndView).
    void EndView();

    // The view picked on creation, -1 when there is none.
    int chosenView() const { return chosen_; }

    ENG_COMPONENT(PlayerDanceManagerScript, eng::Component,
                  ENG_FIELDS(viewHolder, cameraHandler, playerDanceHandler, playerCamScript),
                  ENG_OPS(EndView))

private:
    int chosen_ = -1;
};

} // namespace game
