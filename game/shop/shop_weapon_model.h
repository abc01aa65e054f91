#pragma once
// A showcase weapon of the shop: its parts sit under a child "Body" (barrel along +X), with an
// optional muzzle flash "Body/Muzzle". On creation it gives the ClipPlayer on its object a
// firing animation, made here from the kick values: the body jumps back and tips up, the
// flash shows for a moment, and the pose returns. The shop plays it to test-fire.

#include "engine/core/reflect.h"

namespace game {

class ShopWeaponModel : public eng::Component {
public:
    float kickDistance = 0.06f; // metres back along -X
    float kickAngle = 7.f;      // degrees, muzzle up
    float fireLength = 0.35f;   // seconds of the whole shot, recoil and return

    void Awake() override;

    // The name of the firing clip on the ClipPlayer.
    static constexpr const char* kFireClip = "shop_fire";

    ENG_COMPONENT(ShopWeaponModel, eng::Component, ENG_FIELDS(kickDistance, kickAngle, fireLength))
};

} // namespace game
