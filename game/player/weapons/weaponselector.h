#pragma once
// The weapon carousel on the player's body (next to playercontroller): the 33 weapon slots,
// the spare rounds of each, the clip and grenade counts on the HUD, the put-away and draw
// sequences when weapons change or the player climbs, and the inventory overlay (rows of
// weapon categories, columns of weapons; see inventory_grid.h).
//
// `currentweapon` is always the slot in hand (the weapons' ammunition calls use it) and
// `previousWeapon` the slot drawn last; the overlay browses with `currentrow` and
// `currentcolumn` of its own. Without configured `Weapons` the slots are the weapon behaviours
// found below the player, placed by their tableSlot. Without `mycanvas` the overlay comes from
// the template "weapons/InventoryOverlay".

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "engine/input/named_inputs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"
#include "game/shell/sound_handler_script.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class weaponselector : public eng::Component {
public:
    static constexpr int kSlots = 33;

    std::vector<eng::ObjectHandle> Weapons;
    std::vector<bool> HaveWeapons;
    std::vector<int> WeaponsAmmo; // spare rounds per slot; -1: the weapon uses none
    int grenade = 10;
    float lastGrenade = 0.f; // time since the level loaded at the last throw
    float selectInterval = 2.f;
    float nextselect = 2.f;
    int previousWeapon = 0;
    Clip switchsound;
    eng::Handle<eng::AudioSource> myaudioSource;
    bool canswitch = true;
    bool hideweapons = false;
    bool oldhideweapons = false;
    eng::Handle<eng::Text> ammotext, grenadetext;
    int currentammo = 10;
    eng::ObjectHandle AIM;
    int oldAmmo = -1, oldTotalAmmo = -1;
    eng::Handle<eng::RectTransform> mycanvas;
    bool inventoryOn = false, oldinventoryOn = false;
    Clip uiswitchsound, uiswitchsound2;
    eng::Handle<eng::AudioSource> myaudio;
    eng::Color selectColor = eng::Color::white();
    eng::Color deselectColor{1.f, 1.f, 1.f, 0.45f};
    eng::Color selectedrowColor{1.f, 1.f, 1.f, 0.8f};
    glm::vec2 selectedposition{0.f, 0.f};
    glm::vec2 vertical1{0.f, -150.f}, vertical2{0.f, -270.f};
    glm::vec2 horizontal1{260.f, 0.f}, horizontal2{480.f, 0.f};
    std::vector<eng::AssetRef<eng::Sprite>> weaponsprites;
    eng::TemplateRef inventoryIcon; // an Image with a Text child "Label"
    int currentweapon = 0;
    int currentcolumn = 0;
    int currentrow = 0;
    eng::ObjectHandle vUI1, vUI2, hUI1, hUI2, sUI;
    int hUI1number = 1, hUI2number = 2, vUI1number = 1, vUI2number = 2;
    int weaponIndex = 0;
    eng::Handle<playercontroller> playercontrol; // on the same object
    int equipWeapon = 1000;
    bool isOnce = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SwitchWeaponWithIndex(int weaponID);
    void PickAmmo(int weaponNumber, int amountAmmo);
    void InitCurrentWeaponAmmo(int amountAmmo);
    void UpdateCurrentWeaponAmmo(int amountAmmo);
    void showAIM(bool show);
    void playSwithSound();
    eng::Sequence selectWeapon(int index);
    eng::Sequence hidecurrentWeapon(int index);
    eng::Sequence unhidecurrentWeapon(int index);

    // The inventory grid (rows of slots), built before the first frame.
    const std::vector<std::vector<int>>& categorieslist() const;
    // The weapon object of a slot, or nullptr.
    eng::SceneObject* weaponObject(int slot) const;
    // The weapon drawn last is still out (not put away for the overlay, a climb or a switch).
    bool weaponOut() const;
    // The slot holding this weapon object, or -1.
    int slotOf(const eng::SceneObject& weapon) const;
    // The spare rounds counted for a slot (-1: none, or no such slot).
    int spareRounds(int slot) const;
    // The slot that was in hand before the current one, or -1.
    int slotBeforeCurrent() const { return slotBefore_; }

    // clang-format off
    ENG_COMPONENT(weaponselector, eng::Component,
                  ENG_FIELDS(Weapons, HaveWeapons, WeaponsAmmo, grenade, lastGrenade, selectInterval, nextselect,
                             previousWeapon, switchsound, myaudioSource, canswitch, hideweapons, oldhideweapons,
                             ammotext, grenadetext, currentammo, AIM, oldAmmo, oldTotalAmmo, mycanvas, inventoryOn,
                             oldinventoryOn, uiswitchsound, uiswitchsound2, myaudio, selectColor, deselectColor,
                             selectedrowColor, selectedposition, vertical1, vertical2, horizontal1, horizontal2,
                             weaponsprites, inventoryIcon, currentweapon, currentcolumn, currentrow, vUI1, vUI2,
                             hUI1, hUI2, sUI, hUI1number, hUI2number, vUI1number, vUI2number, weaponIndex,
                             playercontrol, equipWeapon, isOnce),
                  ENG_OPS(SwitchWeaponWithIndex, InitCurrentWeaponAmmo, UpdateCurrentWeaponAmmo, showAIM,
                          playSwithSound, selectWeapon, hidecurrentWeapon, unhidecurrentWeapon))
    // clang-format on

private:
    void findWeapons();
    int spareOf(int slot) const;
    void refreshAmmoText();
    void refreshGrenadeText();
    void makeIcons();
    eng::ObjectHandle makeIcon(const eng::Color& tint, const glm::vec2& position);
    void showIcons(bool show);
    void setIcon(eng::SceneObject* icon, int slot);
    void browse();
    bool onLadder() const;
    void setRespondsToInput(bool on);
    // Puts the weapon in hand away (waiting putAwaySeconds for it) and draws the slot.
    eng::Sequence drawWeapon(int index, float putAwaySeconds);
    void playOn(eng::AudioSource* source, const Clip& clip);

    eng::ButtonId inventoryButton_, fireButton_;
    eng::AxisId horizontalAxis_, verticalAxis_;
    int shownGrenades_ = -100000;
    int slotBefore_ = -1;
};

} // namespace game
