/*
 * Moves a selection through the per-entry lists and redraws the shop for it. The arrows, direct
 * picks and enabling all end in EnableWeaponByID, which reads ownership from the settings store,
 * writes the equip numbers for an owned entry, swaps the model and restarts the stat bars. Buying
 * parses the price from the label that method filled, so an entry must be shown before it is
 * bought. selectedWeaponID says which entry is bought or test-fired; selectedWeaponInGameID is
 * what the equip button stores.
 */
#include "game/shop/weapon_selection_handler.h"

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_handler_script.h"

#include <charconv>

namespace game {

namespace {

constexpr const char* kNotEnoughCoins = "Not Enough Coins!";
constexpr float kShowcaseWalkSpeed = 7.f;

// Gives nullptr for an index outside the list, so the per-entry lists may differ in length and
// callers skip what an entry lacks. The pointer looks into the vector and holds only until that
// vector changes.
template <class T>
const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void show(const eng::ObjectHandle& object, bool shown) {
    if (eng::SceneObject* o = object.get()) o->setActive(shown);
}

void showAll(const std::vector<eng::ObjectHandle>& objects, bool shown) {
    for (const eng::ObjectHandle& o : objects)
        show(o, shown);
}

void setInteractable(const eng::Handle<eng::Button>& button, bool on) {
    if (eng::Button* b = button.get()) b->interactable = on;
}

// The number must fill the whole text: "250" passes, while "250 ", "1,000", an empty text and a
// value too big for int fail. With trailing characters out has already been written, so callers
// must check the result.
bool parsePlainInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The showcase walker's NavMeshAgent, reached by name: the shop needs no navigation library.
void setWalkSpeed(eng::SceneObject& walker, float speed) {
    const eng::TypeInfo* agentType = eng::TypeRegistry::instance().find(eng::Name("NavMeshAgent"));
    eng::Component* agent = agentType ? walker.getComponent(*agentType) : nullptr;
    const eng::FieldAccess* field = agent ? agentType->findField(eng::Name("speed")) : nullptr;
    if (field) field->writeChannel(*agent, 0, speed);
}

} // namespace

void WeaponSelectionHandler::Awake() {
    shs = eng::Handle<SoundHandlerScript>(eng::findObjectOfType<SoundHandlerScript>());
    selectedWeaponID = 1;
}

void WeaponSelectionHandler::Start() {
    selectedWeaponID = 1;
    OnBtnClick(1);
}

// Every enable starts at entry 1 again and, if that entry is owned, stores its equip numbers.
void WeaponSelectionHandler::OnEnable() {
    selectedWeaponID = 1;
    EnableWeaponByID(1);
    OnBtnClick(1);
    showCoins();
    eng::Clock& clock = eng::clock();
    // A scale left below 1, such as 0 from a pause, is raised to 1; a faster one is kept.
    if (clock.timeScale() < 1.f) clock.setTimeScale(1.f);
    showAll(objs, false);
}

void WeaponSelectionHandler::OnDisable() {
    showAll(objs, true);
    showAll(objToDisable, false);
    if (eng::SceneObject* walker = mmPlayer.get()) setWalkSpeed(*walker, kShowcaseWalkSpeed);
}

void WeaponSelectionHandler::showCoins() {
    const std::string coins = std::to_string(eng::prefs().getInt(keys::kHaveCoins));
    if (eng::Text* t = coinsCounter.get()) t->text = coins;
    if (eng::Text* t = cashCounter.get()) t->text = coins;
}

// Redraws the shop for an entry, with lasting effects for an owned one. It only switches arrows
// off at the two ends; turning them on again is left to the callers.
void WeaponSelectionHandler::EnableWeaponByID(int id) {
    eng::SettingsStore& store = eng::prefs();
    if (eng::Text* message = dialogueNotEnoughCash.get()) message->object().setActive(false);

    const std::string* key = at(weaponsTag, id);
    if (key && store.getInt(*key) != 0) {
        // Showing an owned weapon equips it.
        show(btnBuyInGame, false);
        show(nextButton, true);
        if (const int* slot = at(orgWeaponID, id)) store.setInt(keys::kEquipedWeaponID, *slot);
        if (const int* kit = at(weaponInGameWeaponID, id)) {
            // Kept as a member too, because BtnOnEquipClick stores it later; a locked entry leaves
            // the former number in place.
            selectedWeaponInGameID = *kit;
            store.setInt(keys::kEquipWeapon, selectedWeaponInGameID);
        }
    } else {
        show(nextButton, false);
        show(btnBuyInGame, true);
    }

    if (SoundHandlerScript* sound = shs.get()) sound->TriggerWeaponSelectionWeaponSFX(id);
    DisablingAllWeaponModel();
    // BtnOnBuyClick parses this label to learn the price, so it must stay a bare number without a
    // currency sign or separators.
    if (eng::Text* price = weaponInGameAmountTM.get())
        if (const int* amount = at(weaponsAmountInGame, id)) price->text = std::to_string(*amount);

    fillBar(0, damageBar, weaponDamage, id);
    fillBar(1, powerBar, weaponPower, id);
    fillBar(2, rangeBar, weaponRange, id);
    fillBar(3, gripBar, weaponGrip, id);

    if (eng::Text* name = weaponName.get())
        if (const std::string* s = at(weaponsName, id)) name->text = *s;
    if (eng::Text* info = weaponInfo.get())
        if (const std::string* s = at(weaponsInfo, id)) info->text = *s;
    if (const eng::ObjectHandle* model = at(weaponModels, id)) show(*model, true);

    if (id == kLastEntry) setInteractable(btnNext, false);
    if (id == 0) setInteractable(btnBack, false);
}

void WeaponSelectionHandler::fillBar(int bar, const eng::Handle<eng::Image>& image,
                                     const std::vector<float>& values, int id) {
    // Stop the old fill before anything can return: an entry without a value then leaves the bar
    // still, and the 0 marks that no fill is running.
    stopSequence(barFills_[static_cast<size_t>(bar)]);
    barFills_[static_cast<size_t>(bar)] = 0;
    const float* amount = at(values, id);
    if (!amount || !image) return;
    barFills_[static_cast<size_t>(bar)] = startSequence(BarFiller(image, *amount));
}

void WeaponSelectionHandler::DisablingAllWeaponModel() {
    showAll(weaponModels, false);
}

void WeaponSelectionHandler::OnBtnNextClick() {
    if (SoundHandlerScript* sound = shs.get()) sound->BtnClickSFX(2);
    ++selectedWeaponID;
    EnableWeaponByID(selectedWeaponID);
    // From 0 to 1 the back arrow comes on again; from 16 to 17 the next arrow goes off and the
    // back arrow keeps its state.
    if (selectedWeaponID == kLastEntry)
        setInteractable(btnNext, false);
    else if (selectedWeaponID > 0)
        setInteractable(btnBack, true);
}

void WeaponSelectionHandler::OnBtnBackClick() {
    if (SoundHandlerScript* sound = shs.get()) sound->BtnClickSFX(2);
    --selectedWeaponID;
    EnableWeaponByID(selectedWeaponID);
    // From 17 to 16 the next arrow comes on again; from 1 to 0 the back arrow goes off.
    if (selectedWeaponID == 0)
        setInteractable(btnBack, false);
    else if (selectedWeaponID <= kLastEntry)
        setInteractable(btnNext, true);
}

void WeaponSelectionHandler::OnBtnClick(int no) {
    selectedWeaponID = no;
    EnableWeaponByID(no);
    if (no >= kLastEntry - 1) setInteractable(btnNext, false);
    if (no <= 0) setInteractable(btnBack, false);
    if (no >= 1 && no <= kLastEntry - 2) {
        setInteractable(btnNext, true);
        setInteractable(btnBack, true);
    }
}

void WeaponSelectionHandler::BtnOnBuyClick() {
    if (SoundHandlerScript* sound = shs.get()) sound->BtnClickSFX(0);
    eng::SettingsStore& store = eng::prefs();
    int price = 0;
    eng::Text* priceText = weaponInGameAmountTM.get();
    // The price is taken from the label, so the player pays what is displayed; a text that is not
    // a whole number cancels the purchase before any coins move.
    if (!priceText || !parsePlainInt(priceText->text, price)) {
        eng::logError("weapon shop: the price text does not hold a price");
        return;
    }
    if (store.getInt(keys::kHaveCoins) < price) {
        if (eng::Text* message = dialogueNotEnoughCash.get()) {
            message->text = kNotEnoughCoins;
            message->object().setActive(true);
        }
        return;
    }
    startSequence(ReductCash(price));
    const std::string* key = at(weaponsTag, selectedWeaponID);
    if (!key) return;
    // The key is written before UpdatingState, which reads ownership back from the store to choose
    // what to show.
    store.setInt(*key, 1);
    UpdatingState(*key);
    if (const int* slot = at(orgWeaponID, selectedWeaponID)) store.setInt(keys::kEquipedWeaponID, *slot);
    // "EquipWeapon" follows when the entry is shown again or the equip button is pressed; the
    // button then equips the weapon just bought, not the owned one shown before it.
    if (const int* kit = at(weaponInGameWeaponID, selectedWeaponID)) selectedWeaponInGameID = *kit;
}

void WeaponSelectionHandler::BtnOnEquipClick() {
    eng::prefs().setInt(keys::kEquipWeapon, selectedWeaponInGameID);
}

bool WeaponSelectionHandler::CheckWeaponStatus(const std::string& weaponTag) const {
    return eng::prefs().getInt(weaponTag) != 0;
}

void WeaponSelectionHandler::UpdatingState(const std::string& weaponTag) {
    const bool owned = CheckWeaponStatus(weaponTag);
    ENG_LOG_DEBUG(weaponTag, owned ? " is Unlocked " : " is locked");
    showAll(lockedData, !owned);
    showAll(unlockData, owned);
}

// Works like UpdatingState for an entry of the given list, and remembers a locked entry's key in
// SelectedWeaponTag. An owned entry or an index outside the list leaves that field as it was.
void WeaponSelectionHandler::CheckWeaponStatusWithID(const std::vector<std::string>& listTag, int weaponID) {
    const std::string* key = at(listTag, weaponID);
    if (!key) return;
    const bool owned = CheckWeaponStatus(*key);
    ENG_LOG_DEBUG(*key, owned ? " is Unlocked" : " is locked");
    showAll(lockedData, !owned);
    showAll(unlockData, owned);
    if (!owned) SelectedWeaponTag = *key;
}

eng::Sequence WeaponSelectionHandler::ReductCash(int amount) {
    eng::SettingsStore& store = eng::prefs();
    // The stored balance drops before the count begins, so the animation affects only the display.
    store.setInt(keys::kHaveCoins, store.getInt(keys::kHaveCoins) - amount);
    // Real-time rounds: the count goes on whatever the time scale.
    co_await countCoinsSequence(amount, coinsCounter, -1);
    if (eng::Text* cash = cashCounter.get())
        cash->text = std::to_string(eng::prefs().getInt(keys::kHaveCoins));
}

// The loop may pass the amount by part of a step: 0.75 takes 38 rounds and ends near 0.76. An
// amount of 0 or less just empties the bar.
eng::Sequence WeaponSelectionHandler::BarFiller(eng::Handle<eng::Image> filler, float amount) {
    float fill = 0.f;
    if (eng::Image* bar = filler.get()) bar->fillAmount = fill;
    while (fill < amount) {
        co_await eng::WaitForRealSeconds(0.005f);
        fill += 0.02f;
        if (eng::Image* bar = filler.get()) bar->setFillAmount(fill);
    }
}

void WeaponSelectionHandler::WeaponFireTesterClick() {
    const eng::ObjectHandle* model = at(weaponModels, selectedWeaponID);
    eng::SceneObject* shown = model ? model->get() : nullptr;
    eng::ClipPlayer* firing = shown ? shown->getComponent<eng::ClipPlayer>() : nullptr;
    // A click during the animation is dropped whole, with no vibration or sound. An entry without
    // a clip player still gives the vibration.
    if (firing && firing->isPlaying()) return;
    eng::Device::vibrate();
    if (firing) firing->playDefault();
    if (SoundHandlerScript* sound = shs.get()) sound->TriggerWeaponSelectionWeaponSFX(selectedWeaponID);
}

void WeaponSelectionHandler::MMSceneTrigger() {
    startSequence(LoadLevel("MM"));
}

// The name is taken by value so that the suspended sequence owns it; a reference could outlive the
// caller's string.
eng::Sequence WeaponSelectionHandler::LoadLevel(std::string sceneName) {
    co_await loadLevelSequence(std::move(sceneName), loadingScreen);
}

void WeaponSelectionHandler::TriggerBtnAdOnCoin() {
    if (SoundHandlerScript* sound = shs.get()) sound->TriggerCoinAdOnSFX();
}

void WeaponSelectionHandler::TriggerBtnBackSFX() {
    if (SoundHandlerScript* sound = shs.get()) sound->TriggerBackSFX();
}

void WeaponSelectionHandler::TriggerBtnEquipedSFX() {
    if (SoundHandlerScript* sound = shs.get()) sound->TriggerWeaponSwitchSFX();
}

} // namespace game
