#pragma once
// Settings-store keys and scene names the weapons share.

#include "engine/core/name.h"

namespace game {

namespace keys {
inline constexpr const char* kTotalShoot = "TotalShoot";       // +1 per pellet fired
inline constexpr const char* kTotalShootHit = "TotalShootHit"; // +1 per pellet that hits a body
inline constexpr const char* kHeadshotMarker = "HS";           // 1 once a headshot was scored
} // namespace keys

// Tags and names compared on every shot, interned once.
struct WeaponNames {
    eng::Name headshot{"Headshot"}, hitBox{"HitBox"}, demoEnemy{"DemoEnemy"}, barrel{"Barrel"}, heli{"Heli"},
        untagged{"Untagged"}, concrete{"concrete"}, nodecal{"nodecal"}, metal{"metal"}, wood{"wood"},
        water{"water"}, glass{"glass"}, flesh{"flesh"}, animal{"Animal"}, player{"Player"};
    eng::Name damage{"Damage"}, doRetract{"doRetract"}, doNormal{"doNormal"}, addAmmo{"addAmmo"},
        pickAmmo{"pickAmmo"}, melee{"melee"}, throwstuff{"throwstuff"};
    eng::Name isFire{"isFire"};

    static const WeaponNames& get() {
        static const WeaponNames names;
        return names;
    }
};

// The layer of enemy hit volumes.
inline constexpr int kEnemyLayer = 14;

} // namespace game
