#pragma once
// The main menu hub of the scene "MM": a stack of full-screen panels addressed by index, the
// single Play button that walks the player through them, the coin and statistics read-outs,
// the settings toggles and slider, the language flags and the loading of the next scene.
// Other menu components reach it through `instance`.
//
// Panels (`screen`):  0 home  1 mode choice  2 level choice  3 settings  4 weapon loadout
//                     5 profile  6 free coins  7 TDM maps  8 TDM roster  9 ranks  10 difficulty
// The Play walk derives its step from which panel is active (1, 2, 7, 4, else home).
// The menu is rebuilt from the settings store on every activation, so values changed in
// other scenes show on return.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class SceneLoadOperation;
}

namespace game {

class MMStatsHolder;

class MMHandler : public eng::Component {
public:
    static inline eng::Handle<MMHandler> instance;

    // Panel indexes of `screen`.
    enum Screen {
        kHome = 0,
        kModeChoice = 1,
        kLevelChoice = 2,
        kSettings = 3,
        kLoadout = 4,
        kProfile = 5,
        kFreeCoins = 6,
        kTdmMaps = 7,
        kTdmRoster = 8,
        kRanks = 9,
        kDifficulty = 10,
        kScreenCount = 11
    };

    std::string rateUsLink, moreGameLink; // opened in the browser (http/https only)
    eng::Handle<eng::Slider> sensitivityHandler;
    eng::Handle<eng::Text> coinsCounter, coinTextProfile;
    eng::ObjectHandle loadingScreen;
    eng::ObjectHandle cutSceneAudio; // the menu showcase's audio object
    std::vector<eng::ObjectHandle> screen;
    eng::ObjectHandle logo;
    std::vector<eng::AssetRef<eng::Sprite>> flagsSprites; // country flags, by "SelectedFlagID"
    eng::Handle<eng::Image> selectedPlayerFlag, profileFlag;
    eng::Handle<eng::Text> playerNameTag, holder;
    std::vector<eng::AssetRef<eng::Sprite>> playerIcons; // by "playerIconID"
    eng::Handle<eng::Image> playerMIcon, playerProfileIcon;
    eng::Handle<MMStatsHolder> msh;                        // found on creation
    std::vector<eng::AssetRef<eng::Sprite>> flagsSprites_; // language flags
    std::vector<std::string> flagsName;                    // language names
    std::vector<eng::Handle<eng::Button>> btnFlags;        // language flag buttons
    int selectedFlagID = 0;
    eng::Handle<eng::Image> mmFlagImage;
    std::vector<eng::ObjectHandle> selectedImage; // per language flag
    eng::Handle<eng::Text> flagNameT;
    eng::Handle<eng::AudioSource> bgSource, sfxSource; // found by the tags "BGSource", "SFXSource"
    eng::Handle<eng::Text> playerKills, playerHeadshots;
    eng::ObjectHandle CountrySelectionScreen, btnModeSelectionT, exitPanel, dailyreward, dailyrewardPanel;
    std::shared_ptr<eng::SceneLoadOperation> asyncLoadLevel;
    eng::Handle<eng::Image> sfxImg, musicImg;
    eng::AssetRef<eng::Sprite> onSprite, offSprite;
    eng::ObjectHandle rankPopup;

