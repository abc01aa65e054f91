/*
 * Turns slot numbers into weapon objects and changes between them with timed sequences, while
 * holding the spare rounds and grenade count shown on the HUD. Awake builds the slot list and
 * picks a starting slot, Start draws it, and Update then compares the overlay and hide flags with
 * their last acted-on copies to start a hide or a draw. previousWeapon is the slot to put away,
 * currentweapon the one ammunition counts go to, and weaponIndex the one highlighted in the
 * overlay; drawWeapon sets all three together. Sequences can overlap, so they look weapons up
 * again after waiting.
 */
#include "game/player/weapons/weaponselector.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/store/store_module.h"
#include "engine/ui/image.h"
#include "game/player/weapons/generic_shooter.h"
#include "game/player/weapons/inventory_grid.h"
#include "game/player/weapons/weapon_keys.h"
#include "game/player/weapons/weapon_table.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

// Longer than kHideDelay on purpose of order: when a hide and a draw overlap, the hide finishes at
// 0.15 seconds and cannot switch off a weapon drawn at 0.5.
constexpr float kDrawDelay = 0.5f;
constexpr float kHideDelay = 0.15f;
constexpr int kFirstRunSlot = 17;
constexpr int kSurvivalSlot = 4;

// Skips the call when the state already matches, as some callers run every frame.
void setActiveIfNeeded(eng::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

} // namespace

// ---------------------------------------------------------------- creation

void weaponselector::findWeapons() {
    // A list that is already filled is left alone, so slots assigned beforehand are kept.
    if (!Weapons.empty()) return;
    std::vector<genericShooter*> found;
    object().getComponentsInChildren(found, true);
    Weapons.assign(kSlots, eng::ObjectHandle());
    // The first weapon that claims a slot gets it; later claims to the same slot and numbers out
    // of range are ignored.
    for (genericShooter* w : found)
        if (w->tableSlot >= 0 && w->tableSlot < kSlots && !Weapons[static_cast<size_t>(w->tableSlot)])
            Weapons[static_cast<size_t>(w->tableSlot)] = w->object().handle();
}

void weaponselector::Awake() {
    playercontrol = getComponent<playercontroller>();
    findWeapons();
    // Everything starts switched off; the draw begun in Start brings out the chosen weapon.
    for (const eng::ObjectHandle& w : Weapons)
        if (eng::SceneObject* o = w.get()) o->setActive(false);

    grenade = 10;
    // A level started on its own before the first-run values exist has no saved slot yet: the
    // first-run slot, not slot 0, is what such a player would have equipped.
    const eng::SettingsStore& store = eng::prefs();
    currentweapon =
        store.hasKey(keys::kEquipedWeaponID) ? store.getInt(keys::kEquipedWeaponID) : kFirstRunSlot;
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    // Survival mode overrides the saved slot.
    if (msh && msh->selectedMode == kModeSurvival) currentweapon = kSurvivalSlot;
    // A saved slot this rig does not have (an old or damaged value) must not index past it.
    const int slots = static_cast<int>(Weapons.size());
    if (currentweapon < 0 || currentweapon >= slots || !weaponObject(currentweapon)) {
        eng::logWarning("weaponselector: no weapon in slot ", currentweapon, ", starting with slot ",
                        kFirstRunSlot);
        // A rig of 33 slots falls back to 17, while a rig of 10 has no such slot and falls back to
        // 0.
        currentweapon = kFirstRunSlot < slots ? kFirstRunSlot : 0;
    }
    weaponIndex = currentweapon;
    previousWeapon = currentweapon;

    canswitch = true;
    HaveWeapons.assign(Weapons.size(), true);
    // Counts that were already configured are kept; an empty list becomes one zero per slot.
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    // Cleared so that a flag left from earlier does not make the first draw send addAmmo.
    if (MMStatsHolder* holder = MMStatsHolder::Instance.get()) holder->pickUpGun = false;

    eng::World& w = eng::World::require();
    if (inventoryIcon.empty() && w.templates().exists("weapons/InventoryIcon"))
        inventoryIcon = eng::TemplateRef("weapons/InventoryIcon");
    eng::InputSystem& input = eng::InputModule::of(w);
    // Looked up once here, so the per-frame code can use ids instead of names.
    inventoryButton_ = input.buttonId("Inventory");
    fireButton_ = input.buttonId("Fire1");
    horizontalAxis_ = input.axisId("Horizontal");
    verticalAxis_ = input.axisId("Vertical");
}

