/*
 * Each frame with the trigger held adds to the draw, and extraUpdate looses on the first frame
 * without it.
 */
#include "game/player/weapons/bow.h"

#include "engine/core/world.h"

#include <algorithm>

namespace game {

void bow::doaim() {
    if (currentammo <= 0) {
        if (ammo > 0) reload();
        return;
    }
    if (isreloading || animationPlaying()) return;
    drawing_ = true;
    // At a pullTime of 0.8 s, a 0.02 s frame adds 0.025, so 40 frames give a full draw.
    drawn = std::min(1.f, drawn + eng::clock().deltaTime() / std::max(pullTime, 0.01f));
}

void bow::loose() {
    const float strength = drawn;
    drawing_ = false;
    drawn = 0.f;
    // The draw is already reset here, so a pull that is too short costs no arrow.
    if (strength < minimumDraw || currentammo <= 0) return;
    launchProjectile(strength, strength);
    playShotSound();
    playClip(fireAnim, fireAnimSpeed);
    spendRound();
}

void bow::extraUpdate() {
    if (drawing_ && !fireHeld()) loose();
    if (drawing_) {
        // A drawn bow is held up to the eye.
        eng::Transform& t = transform();
        t.setLocalPosition(t.localPosition() + (aimposition - t.localPosition()) * std::min(1.f, drawn));
    }
}

} // namespace game
