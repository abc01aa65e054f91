#pragma once
// The in-level weapon screen of the player's own rig: six category pages (pistols, rifles,
// SMGs, shotguns, snipers, RPGs), each a row of weapon buttons with lock icons and coin prices.
// A locked weapon is bought with the stored coins (it stays locked-out of the hand until the
// next press); an owned one is drawn through the carousel and closes the screen. While the
// screen is active the game runs at time scale 0.0001 and the in-level UI's pause flag is set;
// closing it puts the time scale back to 1.
//
// Per category the arrays are indexed by the button's number (the argument of Equip...Weapon):
// ownership key (1 = owned), button, lock icon, price (0 or at least 10 coins), rig slot, and
// the HUD icon of the weapon in hand. Purchases and "EquipWeapon" (the rig slot) are stored at
// once.

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shop/in_level/in_game_inventory_handler.h"

#include <string>
#include <vector>

namespace game {

class SoundHandlerScript;

class InGAmeWeaponSelectionHandler : public eng::Component {
public:
    static constexpr int kPageCount = 6;
    // Slow enough to stop play, not zero, so real-time counts go on.
    static constexpr float kOpenTimeScale = 0.0001f;

    using Objects = std::vector<eng::ObjectHandle>;
    using Keys = std::vector<std::string>;
    using Ints = std::vector<int>;

    Objects weaponScreens; // the pages, each with an Animator flag "isOn"
    Keys listNames;        // page titles
    eng::Handle<eng::Text> listNameTM, coinsTM;
    int currentListID = 0;
    Objects allIcons;
    eng::Handle<weaponselector> weaponHandler; // found on creation when not set
    eng::ObjectHandle NotEnoughCashScreen, btnExit, btnNotEnoughCashBAck, btnAdOn;
    eng::Handle<eng::Image> selectedWeaponIcon;
    eng::Handle<InGameINventoryHandler> pistolHandler;

    Keys pistolsTag, riflesTag, smgsTag, shotgunsTag, snipersTag, rpgsTag;
    Objects btnPistols, btnRifles, btnSMG, btnShotguns, btnSnipers, btnRPG;
    Objects pistolsLock, riflesLock, SMGLock, shotgunLock, sniperLock, rpgLock;
    Ints pistolsAmount, riflesAmount, smgsAmount, shotgunsAmount, snipersAmount, rpgAmount;
    Ints pistolInGameID, rifleInGameID, smgInGameID, shotgunInGameID, sniperInGameID, rpgInGameID;
    Objects pistolsSprites, riflesSprites, smgSprites, shotgunSprites, snipersSprites, rpgsSprites;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TriggerScreen(int screenID);
    void BtnOnNextClick();
    void BtnOnBackClick();
    void DisableAllScreens();
    void EquipPistolWeapon(int weaponID);
    void EquipRifleWeapon(int weaponID);
    void EquipSMGWeapon(int weaponID);
    void EquipShotgunWeapon(int weaponID);
    void EquipSniperWeapon(int weaponID);
    void EquipRPGWeapon(int weaponID);
    // Makes the owned weapons' buttons interactable and hides their locks; locked ones keep
    // the state the scene gave them.
    void SettingWeaponStatus(const Keys& gunsTag, const Objects& btns, const Objects& gunsLock);
    // selectedWeaponIcon takes the image of the HUD weapon icon that is showing.
    void SetSelectedWeaponIcon();
    // Takes amount off "haveCoins" at once and counts coinsTM down in real time.
    eng::Sequence ReductCash(int amount);

    // The HUD button and the close button: show or hide the screen.
    void OpenScreen();
    void CloseScreen();
    // The not-enough-coins dialog's back button: closes it and gives the exit and ad buttons back.
    void BtnOnNotEnoughCashBackClick();

    // clang-format off
    ENG_COMPONENT(InGAmeWeaponSelectionHandler, eng::Component,
        ENG_FIELDS(weaponScreens, listNames, listNameTM, coinsTM, currentListID, allIcons, weaponHandler,
                   NotEnoughCashScreen, btnExit, btnNotEnoughCashBAck, btnAdOn, selectedWeaponIcon, pistolHandler,
                   pistolsTag, riflesTag, smgsTag, shotgunsTag, snipersTag, rpgsTag,
                   btnPistols, btnRifles, btnSMG, btnShotguns, btnSnipers, btnRPG,
                   pistolsLock, riflesLock, SMGLock, shotgunLock, sniperLock, rpgLock,
                   pistolsAmount, riflesAmount, smgsAmount, shotgunsAmount, snipersAmount, rpgAmount,
                   pistolInGameID, rifleInGameID, smgInGameID, shotgunInGameID, sniperInGameID, rpgInGameID,
                   pistolsSprites, riflesSprites, smgSprites, shotgunSprites, snipersSprites, rpgsSprites),
        ENG_OPS(TriggerScreen, BtnOnNextClick, BtnOnBackClick, DisableAllScreens, EquipPistolWeapon, EquipRifleWeapon,
                EquipSMGWeapon, EquipShotgunWeapon, EquipSniperWeapon, EquipRPGWeapon, SetSelectedWeaponIcon,
                OpenScreen, CloseScreen, BtnOnNotEnoughCashBackClick))
    // clang-format on

private:
    // One category's arrays, as the equip operations share them.
    struct Category {
        const Keys& tags;
        const Objects& locks;
        const Ints& amounts;
        const Ints& slots;
        const Objects& sprites;
    };
    Category category(int page) const;
    void equipFrom(int page, int weaponID);
    void reportTutorialStep();
    void showOnlyHandIcon(const Objects& sprites, int weaponID);

    eng::Handle<SoundHandlerScript> shs;
};

} // namespace game
