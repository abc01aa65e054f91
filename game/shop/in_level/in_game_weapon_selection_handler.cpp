/*
 * Runs a weapon screen that holds the game nearly still while it is open. Enabling it slows the
 * clock, refreshes coins, buttons and locks from the settings store and opens page 0; disabling it
 * hides the pages and restores time. The six Equip operations pass through equipFrom, which takes
 * the page's arrays from category, then either draws an owned weapon and closes the screen or buys
 * a locked one and leaves it open. Lookups go through at and setActive, so a short array or an
 * empty handle skips its step.
 */
#include "game/shop/in_level/in_game_weapon_selection_handler.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "engine/ui/button.h"
#include "game/mission/peer_lookup.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_handler_script.h"
#include "game/shell/time_manager_script.h"

namespace game {

namespace {

const eng::Name kIsOn("isOn");
constexpr const char* kTutorialType = "TutorialHandlerScript";
const eng::Name kTutorialStepDone("TriggerMissionTutorialComplete");

// Gives null for an index outside the list. The pointer refers into the vector, so it holds only
// until the vector changes.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// Takes a pointer so that a result of at can be passed straight in; a null pointer or a handle
// with no object does nothing.
void setActive(const eng::ObjectHandle* h, bool active) {
    if (eng::SceneObject* o = h ? h->get() : nullptr) o->setActive(active);
}

bool owned(const std::string& key) {
    return eng::prefs().getInt(key) != 0;
}

// Pages without an Animator, or whose Animator lacks the flag, are left alone.
void setPageFlag(eng::SceneObject& page, bool on) {
    eng::Animator* anim = page.getComponent<eng::Animator>();
    if (anim && anim->hasParameter(kIsOn)) anim->SetBool(kIsOn, on);
}

// The clock, the UI manager's flag and the slow-motion flag change together here, so opening and
// closing stay symmetrical. Closing sets the scale to 1 whatever it was before opening.
void setPause(bool paused) {
    eng::World::require().clock().setTimeScale(paused ? InGAmeWeaponSelectionHandler::kOpenTimeScale : 1.f);
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->isGamePause = paused;
    // Keeps slow motion from raising the time scale behind the screen.
    TimeManagerScript::inLevelUiPaused = paused;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void InGAmeWeaponSelectionHandler::Awake() {
    shs = SoundHandlerScript::Insatnce;
    // A handler assigned in the scene wins; the world is searched only when there is none.
    if (!weaponHandler.get())
        if (weaponselector* w = eng::World::require().findFirst<weaponselector>())
            weaponHandler = eng::Handle<weaponselector>(w);
}

// Runs at each opening, so coins or weapons gained since the last one show up without any other
// notice.
void InGAmeWeaponSelectionHandler::OnEnable() {
    setPause(true);
    if (eng::Text* coins = coinsTM.get()) coins->text = std::to_string(eng::prefs().getInt(keys::kHaveCoins));
    TriggerScreen(0);
    SettingWeaponStatus(pistolsTag, btnPistols, pistolsLock);
    SettingWeaponStatus(riflesTag, btnRifles, riflesLock);
    SettingWeaponStatus(smgsTag, btnSMG, SMGLock);
    SettingWeaponStatus(shotgunsTag, btnShotguns, shotgunLock);
    SettingWeaponStatus(snipersTag, btnSnipers, sniperLock);
    SettingWeaponStatus(rpgsTag, btnRPG, rpgLock);
}

void InGAmeWeaponSelectionHandler::OnDisable() {
    // Lets the pistol panel's next EnableScreen pass without locking its buttons.
    if (InGameINventoryHandler* gate = pistolHandler.get()) gate->isOnce = true;
    for (const eng::ObjectHandle& page : weaponScreens)
        setActive(&page, false);
    setPause(false);
}

// ---------------------------------------------------------------- pages

void InGAmeWeaponSelectionHandler::TriggerScreen(int screenID) {
    const eng::ObjectHandle* target = at(weaponScreens, screenID);
    // An unknown page number returns before currentListID changes, so the current page and title
    // stay.
    if (!target) return;
    currentListID = screenID;
    // Flags drop on active pages first and rise on the target afterwards. If the target is already
    // showing it gets both, so this order leaves it on.
    for (const eng::ObjectHandle& h : weaponScreens)
        if (eng::SceneObject* page = h.get(); page && page->activeSelf()) setPageFlag(*page, false);
    if (const std::string* title = at(listNames, screenID))
        if (eng::Text* t = listNameTM.get()) t->text = *title;
    if (eng::SceneObject* page = target->get()) {
        page->setActive(true);
        // A page that was animating out (or left with the flag down) comes back in.
        setPageFlag(*page, true);
    }
}

void InGAmeWeaponSelectionHandler::BtnOnNextClick() {
    // Wraps at both ends together with BtnOnBackClick: next from page 5 gives 0, back from page 0
    // gives 5.
    TriggerScreen(currentListID >= kPageCount - 1 ? 0 : currentListID + 1);
}

void InGAmeWeaponSelectionHandler::BtnOnBackClick() {
    TriggerScreen(currentListID <= 0 ? kPageCount - 1 : currentListID - 1);
}

// Only the pages go; this object stays active, so the pause set in OnEnable remains until it is
// disabled.
void InGAmeWeaponSelectionHandler::DisableAllScreens() {
    reportTutorialStep();
    for (const eng::ObjectHandle& page : weaponScreens)
        setActive(&page, false);
}

// The tutorial is found by type name and called by operation name. In a level without one nothing
// happens, and the player UI is not touched either.
void InGAmeWeaponSelectionHandler::reportTutorialStep() {
    eng::Component* tutorial = peers::findFirst(kTutorialType);
    if (!tutorial) return;
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->ToSetPlayerUI(true);
    tutorial->call(kTutorialStepDone);
}

void InGAmeWeaponSelectionHandler::SettingWeaponStatus(const Keys& gunsTag, const Objects& btns,
                                                       const Objects& gunsLock) {
    // The keys set the length of the loop; buttons and locks are checked separately, so either
    // array may be shorter.
    for (size_t i = 0; i < gunsTag.size(); ++i) {
        if (!owned(gunsTag[i])) continue;
        if (i < btns.size())
            if (eng::SceneObject* b = btns[i].get())
                if (eng::Button* button = b->getComponent<eng::Button>()) button->interactable = true;
        if (i < gunsLock.size()) setActive(&gunsLock[i], false);
    }
}

// ---------------------------------------------------------------- equip and buy

InGAmeWeaponSelectionHandler::Category InGAmeWeaponSelectionHandler::category(int page) const {
    // The result holds references to this component's arrays and copies nothing, so it must not
    // outlive the component. Page 5 takes the default branch.
    switch (page) {
    case 0:
        return {pistolsTag, pistolsLock, pistolsAmount, pistolInGameID, pistolsSprites};
    case 1:
        return {riflesTag, riflesLock, riflesAmount, rifleInGameID, riflesSprites};
    case 2:
        return {smgsTag, SMGLock, smgsAmount, smgInGameID, smgSprites};
    case 3:
        return {shotgunsTag, shotgunLock, shotgunsAmount, shotgunInGameID, shotgunSprites};
    case 4:
        return {snipersTag, sniperLock, snipersAmount, sniperInGameID, snipersSprites};
    default:
        return {rpgsTag, rpgLock, rpgAmount, rpgInGameID, rpgsSprites};
    }
}

void InGAmeWeaponSelectionHandler::EquipPistolWeapon(int weaponID) {
    equipFrom(0, weaponID);
}
void InGAmeWeaponSelectionHandler::EquipRifleWeapon(int weaponID) {
    equipFrom(1, weaponID);
}
void InGAmeWeaponSelectionHandler::EquipSMGWeapon(int weaponID) {
    equipFrom(2, weaponID);
}
void InGAmeWeaponSelectionHandler::EquipShotgunWeapon(int weaponID) {
    equipFrom(3, weaponID);
}
void InGAmeWeaponSelectionHandler::EquipSniperWeapon(int weaponID) {
    equipFrom(4, weaponID);
}
void InGAmeWeaponSelectionHandler::EquipRPGWeapon(int weaponID) {
    equipFrom(5, weaponID);
}

// The sound comes before any check, so a press that is refused is heard too.
void InGAmeWeaponSelectionHandler::equipFrom(int page, int weaponID) {
    if (SoundHandlerScript* sound = shs.get()) sound->TriggerWeaponSwitchSFX();
    const Category c = category(page);
    const std::string* key = at(c.tags, weaponID);
    if (!key) return;
    eng::SettingsStore& store = eng::prefs();
    if (owned(*key)) {
        const int* slot = at(c.slots, weaponID);
        // A missing slot returns before the tutorial, the store or the icons are touched.
        if (!slot) return;
        reportTutorialStep();
        if (weaponselector* carousel = weaponHandler.get()) carousel->SwitchWeaponWithIndex(*slot);
        store.setInt(keys::kEquipWeapon, *slot);
        showOnlyHandIcon(c.sprites, weaponID);
        // Comes last because it closes the screen, which ends the pause through OnDisable.
        object().setActive(false);
        return;
    }
    const int* price = at(c.amounts, weaponID);
    if (!price) return;
    // A balance equal to the price is enough: 100 coins buy a weapon at 100 and leave 0.
    if (store.getInt(keys::kHaveCoins) < *price) {
        ENG_LOG_DEBUG("You Don't Have Enough Cash!");
        setActive(&NotEnoughCashScreen, true);
        setActive(&btnExit, false);
        setActive(&btnNotEnoughCashBAck, true);
        setActive(&btnAdOn, false);
        return;
    }
    // Bought, not equipped: the next press on the same button draws it.
    startSequence(ReductCash(*price));
    setActive(at(c.locks, weaponID), false);
    // Written without waiting for the coin count to finish, so ownership does not depend on the
    // animation.
    store.setInt(*key, 1);
}

// Clears the icons of all six pages, since the weapon held before may belong to another category,
// then shows the one for weaponID. If that page has no such icon, none is left showing.
void InGAmeWeaponSelectionHandler::showOnlyHandIcon(const Objects& sprites, int weaponID) {
    for (int page = 0; page < kPageCount; ++page)
        for (const eng::ObjectHandle& icon : category(page).sprites)
            setActive(&icon, false);
    setActive(at(sprites, weaponID), true);
}

void InGAmeWeaponSelectionHandler::SetSelectedWeaponIcon() {
    eng::Image* target = selectedWeaponIcon.get();
    if (!target) return;
    // The first active icon that has an Image wins, in page order. When there is none, the target
    // keeps its sprite.
    for (int page = 0; page < kPageCount; ++page)
        for (const eng::ObjectHandle& h : category(page).sprites) {
            eng::SceneObject* icon = h.get();
            eng::Image* shown = icon && icon->activeSelf() ? icon->getComponent<eng::Image>() : nullptr;
            if (!shown) continue;
            target->sprite = shown->sprite;
            return;
        }
}

eng::Sequence InGAmeWeaponSelectionHandler::ReductCash(int amount) {
    eng::SettingsStore& store = eng::prefs();
    // The store is lowered before the first wait, so the balance is right even while the text is
    // still counting: 500 coins less 95 are stored as 405 at this point.
    store.setInt(keys::kHaveCoins, store.getInt(keys::kHaveCoins) - amount);
    co_await countCoinsSequence(amount, coinsTM, -1);
    // Rounds of amount / 10 can overshoot an amount that is not a multiple of ten (95 counts
    // 99); the balance shown at the end is the stored one.
    if (eng::Text* coins = coinsTM.get()) coins->text = std::to_string(eng::prefs().getInt(keys::kHaveCoins));
}

// ---------------------------------------------------------------- buttons

void InGAmeWeaponSelectionHandler::OpenScreen() {
    object().setActive(true);
}

void InGAmeWeaponSelectionHandler::CloseScreen() {
    object().setActive(false);
}

// Reverses the four switches equipFrom makes when the coins do not suffice; a change to one set
// needs the same in the other.
void InGAmeWeaponSelectionHandler::BtnOnNotEnoughCashBackClick() {
    setActive(&NotEnoughCashScreen, false);
    setActive(&btnNotEnoughCashBAck, false);
    setActive(&btnExit, true);
    setActive(&btnAdOn, true);
}

} // namespace game