void weaponselector::OnEnable() {
    showAIM(true);
}

void weaponselector::Start() {
    startSequence(selectWeapon(currentweapon));
    inventory::find(currentweapon, currentrow, currentcolumn);
    // The neighbours shown beside the selection are the next two rows and the next two columns,
    // wrapped at the ends.
    hUI1number = inventory::wrapRow(currentrow + 1);
    hUI2number = inventory::wrapRow(currentrow + 2);
    vUI1number = inventory::wrapColumn(currentrow, currentcolumn + 1);
    vUI2number = inventory::wrapColumn(currentrow, currentcolumn + 2);
    // Both flags start equal, so the first Update sees no change and leaves the draw above
    // undisturbed.
    inventoryOn = oldinventoryOn = false;
    makeIcons();
}

const std::vector<std::vector<int>>& weaponselector::categorieslist() const {
    return inventory::rows();
}

// Gives null for a number out of range as well as for an empty slot, so callers need one test for
// both.
eng::SceneObject* weaponselector::weaponObject(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= Weapons.size()) return nullptr;
    return Weapons[static_cast<size_t>(slot)].get();
}

// ---------------------------------------------------------------- icons

eng::ObjectHandle weaponselector::makeIcon(const eng::Color& tint, const glm::vec2& position) {
    eng::RectTransform* canvas = mycanvas.get();
    // Without a canvas or an icon template the handle stays empty; setIcon and showIcons both
    // accept that.
    if (!canvas || inventoryIcon.empty()) return {};
    eng::SceneObject* icon = eng::World::require().instantiate(inventoryIcon, &canvas->object());
    if (!icon) return {};
    if (eng::RectTransform* rt = icon->getComponent<eng::RectTransform>()) rt->anchoredPosition = position;
    if (eng::Image* img = icon->getComponent<eng::Image>()) img->color = tint;
    icon->setActive(false);
    return icon->handle();
}

void weaponselector::makeIcons() {
    eng::World& w = eng::World::require();
    // A canvas that is already assigned is kept. Otherwise the overlay is created and its "Grid"
    // child preferred, with the overlay itself as fallback.
    if (!mycanvas && w.templates().exists("weapons/InventoryOverlay"))
        if (eng::SceneObject* overlay = w.instantiate(eng::TemplateRef("weapons/InventoryOverlay"))) {
            eng::Transform* grid = overlay->transform().find("Grid");
            mycanvas = (grid ? &grid->object() : overlay)->getComponent<eng::RectTransform>();
        }
    vUI1 = makeIcon(selectedrowColor, vertical1);
    vUI2 = makeIcon(selectedrowColor, vertical2);
    hUI1 = makeIcon(deselectColor, horizontal1);
    hUI2 = makeIcon(deselectColor, horizontal2);
    sUI = makeIcon(selectColor, selectedposition);
    setIcon(vUI1.get(), inventory::slotAt(0, 1));
    setIcon(vUI2.get(), inventory::slotAt(0, 2));
    setIcon(hUI1.get(), inventory::slotAt(1, 0));
    setIcon(hUI2.get(), inventory::slotAt(2, 0));
    showIcons(false);
}

void weaponselector::setIcon(eng::SceneObject* icon, int slot) {
    if (!icon) return;
    if (eng::Image* img = icon->getComponent<eng::Image>()) {
        // A negative slot becomes a huge unsigned number and fails the bounds test below.
        const size_t i = static_cast<size_t>(slot);
        if (i < weaponsprites.size() && weaponsprites[i]) img->sprite = weaponsprites[i];
    }
    // Without icon art the label names the weapon.
    if (eng::Transform* label = icon->transform().find("Label"))
        if (eng::Text* text = label->object().getComponent<eng::Text>()) {
            const WeaponStats* stats = WeaponTable::of(eng::World::require()).slot(slot);
            // Both branches produce a string value, and binding it to the reference keeps it alive
            // to the end of the block.
            const std::string& name = stats ? stats->name : std::string();
            if (text->text != name) text->text = name;
        }
}

