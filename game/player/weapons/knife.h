#pragma once
// Melee weapons: Fire1 (or the melee button) swings, one swing per 1 / fireRate s, and
// firedelay seconds into it the firer's melee strike lands (firedelayed). They carry no rounds.
// The knife alternates two swings (doswitch); baseballbat, meleeWeapon and flashlight build on it.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class knife : public genericShooter {
public:
    float firedelay = 0.15f;
    bool alternate = true; // swings come from alternate sides
    std::string backhandAnim = "fire2";

    void Awake() override;
    // The strike of the swing in progress, now.
    void firedelayed();
    // The next swing comes from the other side.
    void doswitch();

    ENG_COMPONENT(knife, genericShooter, ENG_FIELDS(firedelay, alternate, backhandAnim),
                  ENG_OPS(firedelayed, doswitch))

protected:
    bool usesAmmo() const override { return false; }
    void onActivated() override { isreloading = false; }
    void shoot() override;
    void extraUpdate() override;
    void startMelee() override;
    void stopEffects() override { strikeAt_ = -1.0; }
    weaponclips::Kind fireClipKind() const override { return weaponclips::Kind::Strike; }

    double strikeAt_ = -1.0;

private:
    std::string forehandAnim_;
};

} // namespace game
