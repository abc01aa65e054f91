#pragma once
// The mission complete screen of Solo, Bomb Diffusal and Capture The Flag levels. Opening it
// pays the level (400 coins a kill, 600 a headshot; the player side's score in capture the
// flag) into "haveCoins" at once and counts the amount up on screen, hands out the level's gift,
// unlocks the next level when the level won was the newest one of its environment (a replay
// unlocks nothing), unlocks environments, plays the victory music and sends the "Completed"
// progression event. Its buttons go to the next level or into a newly unlocked mode.

#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <string>
#include <vector>

namespace game {

// Gift kinds of rewardType.
enum MissionGift {
    kGiftGrenades = 0,
    kGiftHealthKits = 1,
    kGiftWeapon = 2,
    kGiftGrenadesAgain = 3,
    kGiftSecondWeapon = 4, // no second weapon is ever due, so it gives health kits
    kGiftMode = 5,
};

class MissionCompleteHandlerScript : public eng::Component {
public:
    using Objects = std::vector<eng::ObjectHandle>;

    // The coins the last complete screen paid; a finished rewarded video pays them again.
    static inline int rewardVid = 0;

    // Level ids of the Solo gifts that unlock a mode, and the weapon the first weapon gift hands
    // over (slot 24 of the carousel, owned under "CQ16").
    static constexpr int kBattlegroundGiftLevel = 1;
    static constexpr int kStickManGiftLevel = 4;
    static constexpr int kGiftWeaponSlot = 24;
    // Level ids after which there is no next level: the last Solo or bomb level of an
    // environment, and the last capture-the-flag level.
    static constexpr int kLastLevel = 41;
    static constexpr int kLastCaptureTheFlagLevel = 9;

    eng::Handle<eng::Text> headshotTM, totalKillTM;
    eng::Handle<eng::Text> achievedCoinsTM; // must hold a whole number ("0") when the screen opens
    eng::Handle<eng::Text> modeTypeTag, TimeTag;
    int killMultiplier = 400;
    int headshotMultiplier = 600;
    int RewardedAmount = 0;
    int tKIlls = 0, tHeadshot = 0;
    int obtainedStars = 0;
    eng::Handle<MMStatsHolder> mmData;
    eng::Handle<SoundHandlerScript> shs;
    eng::ObjectHandle btnNext;
    eng::Handle<eng::Image> healthBar;
    Objects objToDisableOnStart;
    eng::ObjectHandle nativeAds;
    std::vector<int> rewardedLevelCount; // level ids that carry a gift
    std::vector<int> rewardType;         // the gift of each of them (MissionGift)
    eng::ObjectHandle RewardedScreen;
    std::vector<eng::AssetRef<eng::Sprite>> icons; // 0 grenades, 1 health kits, 2 the gift weapon
    eng::Handle<eng::Image> iconImage, iconImage2;
    eng::ObjectHandle panel1, panel2, panel3; // item, weapon, unlocked mode
    eng::Handle<eng::Text> rewardeditemText, rewardedModeText;
    eng::ObjectHandle victory;
    // Scenes of the two modes a gift can open.
    std::string battlegroundSceneName = "BattlegroundEditor";
    std::string stickManSceneName = "MainMenu";

    void Awake() override;
    void OnEnable() override;

    void GiveReward();
    // "haveCoins" += amount at once, then the counter counts up to it.
    eng::Sequence AddTotalCoins(int amount);
    // Counting animations of the kill and headshot texts (no payment); the kill count goes on
    // with the headshots when it ends.
    eng::Sequence AddTotalKills(int amount, int multiplier);
    eng::Sequence AddTotalHeadshot(int amount, int multiplier);
    void OnNextLevelClick();
    void StartStickManMode();
    // The gift pop-up's OK button.
    void CloseRewardedScreen();
    void onloaded_native() {}
    void EnableHandtutorial() {}

    // clang-format off
    ENG_COMPONENT(MissionCompleteHandlerScript, eng::Component,
        ENG_FIELDS(headshotTM, totalKillTM, achievedCoinsTM, modeTypeTag, TimeTag, killMultiplier, headshotMultiplier,
                   RewardedAmount, tKIlls, tHeadshot, obtainedStars, mmData, shs, btnNext, healthBar,
                   objToDisableOnStart, nativeAds, rewardedLevelCount, rewardType, RewardedScreen, icons, iconImage,
                   iconImage2, panel1, panel2, panel3, rewardeditemText, rewardedModeText, victory,
                   battlegroundSceneName, stickManSceneName),
        ENG_OPS(GiveReward, OnNextLevelClick, StartStickManMode, CloseRewardedScreen, onloaded_native, EnableHandtutorial))
    // clang-format on

private:
    void giveGift(int type, int level, int mode);
    void showItemGift(const char* text, size_t icon);
    void showPanels(bool item, bool weapon, bool mode);
    void unlockNextLevel(int mode, int env, int level);
};

} // namespace game