void weaponselector::showIcons(bool show) {
    for (eng::ObjectHandle* h : {&vUI1, &vUI2, &hUI1, &hUI2, &sUI})
        setActiveIfNeeded(h->get(), show);
}

// ---------------------------------------------------------------- sequences

eng::Sequence weaponselector::selectWeapon(int index) {
    // Passes on drawWeapon's sequence with the normal delay; the caller still has to start it.
    return drawWeapon(index, kDrawDelay);
}

// Tells the held weapon to retract, gives it putAwaySeconds to do so, then swaps the objects. A
// wait of 0 swaps without a pause, for when nothing is out.
eng::Sequence weaponselector::drawWeapon(int index, float putAwaySeconds) {
    if (eng::SceneObject* held = weaponObject(previousWeapon))
        held->broadcastMessage(WeaponNames::get().doRetract);
    if (putAwaySeconds > 0.f) co_await eng::WaitForSeconds(putAwaySeconds);
    // The slot in hand now (an overlapping change may have drawn another meanwhile) goes away.
    if (eng::SceneObject* held = weaponObject(previousWeapon)) held->setActive(false);
    eng::SceneObject* next = weaponObject(index);
    // With no weapon in the slot the indices stay as they were.
    if (!next) co_return;
    // Drawing the same slot again must not overwrite the remembered earlier slot with itself.
    if (index != currentweapon) slotBefore_ = currentweapon;
    currentweapon = previousWeapon = weaponIndex = index;
    // Activated before the message, since a weapon that is not active cannot act on it.
    next->setActive(true);
    next->broadcastMessage(WeaponNames::get().doNormal);
    // A line per draw, so a scripted run can tell which weapon it fired.
    eng::logInfo("weapon drawn: slot ", index, " (", next->name(), ")");
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    // Asks the new weapon to add ammunition when it was drawn because of a pickup.
    if (msh && msh->pickUpGun) next->broadcastMessage(WeaponNames::get().addAmmo);
}

// The slot is fixed when the sequence starts, so a later change of selection does not redirect the
// hide.
eng::Sequence weaponselector::hidecurrentWeapon(int index) {
    if (eng::SceneObject* w = weaponObject(index)) w->broadcastMessage(WeaponNames::get().doRetract);
    co_await eng::WaitForSeconds(kHideDelay);
    // Fetched again because the object may have gone during the wait.
    if (eng::SceneObject* w = weaponObject(index)) w->setActive(false);
    oldhideweapons = hideweapons;
}

eng::Sequence weaponselector::unhidecurrentWeapon(int index) {
    // Waits as long as a hide takes, so a hide begun just before has time to finish first.
    co_await eng::WaitForSeconds(kHideDelay);
    if (eng::SceneObject* w = weaponObject(index)) {
        w->setActive(true);
        w->broadcastMessage(WeaponNames::get().doNormal);
    }
    oldhideweapons = hideweapons;
}

// ---------------------------------------------------------------- operations

void weaponselector::SwitchWeaponWithIndex(int weaponID) {
    if (weaponID == equipWeapon) return;
    startSequence(selectWeapon(weaponID));
    // On the first call equipWeapon does not yet name a weapon drawn here, so the one in hand is
    // hidden; later calls hide the slot the previous call equipped.
    if (!isOnce) {
        startSequence(hidecurrentWeapon(currentweapon));
        isOnce = true;
    } else {
        startSequence(hidecurrentWeapon(equipWeapon));
    }
    equipWeapon = weaponID;
}

void weaponselector::PickAmmo(int weaponNumber, int amountAmmo) {
    if (weaponNumber < 0 || static_cast<size_t>(weaponNumber) >= WeaponsAmmo.size()) return;
    // A reference, so the stored count changes and the message below carries the new total, not
    // the amount added: 30 spare plus 20 sends 50.
    int& spare = WeaponsAmmo[static_cast<size_t>(weaponNumber)];
    spare += amountAmmo;
    // A weapon that is not out yet (being drawn, put away for the overlay or a climb) takes its
    // count from WeaponsAmmo when it is drawn; only a weapon in hand can hear the message now.
    if (weaponNumber == currentweapon)
        if (eng::SceneObject* w = weaponObject(weaponNumber); w && w->activeInHierarchy())
            w->broadcastMessage(WeaponNames::get().pickAmmo, spare, eng::SendOptions::RequireReceiver);
}

