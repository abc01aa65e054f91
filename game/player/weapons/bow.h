#pragma once
// A bow: holding Fire1 draws the string over pullTime seconds (doaim, the weapon comes up to
// its aim pose); letting go looses an arrow whose speed and damage grow with the draw (at
// least minimumDraw of it). Each arrow is a round of the one-arrow clip; the next is nocked by
// the reload.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class bow : public genericShooter {
public:
    float pullTime = 0.8f;    // seconds to full draw
    float minimumDraw = 0.2f; // a shorter draw does not loose
    float drawn = 0.f;        // 0..1 now

    void fire() override { doaim(); }
    // Draws the string a frame's worth.
    void doaim();
    // Looses the arrow on the string.
    void loose();

    ENG_COMPONENT(bow, genericShooter, ENG_FIELDS(pullTime, minimumDraw, drawn), ENG_OPS(doaim, loose))

protected:
    void extraUpdate() override;
    void stopEffects() override { drawn = 0.f; }

private:
    bool drawing_ = false;
};

} // namespace game
