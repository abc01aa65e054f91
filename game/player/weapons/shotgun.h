#pragma once
// A pump shotgun: its own pellet loop, projectilecount rays through the firer's firebullet(),
// fired from a short delayed sequence after the trigger (setfire). Drawing it does not reload
// it.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class shotgun : public genericShooter {
public:
    float firedelay = 0.04f; // seconds from the trigger to the pellets

    // Fires the pellets now (the end of setfire).
    void setfire();

    ENG_COMPONENT(shotgun, genericShooter, ENG_FIELDS(firedelay), ENG_OPS(setfire))

protected:
    void shoot() override;
    void extraUpdate() override;
    void stopEffects() override { pendingAt_ = -1.0; }
    void onActivated() override { isreloading = false; }

    double pendingAt_ = -1.0; // a timer rather than a coroutine: nothing allocated per shot
};

} // namespace game