    // Flag button scales: the chosen language and the others.
    static constexpr float kChosenFlagScale = 1.5f;
    static constexpr float kOtherFlagScale = 1.075269f;
    // The sensitivity the slider starts at on the first menu visit of an install.
    static constexpr float kFirstSensitivity = 1.2f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The Play walk; level selection calls it after a level button.
    void OnBtnPlayClick();
    void BtnHomeClick();
    void BtnOnMapClick();
    void BtnOnRankClick();
    void BtnOnWeaponStoreClick();
    void BtnOnFreeCoinsClick();
    void BtnOnSettingClick();
    void BtnOnPlayerProfileIconClick();
    void CloseScreen();
    void ModeSelectionBack();
    void WeaponSelectionBack();
    void LevelSelectionBack();
    void BattleGroundBack();
    void DifficultyScreenBack();
    void TryMultiplayerMode();
    void TDMID(int id);
    void OnEnvClick(int env_ID);
    // Loads envSceneName[selectedEnvID]; the TDM roster calls it.
    void TriggerGameplay();
    void BtnOnStoreClick();
    void BtnOnDemoEnvSelection();
    void DirectInGameplay();
    void TriggerMMProfileT();
    void SetMusic();
    void SetSound();
    void SetSettingsSprites();
    void ToSetSensitivity(eng::ObjectHandle slider);
    void AdjustSensitivity(float value);
    void BtnOnLanguageFlagClick(int flagID);
    // Called on activation and by the country selection.
    void UpdatedMMPlayerFlag();
    // Called on creation and by the profile screen.
    void SetPlayerMIcon();
    void OnMMExit();
    void OnNoExit();
    void OnYesExit();
    void BtnOnQuit();
    void BtnOnRateUSClick();
    void BtnOnMoreGameClick();
    void OnDailyRewardBtn();
    void OnRankOK();
    void RankPopUP();
    void AllLevelUnlockdDemo();
    // An interstitial for the game's number sceneID, only once a level has been played.
    void TriggerAds(int sceneID);
    void TriggerApperingSFX();
    void BtnBackSFX();
    void BtnForwardSFX();
    void BtnStoreSFX();
    void BtnAdCoinSFX();
    void BtnYesSFX();
    void BtnNoSFX();
    void BtnNormalSFX();
    void BtnLevelClicklSFX();
    void BtnEnvClickSFX();
    // Shows the loading screen and loads the scene asynchronously. A scene that cannot be
    // loaded is reported, the loading screen goes away and the menu stays.
    eng::Sequence LoadLevel(std::string sceneName);

    bool isScreenActive(int index) const;

    ENG_COMPONENT(MMHandler, eng::Component,
                  ENG_FIELDS(rateUsLink, moreGameLink, sensitivityHandler, coinsCounter, coinTextProfile,
                             loadingScreen, cutSceneAudio, screen, logo, flagsSprites, selectedPlayerFlag,
                             profileFlag, playerNameTag, holder, playerIcons, playerMIcon, playerProfileIcon,
                             msh, flagsSprites_, flagsName, btnFlags, selectedFlagID, mmFlagImage,
                             selectedImage, flagNameT, bgSource, sfxSource, playerKills, playerHeadshots,
                             CountrySelectionScreen, btnModeSelectionT, exitPanel, dailyreward,
                             dailyrewardPanel, sfxImg, musicImg, onSprite, offSprite, rankPopup),
                  ENG_OPS(OnBtnPlayClick, BtnHomeClick, BtnOnMapClick, BtnOnRankClick, BtnOnWeaponStoreClick,
                          BtnOnFreeCoinsClick, BtnOnSettingClick, BtnOnPlayerProfileIconClick, CloseScreen,
                          ModeSelectionBack, WeaponSelectionBack, LevelSelectionBack, BattleGroundBack,
                          DifficultyScreenBack, TryMultiplayerMode, TDMID, OnEnvClick, TriggerGameplay,
                          BtnOnStoreClick, BtnOnDemoEnvSelection, DirectInGameplay, TriggerMMProfileT,
                          SetMusic, SetSound, SetSettingsSprites, ToSetSensitivity, AdjustSensitivity,
                          BtnOnLanguageFlagClick, UpdatedMMPlayerFlag, SetPlayerMIcon, OnMMExit, OnNoExit,
                          OnYesExit, BtnOnQuit, BtnOnRateUSClick, BtnOnMoreGameClick, OnDailyRewardBtn,
                          OnRankOK, RankPopUP, AllLevelUnlockdDemo, TriggerAds, TriggerApperingSFX,
                          BtnBackSFX, BtnForwardSFX, BtnStoreSFX, BtnAdCoinSFX, BtnYesSFX, BtnNoSFX,
                          BtnNormalSFX, BtnLevelClicklSFX, BtnEnvClickSFX, LoadLevel))

private:
    void setScreen(int index, bool active);
    void hideAllScreens();
    // Hides `from`, shows `to` and plays the window cue: one step of the walk.
    void switchScreen(int from, int to);
    void showObject(const eng::ObjectHandle& object, bool active);
    int selectedMode() const;
    void showStoreCounts();
    void startLoad(const std::string& sceneName);
};

} // namespace game
