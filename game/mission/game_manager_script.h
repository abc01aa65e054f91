#pragma once
// The level manager of a gameplay scene: one per scene, reached through Instance. On creation
// it reads the cross-scene selections and switches the scene into the chosen mode and level
// (holders, enemy target, bomb time limit, capture-the-flag portraits, the "Started" analytics
// event). During play it is the level's scoreboard (kills, headshots, defused bombs, team
// scores, survival kills) and owns the enemy counter, the bomb timer with its warnings, kill
// stickers, the headshot pop-up, floating damage numbers, the weapon pickup prompt and the
// in-level music, sound and look-sensitivity settings.
//
// A gameplay scene started on its own (no menu before it) plays Solo, environment 0, level 0,
// easy: the level manager makes the cross-scene state with those selections when none exists.
//
// Arrays indexed by environment or level that do not reach the selected index are scene
// errors: they are logged once and the step is skipped.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/mission/kill_gui_handler.h"
#include "game/player/camera_rotate.h"
#include "game/player/player_rotate.h"
#include "game/player/weapons/raycastfire.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class GameManagerScript : public eng::Component {
public:
    static inline eng::Handle<GameManagerScript> Instance;

    using Objects = std::vector<eng::ObjectHandle>;
    using Sprites = std::vector<eng::AssetRef<eng::Sprite>>;

    // ---- counters and state of the level
    int totalKilledEnemies = 0; // Solo and Bomb Diffusal kills, never above totalInLevelEnemy
    int totalHeadshot = 0;
    int totalInLevelEnemy = 0;
    int totalBombDiffused = 0;
    int totalBombInLevel = 0;
    int bombId = 0; // bomb volume the player stands in, 0 for none
    int teamAScore = 0, teamBScore = 0;
    int totalTDMKills = 0;
    int totalSurvivalKills = 0;
    int CurrentKills = 0;
    int alivecompanionCount = 0;
    int PreviousKillCount = 0;
    bool headShot = false; // the last hit was a headshot; suppresses the kill sticker
    float times = 600.f;   // seconds left on the bomb level timer
    bool startTime = false;
    bool timesUp = false;
    eng::Handle<MMStatsHolder> mmStatsHolder;

    // ---- per-mode holders (indexed by environment unless noted)
    Objects levelPlacementHolder;
    Objects bombDiffusal;
    std::vector<int> totalTime; // by level: bomb level time limits in seconds
    Objects captureTheFlag;
    Objects TDMEnvDataHolde;
    eng::ObjectHandle TDMManager;
    Objects SurvivalEnvDataHolde; // element 3 is the one used
    eng::ObjectHandle SurvivalManager;
    Objects FFAEnvDataHolde;

    // ---- enemies and the player
    std::vector<eng::TemplateRef> Enemies; // 0 pistol, 1 shotgun, 2 assault, 3 boss, 4 rifle
    eng::ObjectHandle player, playeCam;
    Objects fpsControllerObjects;
    eng::Handle<game::playerrotate> playerRotator; // horizontal look; normalSens is the touch sensitivity
    eng::Handle<game::camerarotate> camerarotate;  // vertical look; normalSens is shown in sensText
    eng::Handle<game::raycastfire> raycastfire, Survivalraycastfire;

    // ---- interface
    eng::Handle<eng::Text> enemiesCounter, levelsCounters, timerText;
    eng::ObjectHandle timeRunningOut;  // sound, image with animation, child text: last 20 s
    eng::ObjectHandle timeRunningOut2; // last 10 s
    eng::ObjectHandle explosionObj, fadeInImage, headshot, soloSticker;
    eng::Handle<eng::Text> stickerText;
    eng::ObjectHandle killedSticker, parentPopupTransform, weaponPickHolder, weaponPickUp, bombPopup;
    eng::Handle<eng::Text> sensText;
    eng::Handle<eng::Slider> musicSlider, sfxSlider;
    eng::Handle<eng::AudioSource> bgSource, sfxSource;
    eng::ObjectHandle miniMap, instructuons, DOTimerOffObject;

    // ---- bomb diffusal
    Objects bombs;
    eng::ObjectHandle bombDiffusalCounter, bombDiffusalTime, bombPlantModel, fillignBar, bombDiffusedNotif,
        bombDiffuseSound;
    ClipList clips;
    eng::ObjectHandle fadeOutImg;

    // ---- capture the flag
    Objects itemToDiable, ItemToEnable;
    std::vector<int> totalPlayers, totalEnemies; // by level: team sizes
    Objects playerImgsParent, enemyImgsParent;
    std::vector<eng::Handle<eng::Image>> playerImages, enemyImages;
    Objects playerCross, enemyCross;
    Sprites playerSprite, enemySprite, mainPlayerSprites;
    Objects flags, flagDone;
    eng::ObjectHandle flagIsCaptured;
    Objects particles;
    eng::ObjectHandle cutScene;
    Objects cutScenes;
    eng::ObjectHandle playerFlag;
    Objects secondCompanionFlags, secondEnemyFlags, secondCompanionFlags2, secondEnemyFlags2;

    // ---- TDM and survival
    eng::ObjectHandle killStreak, reviving;
    eng::Handle<KillGuiHandler> killGuiHandler;
    eng::ObjectHandle holderPoint, SurvivalkillStreak, Survivalreviving;
    eng::Handle<KillGuiHandler> SurvivalkillGuiHandler;
    eng::ObjectHandle SurvivalholderPoint, JustForSurvivalModeGameComplete, SurvivalmodeCompanions,
        SurvivalmodeKillsShow;
    eng::Handle<eng::Text> SurvivalmodeKillsShowText, KillStreakBatchText;
    eng::ObjectHandle KillStreakBatch;
    Objects SurvivalmodeCompanionsAlive;
    eng::ObjectHandle PickAble, SurvivalModeStartSound, SurvivalVoiceOverText;
    eng::TemplateRef HelicopterTemplate;
    eng::ObjectHandle CurrentHelicop;

    // ---- HUD ammunition and decoration
    eng::Handle<eng::Text> ammo;
    eng::Handle<eng::Image> ammoImg;
    Objects gameFlags, allParticle;
    eng::ObjectHandle mineDamageImg, playerHealthImg, currentLevel;
    float bombPopupTime = 30.f;
    float duration = 1.5f;
    float blastDelay = 3.f;

    void Awake() override;
    void OnEnable() override;

    // ---- operations
    void SetEnemyCounter();
    // Advances the bomb level timer by this frame's game time; called once a frame in mode 2.
    void UpdateTimer();
    void TriggerHeadshot();
    void StickerAnims();
    const eng::TemplateRef& GetEnemyWithID(int enemiyID) const;
    int RollDamage();
    // id 0: a plain hit number, id 1: a critical one; other ids show nothing.
    void TriggerFloatingDamage(eng::SceneObject* gamObj, int id);
    void EnablingWeaponPickUp(glm::vec3 pos);
    void ShowGunPickUp();
    void ToSetFpsController(bool toSet);
    void SwitchToFPSController();
    void ResetPlayerFPSPosition(eng::ObjectHandle playerPos);
    void ResetPlayerModelPosition(eng::Transform& _object, const eng::Transform& toSetPos);
    void ToSetTouchSensitivity(float amount);
    void IncreaseNormalSens();
    void DecreaseNormalSens();
    // Slider bindings: the slider passes its new value.
    void SetMusic(float value);
    void SetSound(float value);
    void TriggerAds(int sceneID);
    void BombPopUP();
    void OnInstructuonOK();
    void SpawnHelicopter();
    void TurnSoundOn();
    eng::Sequence processingsoundon();
    eng::Sequence Survivallevelfinish();
    void EnablingEnemies();
    void EnemyEnableWithDelay();
    void DurationDelay();
    void OnOffAllAFlags();
    void OnAllAFlags();
    void OnOffParticles();
    void OnParticles();
    void ResumeCameraPath() {}
    void StopCameraPath() {}

    // The label of the "Started" event of the current set-up ("Solo Mode", ...); empty when
    // the mode sends none.
    const std::string& startedLabel() const { return label_; }

    // clang-format off
    ENG_COMPONENT(GameManagerScript, eng::Component,
        ENG_FIELDS(totalKilledEnemies, totalHeadshot, totalInLevelEnemy, totalBombDiffused, totalBombInLevel, bombId,
                   teamAScore, teamBScore, totalTDMKills, totalSurvivalKills, CurrentKills, alivecompanionCount,
                   PreviousKillCount, headShot, times, startTime, timesUp, mmStatsHolder),
        ENG_FIELDS(levelPlacementHolder, bombDiffusal, totalTime, captureTheFlag, TDMEnvDataHolde, TDMManager,
                   SurvivalEnvDataHolde, SurvivalManager, FFAEnvDataHolde, Enemies, player, playeCam,
                   fpsControllerObjects, playerRotator, camerarotate, raycastfire, Survivalraycastfire),
        ENG_FIELDS(enemiesCounter, levelsCounters, timerText, timeRunningOut, timeRunningOut2, explosionObj,
                   fadeInImage, headshot, soloSticker, stickerText, killedSticker, parentPopupTransform,
                   weaponPickHolder, weaponPickUp, bombPopup, sensText, musicSlider, sfxSlider, bgSource, sfxSource,
                   miniMap, instructuons, DOTimerOffObject),
        ENG_FIELDS(bombs, bombDiffusalCounter, bombDiffusalTime, bombPlantModel, fillignBar, bombDiffusedNotif,
                   bombDiffuseSound, clips, fadeOutImg),
        ENG_FIELDS(itemToDiable, ItemToEnable, totalPlayers, totalEnemies, playerImgsParent, enemyImgsParent,
                   playerImages, enemyImages, playerCross, enemyCross, playerSprite, enemySprite, mainPlayerSprites,
                   flags, flagDone, flagIsCaptured, particles, cutScene, cutScenes, playerFlag,
                   secondCompanionFlags, secondEnemyFlags, secondCompanionFlags2, secondEnemyFlags2),
        ENG_FIELDS(killStreak, reviving, killGuiHandler, holderPoint, SurvivalkillStreak, Survivalreviving,
                   SurvivalkillGuiHandler, SurvivalholderPoint, JustForSurvivalModeGameComplete,
                   SurvivalmodeCompanions, SurvivalmodeKillsShow, SurvivalmodeKillsShowText, KillStreakBatchText,
                   KillStreakBatch, SurvivalmodeCompanionsAlive, PickAble, SurvivalModeStartSound,
                   SurvivalVoiceOverText, HelicopterTemplate, CurrentHelicop),
        ENG_FIELDS(ammo, ammoImg, gameFlags, allParticle, mineDamageImg, playerHealthImg, currentLevel, bombPopupTime,
                   duration, blastDelay),
        ENG_OPS(SetEnemyCounter, UpdateTimer, TriggerHeadshot, StickerAnims, RollDamage, EnablingWeaponPickUp,
                ShowGunPickUp, ToSetFpsController, SwitchToFPSController, ResetPlayerFPSPosition,
                ToSetTouchSensitivity, IncreaseNormalSens, DecreaseNormalSens, SetMusic, SetSound, TriggerAds,
                BombPopUP, OnInstructuonOK, SpawnHelicopter, TurnSoundOn, processingsoundon, Survivallevelfinish,
                EnablingEnemies, EnemyEnableWithDelay, DurationDelay, OnOffAllAFlags, OnAllAFlags, OnOffParticles,
                OnParticles, ResumeCameraPath, StopCameraPath))
    // clang-format on

private:
    void setUpMode();
    void setUpSolo(int env, int level);
    void setUpTdm(int env, int level);
    void setUpSurvival();
    void setUpBombDiffusal(int env, int level);
    void setUpCaptureTheFlag(int env, int level);
    void applyVolumes();
    void changeNormalSens(float by);
    void timeIsUp();
    void showWarning();
    void tickLastSeconds();
    void setTimerText();
    eng::Component* levelPlacementManager() const;
    eng::SceneObject* ctfLevel(int env, int level) const;
    // The element, or null with the problem logged once per field.
    eng::SceneObject* element(const Objects& list, int index, const char* field) const;
    template <class T>
    bool inRange(const std::vector<T>& list, int index, const char* field) const;
    void reportRange(const char* field, int index, size_t size) const;

    eng::Handle<SoundHandlerScript> shs;
    bool isfive = false, isFour = false, isThree = false, isTwo = false, isOne = false;
    glm::vec3 tempPos{0.f};
    int id = 0;
    std::string label_;
    mutable std::vector<const char*> reported_;
};

} // namespace game
