#pragma once
// The in-level interface manager (one per gameplay scene, reached through Insatnce). It raises
// the three screens by number (0 pause, 1 mission complete, 2 mission failed) after a delay in
// real time, freezes the game behind them (time scale 0.00001, so real-time waits go on), hides
// and shows the groups of the play interface, carries the in-level settings (sound button,
// auto fire, touch sensitivity), colours the crosshair on an enemy, shows short messages and
// loads scenes behind the loading screen.
//
// Once the failed screen is up no later request shows a screen over it; the complete screen
// does not block the others.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/input/named_inputs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

// Screen numbers of TriggerScreen.
enum InLevelScreen { kScreenPause = 0, kScreenComplete = 1, kScreenFailed = 2 };

class UIManagerScript : public eng::Component {
public:
    static inline eng::Handle<UIManagerScript> Insatnce;

    // The game time scale while a screen is up: slow enough to stop play, not zero.
    static constexpr float kPausedTimeScale = 0.00001f;

    using Objects = std::vector<eng::ObjectHandle>;
    using Sprites = std::vector<eng::AssetRef<eng::Sprite>>;

    Objects Screens; // by screen number
    Objects TDMPlayerUI, controllerUI, otherUI, playerJoyStick;
    bool isGamePause = false;
    eng::ObjectHandle popupDialog;
    eng::Handle<eng::Text> popupText;
    float popupStayTime = 2.f; // seconds of game time
    Objects soloModeUI;
    eng::ObjectHandle btnFire, btnIsAutoFire;
    Objects btnFires;
    Sprites crosshairSprites;
    eng::Handle<eng::Slider> sensitivityHandler;
    Sprites onOffSprites; // 0 shown while muted, 1 while sound is on
    eng::Handle<eng::Image> btnIsMusic;
    eng::ObjectHandle loadingScreen;
    eng::Handle<eng::Image> progressionBar;
    Sprites autoFireSprites; // 0 off, 1 on
    eng::Handle<eng::Image> btnAutoFireImage;
    eng::Handle<eng::Image> crossHair; // animator flag "isFire"
    eng::Handle<eng::Canvas> touchControlsCanvas;
    std::string rateUsLink;
    std::vector<eng::Handle<eng::Image>> crossHairImages;
    Objects onEnemyCrossHair;
    eng::ObjectHandle miniMap;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Shows screen screenID after `time` seconds of real time.
    void TriggerScreen(int screenID, float time);
    void TriggerScreenWithoutDelay(int screenID);
    eng::Sequence TriggerInGameScreenWithDelay(int screenID, float time);
    void BtnOnResumeClick();
    void ToSetTimeScle(bool toSet);
    void ToSetOtherUI(bool toSet);
    void ToSetPlayerUI(bool toSet);
    void ToSetTDMPlayerUI(bool toSet);
    void DisableSoloModeOtherUI();
    void DisableUIOnDance();
    void ToSetPlayerJoyStick(bool) {}
    void OnCTFPause();
    void OnCTFResume();
    void TriggerPopUpMessage(std::string message);
    void DisablingPopupDialogue();
    void OnSoundClick(bool isOnClick);
    void OnAutoFireClick();
    void SetFireState();
    void ToSetState();
    void SetCrossHairOnEnemy(bool onEnemy);
    void ToSetTouchSensitivity(float toSet);
    // Slider binding: the slider passes its value.
    void ToSetSensitivity(float value);
    void TriggerIronSightSFX();
    void TriggerInventoryEnabler();
    void TriggerCoinAdOnClick();
    void TriggerBackOnClick();
    void TriggerNextOnClick();
    void TriggerNormalClick();
    void LoadSceneWithName(std::string sceneName);
    void BtnOnMainClick(std::string sceneName);
    void BtnOnRestartClick();
    void BtnOnNextClick();
    eng::Sequence LoadLevel(std::string sceneName);
    void BtnOnRateUSClick();
    void GameplayHideBanner();
    void GameplayShowBanner();

    // Whether a screen is showing now.
    bool isScreenShown(int screenID) const;

    // clang-format off
    ENG_COMPONENT(UIManagerScript, eng::Component,
        ENG_FIELDS(Screens, TDMPlayerUI, controllerUI, otherUI, playerJoyStick, isGamePause, popupDialog, popupText,
                   popupStayTime, soloModeUI, btnFire, btnIsAutoFire, btnFires, crosshairSprites, sensitivityHandler,
                   onOffSprites, btnIsMusic, loadingScreen, progressionBar, autoFireSprites, btnAutoFireImage,
                   crossHair, touchControlsCanvas, rateUsLink, crossHairImages, onEnemyCrossHair, miniMap),
        ENG_OPS(TriggerScreenWithoutDelay, BtnOnResumeClick, ToSetTimeScle, ToSetOtherUI, ToSetPlayerUI,
                ToSetTDMPlayerUI, DisableSoloModeOtherUI, DisableUIOnDance, ToSetPlayerJoyStick, OnCTFPause,
                OnCTFResume, TriggerPopUpMessage, DisablingPopupDialogue, OnSoundClick, OnAutoFireClick, SetFireState,
                ToSetState, SetCrossHairOnEnemy, ToSetTouchSensitivity, ToSetSensitivity, TriggerIronSightSFX,
                TriggerInventoryEnabler, TriggerCoinAdOnClick, TriggerBackOnClick, TriggerNextOnClick,
                TriggerNormalClick, LoadSceneWithName, BtnOnMainClick, BtnOnRestartClick, BtnOnNextClick, LoadLevel,
                BtnOnRateUSClick, GameplayHideBanner, GameplayShowBanner))
    // clang-format on

private:
    int mode() const;
    eng::AudioSource* musicSource() const;
    void showSprite(const eng::Handle<eng::Image>& image, const Sprites& sprites, size_t index);
    void setFirerAutoFire(bool on);
    void setHeard(bool heard);

    eng::Handle<eng::AudioSource> source;
    eng::ButtonId fire1_;
};

} // namespace game
