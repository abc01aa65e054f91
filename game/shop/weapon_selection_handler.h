#pragma once
// The weapon shop (scene "WeaponSelection"): a carousel of 18 entries, each with a showcase
// model, name, description, coin price and four stat bars. Showing an owned entry equips it;
// a locked one can be bought with coins; the model can be test-fired. Ownership and the two
// equip numbers live in the settings store ("EquipedWeaponID": rig slot, "EquipWeapon": the
// shooter kit's index); see weapon_catalog.h for the ids.

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class SoundHandlerScript;

class WeaponSelectionHandler : public eng::Component {
public:
    static constexpr int kLastEntry = 17;

    // Per entry, indexed by the entry number.
    std::vector<std::string> weaponsTag; // ownership key
    std::vector<std::string> weaponsName, weaponsInfo;
    std::vector<int> weaponsAmountInGame;                                  // price in coins: 0 or at least 10
    std::vector<float> weaponDamage, weaponPower, weaponRange, weaponGrip; // bar fills 0..1
    std::vector<eng::ObjectHandle> weaponModels; // each with a ClipPlayer holding its firing animation
    std::vector<int> orgWeaponID;                // written to "EquipedWeaponID"
    std::vector<int> weaponInGameWeaponID;       // written to "EquipWeapon"

    int selectedWeaponID = 1;
    int selectedWeaponInGameID = 0;
    std::string SelectedWeaponTag;

    eng::Handle<eng::Image> powerBar, damageBar, gripBar, rangeBar;
    eng::Handle<eng::Text> weaponInGameAmountTM, weaponName, weaponInfo;
    std::vector<eng::ObjectHandle> lockedData, unlockData;
    eng::Handle<eng::Button> btnNext, btnBack;
    eng::ObjectHandle btnBuyInGame;
    eng::ObjectHandle nextButton; // shown only for owned entries
    eng::Handle<eng::Text> coinsCounter, cashCounter;
    eng::Handle<eng::Text> dialogueNotEnoughCash;
    eng::ObjectHandle loadingScreen;
    eng::ObjectHandle mmPlayer; // a walking showcase character (its NavMeshAgent), if any
    std::vector<eng::ObjectHandle> objs, objToDisable;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBtnNextClick();
    void OnBtnBackClick();
    void OnBtnClick(int no);
    void BtnOnBuyClick();
    void BtnOnEquipClick();
    void WeaponFireTesterClick();
    void MMSceneTrigger();
    void TriggerBtnAdOnCoin();
    void TriggerBtnBackSFX();
    void TriggerBtnEquipedSFX();

    void EnableWeaponByID(int id);
    void DisablingAllWeaponModel();
    bool CheckWeaponStatus(const std::string& weaponTag) const;
    void CheckWeaponStatusWithID(const std::vector<std::string>& listTag, int weaponID);
    void UpdatingState(const std::string& weaponTag);

    eng::Sequence ReductCash(int amount);
    // Fills the bar from 0 towards amount, 0.02 every 0.005 s of real time.
    eng::Sequence BarFiller(eng::Handle<eng::Image> filler, float amount);
    eng::Sequence LoadLevel(std::string sceneName);

    ENG_COMPONENT(WeaponSelectionHandler, eng::Component,
                  ENG_FIELDS(weaponsTag, weaponsName, weaponsInfo, weaponsAmountInGame, weaponDamage,
                             weaponPower, weaponRange, weaponGrip, weaponModels, orgWeaponID,
                             weaponInGameWeaponID, selectedWeaponID, selectedWeaponInGameID,
                             SelectedWeaponTag, powerBar, damageBar, gripBar, rangeBar, weaponInGameAmountTM,
                             weaponName, weaponInfo, lockedData, unlockData, btnNext, btnBack, btnBuyInGame,
                             nextButton, coinsCounter, cashCounter, dialogueNotEnoughCash, loadingScreen,
                             mmPlayer, objs, objToDisable),
                  ENG_OPS(OnBtnNextClick, OnBtnBackClick, OnBtnClick, BtnOnBuyClick, BtnOnEquipClick,
                          WeaponFireTesterClick, MMSceneTrigger, TriggerBtnAdOnCoin, TriggerBtnBackSFX,
                          TriggerBtnEquipedSFX, EnableWeaponByID, DisablingAllWeaponModel, UpdatingState,
                          LoadLevel))

private:
    void fillBar(int bar, const eng::Handle<eng::Image>& image, const std::vector<float>& values, int id);
    void showCoins();

    eng::Handle<SoundHandlerScript> shs;
    // The running fill of each stat bar: a new entry restarts it, so an earlier entry's fill
    // cannot go on writing the bar.
    std::array<eng::SequenceId, 4> barFills_{};
};

} // namespace game