// Compares object addresses slot by slot; -1 means the object is not one of this rig's weapons.
int weaponselector::slotOf(const eng::SceneObject& weapon) const {
    for (size_t i = 0; i < Weapons.size(); ++i)
        if (Weapons[i].get() == &weapon) return static_cast<int>(i);
    return -1;
}

int weaponselector::spareRounds(int slot) const {
    return spareOf(slot);
}

void weaponselector::InitCurrentWeaponAmmo(int amountAmmo) {
    // Sized to at least kSlots, so the list is usable even while Weapons is still empty.
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(std::max<size_t>(Weapons.size(), kSlots), 0);
    if (currentweapon < 0 || static_cast<size_t>(currentweapon) >= WeaponsAmmo.size()) return;
    // Adds to the count, whereas UpdateCurrentWeaponAmmo replaces it.
    WeaponsAmmo[static_cast<size_t>(currentweapon)] += amountAmmo;
}

// Takes the full remaining count. A reload that leaves 12 spare rounds passes 12, not the number
// loaded.
void weaponselector::UpdateCurrentWeaponAmmo(int amountAmmo) {
    if (currentweapon < 0 || static_cast<size_t>(currentweapon) >= WeaponsAmmo.size()) return;
    WeaponsAmmo[static_cast<size_t>(currentweapon)] = amountAmmo;
}

void weaponselector::showAIM(bool show) {
    setActiveIfNeeded(AIM.get(), show);
}

