/*
 * Loads the gun one shell at a time, moving rounds from ammo to currentammo, and keeps aiming
 * blocked until finishreload ends.
 */
#include "game/player/weapons/thumper.h"

#include "game/player/weapons/weaponselector.h"

namespace game {

eng::Sequence Thumper::setshellreload(float perShell) {
    isreloading = true;
    canaim = false;
    holdForReload(true);
    // With clipSize 6, currentammo 4 and ammo 1, one pass leaves 5 and 0.
    while (currentammo < clipSize && ammo > 0) {
        co_await eng::WaitForSeconds(perShell);
        currentammo += 1;
        ammo -= 1;
        if (weaponselector* inv = inventory.get()) inv->UpdateCurrentWeaponAmmo(ammo);
        if (currentammo < clipSize && ammo > 0) playClip(reloadAnim);
    }
    co_await finishreload();
}

eng::Sequence Thumper::finishreload() {
    co_await eng::WaitForSeconds(closeTime);
    isreloading = false;
    canaim = true;
    holdForReload(false);
}

} // namespace game
