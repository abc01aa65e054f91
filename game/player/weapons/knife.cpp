/*
 * Turns a swing into a delayed strike: shoot() only sets a deadline, and extraUpdate() lands the
 * blow on the first frame at or past it. A strikeAt_ of -1 means no strike is pending.
 */
#include "game/player/weapons/knife.h"

#include "engine/core/world.h"
#include "game/player/weapons/raycastfire.h"

#include <algorithm>

namespace game {

void knife::Awake() {
    genericShooter::Awake();
    // Kept apart because doswitch() overwrites fireAnim and needs this name to switch back.
    forehandAnim_ = fireAnim;
    if (alternate)
        if (eng::ClipPlayer* a = myanimation.get())
            weaponclips::ensure(*a, backhandAnim, weaponclips::Kind::StrikeBack,
                                fireAnimSpeed / std::max(fireRate, 0.01f),
                                transform().find("Model") != nullptr);
}

void knife::shoot() {
    strikeAt_ = eng::clock().time() + firedelay;
}

void knife::doswitch() {
    fireAnim = fireAnim == forehandAnim_ ? backhandAnim : forehandAnim_;
}

void knife::firedelayed() {
    // Cleared first, so one swing lands one strike.
    strikeAt_ = -1.0;
    if (raycastfire* f = firer()) f->fireMelee();
    if (alternate) doswitch();
}

void knife::extraUpdate() {
    if (strikeAt_ >= 0.0 && eng::clock().time() >= strikeAt_) firedelayed();
}

void knife::startMelee() {
    // The melee button swings the weapon in hand like Fire1 does.
    if (!animationPlaying()) fire();
}

} // namespace game