void weaponselector::playOn(eng::AudioSource* source, const Clip& clip) {
    if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

void weaponselector::playSwithSound() {
    playOn(myaudioSource.get(), switchsound);
}

// ---------------------------------------------------------------- every frame

int weaponselector::spareOf(int slot) const {
    // An unknown slot gives -1, the same value as a weapon without ammunition, so the HUD text
    // goes blank for both.
    if (slot < 0 || static_cast<size_t>(slot) >= WeaponsAmmo.size()) return -1;
    return WeaponsAmmo[static_cast<size_t>(slot)];
}

void weaponselector::refreshAmmoText() {
    const int spare = spareOf(currentweapon);
    // The text is rebuilt when either number has changed, which spares formatting in the frames
    // between.
    if (currentammo == oldAmmo && spare == oldTotalAmmo) return;
    oldAmmo = currentammo;
    oldTotalAmmo = spare;
    eng::Text* t = ammotext.get();
    if (!t) return;
    if (spare == -1) {
        t->text.clear();
        return;
    }
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%d / %d", currentammo, spare);
    // snprintf returns the length it wanted to write, which may exceed the buffer, so the copy is
    // capped at 31 characters.
    if (n > 0) t->text.assign(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
}

void weaponselector::refreshGrenadeText() {
    // Works like the ammunition text: the last shown number decides whether to format again.
    if (grenade == shownGrenades_) return;
    shownGrenades_ = grenade;
    if (eng::Text* t = grenadetext.get()) {
        char buffer[16];
        const int n = std::snprintf(buffer, sizeof buffer, "%d", grenade);
        if (n > 0) t->text.assign(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
    }
}

bool weaponselector::onLadder() const {
    const playercontroller* pc = playercontrol.get();
    return pc && pc->climbladder;
}

bool weaponselector::weaponOut() const {
    // Goes by previousWeapon, the slot last drawn, because weaponIndex moves with the overlay's
    // highlight.
    const eng::SceneObject* held = weaponObject(previousWeapon);
    return held && held->activeSelf();
}

void weaponselector::setRespondsToInput(bool on) {
    if (playercontroller* pc = playercontrol.get()) pc->respondstoInput = on;
}

void weaponselector::browse() {
    const eng::InputSystem& in = eng::InputModule::of(eng::World::require());
    const double now = eng::clock().time();
    // A held direction moves one step per selectInterval seconds. Browsing also stops while
    // switching is barred or weapons are hidden.
    if (now > nextselect && canswitch && !hideweapons) {
        const float h = in.axis(horizontalAxis_);
        const float v = in.axis(verticalAxis_);
        // Horizontal input wins when both axes are pressed, so one step never changes row and
        // column together.
        if (h != 0.f) {
            nextselect = static_cast<float>(now + selectInterval);
            playOn(myaudio.get(), uiswitchsound);
            // Rows differ in length, so a new row starts at its first weapon.
            currentcolumn = 0;
            currentrow += h < 0.f ? 1 : -1;
        } else if (v != 0.f) {
            nextselect = static_cast<float>(now + selectInterval);
            playOn(myaudio.get(), uiswitchsound2);
            currentcolumn += v > 0.f ? -1 : 1;
        }
    }
    // A step can leave the row at -1 or past the last one. The row is wrapped first because the
    // column's limit depends on it and the lookup below indexes with it.
    currentrow = inventory::wrapRow(currentrow);
    currentcolumn = inventory::wrapColumn(currentrow, currentcolumn);
    hUI1number = inventory::wrapRow(currentrow + 1);
    hUI2number = inventory::wrapRow(currentrow + 2);
    vUI1number = inventory::wrapColumn(currentrow, currentcolumn + 1);
    vUI2number = inventory::wrapColumn(currentrow, currentcolumn + 2);

    // A row of one or two weapons has no third slot to show, so the second vertical icon is
    // hidden.
    const bool wideRow = inventory::rows()[static_cast<size_t>(currentrow)].size() >= 3;
    setActiveIfNeeded(vUI2.get(), wideRow);
    // Follows the highlight every frame, so closing the overlay draws whatever is selected at that
    // moment.
    weaponIndex = inventory::slotAt(currentrow, currentcolumn);
    setIcon(sUI.get(), weaponIndex);
    setIcon(hUI1.get(), inventory::slotAt(hUI1number, 0));
    setIcon(hUI2.get(), inventory::slotAt(hUI2number, 0));
    setIcon(vUI1.get(), inventory::slotAt(currentrow, vUI1number));
    setIcon(vUI2.get(), inventory::slotAt(currentrow, vUI2number));
}

// The HUD counts are written at the end of the frame, after the weapon in hand has counted this
// frame's shots, so they agree with the weapon's own ammo text.
void weaponselector::LateUpdate() {
    refreshAmmoText();
    refreshGrenadeText();
}

void weaponselector::Update() {
    const eng::InputSystem& in = eng::InputModule::of(eng::World::require());

    // Neither opening nor closing is possible on a ladder or while switching is barred.
    if (in.buttonPressed(inventoryButton_) && canswitch && !onLadder()) {
        inventoryOn = !inventoryOn;
        playOn(myaudio.get(), switchsound);
    }
    // True for the one frame after a toggle. Closing waits the full draw delay if the weapon is
    // still out, as when the overlay is closed again within 0.15 seconds, and not at all once it
    // has been put away.
    if (inventoryOn != oldinventoryOn) {
        if (inventoryOn)
            startSequence(hidecurrentWeapon(weaponIndex));
        else
            startSequence(drawWeapon(weaponIndex, weaponOut() ? kDrawDelay : 0.f));
    }
    if (inventoryOn) {
        setRespondsToInput(false);
        // Must run before browse, which switches the second vertical icon off again for short
        // rows.
        showIcons(true);
        browse();
        // Copied before the fire button can clear inventoryOn; copied afterwards, the two would
        // match and the next frame would miss the change and draw nothing.
        oldinventoryOn = inventoryOn;
        if (in.buttonPressed(fireButton_)) {
            playSwithSound();
            inventoryOn = false; // the next frame draws the chosen slot
        }
    } else {
        showIcons(false);
        // Set in every frame with the overlay closed, so a value of false written elsewhere lasts
        // until the next Update at most.
        setRespondsToInput(true);
        oldinventoryOn = inventoryOn;
    }
    // Separate from the overlay: this puts the weapon away and brings the same slot back, without
    // changing the selection.
    if (hideweapons != oldhideweapons) {
        if (hideweapons)
            startSequence(hidecurrentWeapon(weaponIndex));
        else
            startSequence(unhidecurrentWeapon(weaponIndex));
        oldhideweapons = hideweapons; // acted on: the sequence confirms it again when done
    }
}

} // namespace game
