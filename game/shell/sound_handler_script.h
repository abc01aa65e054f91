/*
 * Declares the audio manager as one scene component: clip fields, public cues, and private helpers
 * that do the playing. A caller fetches the instance through Insatnce, checks it for null and
 * calls a cue; a cue can also be started by its name as text, as SceneMusic does. Cues that take
 * an int use it as a position in a clip list, while list cues without one draw at random. A new
 * cue needs its clip field and method, plus entries in the registration lists below if scenes are
 * to set or name them.
 */
#pragma once
// The game's single audio manager. It survives scene loads and owns two sources: bgSource for
// music and result jingles, otherSource for one-shot effects and voice lines. Every other part
// of the game plays sounds by calling one of its named cues; the clips are scene data.
// A cue whose clip or list element is missing plays nothing.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"

#include <vector>

namespace game {

using Clip = eng::AssetRef<eng::AudioClip>;
using ClipList = std::vector<Clip>;

// The cues share two sources, so a new background track replaces the last one, and
// TriggerWinLoss() stopping otherSource cuts effects and voice lines alike.
class SoundHandlerScript : public eng::Component {
public:
    // Empty until the first Awake(), so callers test get() before use.
    static inline eng::Handle<SoundHandlerScript> Insatnce;

    // Either may be unset; cues that play through it are then silent.
    eng::Handle<eng::AudioSource> bgSource, otherSource;
    // Menu.
    Clip mmBG, btnStoreSFX, btnLevelClickSFX, btnEnvClickSFX;
    // Indexed by TriggerWeaponType(), so the order of the clips matters.
    ClipList weaponType;
    Clip LWSBG;
    // One list per weapon class, each indexed from 0 by its own cue.
    ClipList pistolReadySFX, RifleReadySFX, SMGReadySFX, ShotgunReadySFX, SniperReadySFX, RPGReadySFX;
    Clip weaponSwitchSFX;
    // Level music and results.
    ClipList gameplayBG, missionCompleteFailedClips;
    // Effects.
    Clip desDialogueSFX, btnOkAppear, btnPause, ironSightSFX, showInventorySFX, headshotSFX;
    ClipList dieSFX;
    Clip playerDeadSound, btnForwardSFX, btnBackSFX, btnAddCoinSFX, btnNoSFX, btnYesSFX, btnNormalSFX, coinSFX,
        starSFX, typingSFX, timerTik, StampSound;
    // Both are indexed by the caller's id, so reordering changes which sound an id gives;
    // DummyButtonClickSound relies on element 0 of buttonClicks.
    ClipList weaponFireSfx, buttonClicks;
    // Voice lines.
    Clip playerFlagCapturedVO, companinFlagCapturedVO, enemyFlagCapturedVO;
    // Lines are drawn at random, so order is free, except in takingLosingLead, which is indexed by
    // id.
    ClipList hitCompanionMembersVO, hitEnemyMembersVO, matchWinVO, matchLossVO, takingLeadVO, losingLeadVO,
        companionDeathVO, reloadingVO, atStartVO, TDMClips, CompanionRandomVO, takingLosingLead, friendHitVO,
        lowHealth, outOfAmmo, atSoloStart, atSoloEnemyKill, atSoloExplosion, atSoloGrenadeThrow, mineVO,
        playerDamageVO, gameOverVO;
    // Others.
    Clip coinExplosion;
    // Scene objects rather than clips, so the one-shot helpers cannot play them.
    std::vector<eng::ObjectHandle> tdmAmbianceSound, ambianceSound1Solo;
    Clip tdmSlam;
    // One is drawn at random, at scale 0.4, by TriggerWindowApperSFX().
    ClipList apperingSFX;
    Clip AutoFireBtn, pickupAudio;

    void Awake() override;

    void TriggerMMSelectionBG();
    void TriggerLWSelection();
    // An id outside gameplayBG leaves the current track playing.
    void TriggerGameplay(int soundID);
    // The id is a position in missionCompleteFailedClips, so the order of that list decides which
    // result is heard.
    void TriggerWinLoss(int soundID);
    void TriggerStoreSFX();
    void TriggerLevelClickSFX();
    void TriggerEnvSFX();
    void TriggerPistolSFX(int weaponID);
    void TriggerRifleSFX(int weaponID);
    void TriggerSMGSFX(int weaponID);
    void TriggerShotgunSFX(int weaponID);
    void TriggerSniperSFX(int weaponID);
    void TriggerRPGSFX(int weaponID);
    void TriggerWeaponType(int weaponID);
    // Uses the single weaponFireSfx list, not the per-class ready lists, so ids of the cues above
    // do not carry over.
    void TriggerWeaponSelectionWeaponSFX(int id);
    void TriggerWeaponSwitchSFX();
    void BtnClickSFX(int id);
    void TriggerBackSFX();
    void TriggerForwardSFX();
    void TriggerCoinAdOnSFX();
    void TriggerBtnYesSFX();
    void TriggerBtnNoSFX();
    void TriggerBtnNormalSFX();
    void TriggerBtnPauseSfx();
    void TriggerBtnAppearSFX();
    void TriggerWindowApperSFX();
    void TriggerIronSightSFX();
    void TriggerShowInventorySFX();
    // Plays coinSFX at a random scale from 0.3 to 1; the spin wheel and the coin count use it as
    // their tick.
    void CoinsAdOnSFX();
    void TriggerStarSFX();
    void TriggerTypingSFX();
    void TriggerTimerSFX();
    void TriggerStampSFX();
    void TriggerDesDialogueSFX();
    void TriggerOutOfAmmoSFX();
    void TriggerReloadingVO();
    void TriggerHeadShotSFX();
    void TriggerDieSFX();
    // Also disables bgSource, so music stays off until the source is enabled again, as
    // TriggerWinLoss() does.
    void TriggerPlayerDeadSFX();
    void TriggerGettingHit();
    void TriggerGivingHit();
    void TriggerLowHealthVO();
    void AtPlayerDamage();
    // Calls made while an earlier line is still running are dropped, not queued.
    void TriggerOnFriendHitVO();
    // Timer callback of TriggerOnFriendHitVO(); calling it early would let two lines overlap.
    void FriendHitPlayed();
    void TriggerMatchWinVO();
    void TriggerMatchLossVO();
    void TriggerTakingLeadVO();
    void TriggerLosingLeadVO();
    void TriggerTakingLosingLeadVO(int id);
    void TriggerFlagCapturedVO();
    void TriggerCompanionFlagCapturedVO();
    void TriggerEnemyFlagCapturedVO();
    void TriggerCompanionDathVO();
    void TriggerWinSlam();
    void TriggerAtStartVO();
    void AtSoloAtStart();
    void AtSoloEnemyKill();
    void AtTDMKillVO();
    void AtCompanionRandomVO();
    void AtSoloExplosion();
    void AtSoloGrenadeThrow();
    void AtMineExplode();
    void AtGameOverVO();
    // Plays a clip the caller supplies, unscaled. Unlike the other cues it is not among the
    // registered operations.
    void PlaySFX(const Clip& clip);

    // Follows the timer, not the source: if TriggerWinLoss() cuts the line short, this stays true
    // until the clip's length has passed.
    bool isFriendHitPlaying() const { return isfriendhit; }

    // Names matter outside the code as well: SceneMusic holds a cue name as text, so renaming a
    // cue means updating the scenes that name it.
    ENG_COMPONENT(SoundHandlerScript, eng::Component,
                  ENG_FIELDS(bgSource, otherSource, mmBG, btnStoreSFX, btnLevelClickSFX, btnEnvClickSFX, weaponType,
                             LWSBG, pistolReadySFX, RifleReadySFX, SMGReadySFX, ShotgunReadySFX, SniperReadySFX,
                             RPGReadySFX, weaponSwitchSFX, gameplayBG, missionCompleteFailedClips, desDialogueSFX,
                             btnOkAppear, btnPause, ironSightSFX, showInventorySFX, headshotSFX, dieSFX,
                             playerDeadSound, btnForwardSFX, btnBackSFX, btnAddCoinSFX, btnNoSFX, btnYesSFX,
                             btnNormalSFX, coinSFX, starSFX, typingSFX, timerTik, StampSound, weaponFireSfx,
                             buttonClicks, playerFlagCapturedVO, companinFlagCapturedVO, enemyFlagCapturedVO,
                             hitCompanionMembersVO, hitEnemyMembersVO, matchWinVO, matchLossVO, takingLeadVO,
                             losingLeadVO, companionDeathVO, reloadingVO, atStartVO, TDMClips, CompanionRandomVO,
                             takingLosingLead, friendHitVO, lowHealth, outOfAmmo, atSoloStart, atSoloEnemyKill,
                             atSoloExplosion, atSoloGrenadeThrow, mineVO, playerDamageVO, gameOverVO, coinExplosion,
                             tdmAmbianceSound, ambianceSound1Solo, tdmSlam, apperingSFX, AutoFireBtn, pickupAudio),
                  ENG_OPS(TriggerMMSelectionBG, TriggerLWSelection, TriggerGameplay, TriggerWinLoss, TriggerStoreSFX,
                          TriggerLevelClickSFX, TriggerEnvSFX, TriggerPistolSFX, TriggerRifleSFX, TriggerSMGSFX,
                          TriggerShotgunSFX, TriggerSniperSFX, TriggerRPGSFX, TriggerWeaponType,
                          TriggerWeaponSelectionWeaponSFX, TriggerWeaponSwitchSFX, BtnClickSFX, TriggerBackSFX,
                          TriggerForwardSFX, TriggerCoinAdOnSFX, TriggerBtnYesSFX, TriggerBtnNoSFX,
                          TriggerBtnNormalSFX, TriggerBtnPauseSfx, TriggerBtnAppearSFX, TriggerWindowApperSFX,
                          TriggerIronSightSFX, TriggerShowInventorySFX, CoinsAdOnSFX, TriggerStarSFX, TriggerTypingSFX,
                          TriggerTimerSFX, TriggerStampSFX, TriggerDesDialogueSFX, TriggerOutOfAmmoSFX,
                          TriggerReloadingVO, TriggerHeadShotSFX, TriggerDieSFX, TriggerPlayerDeadSFX,
                          TriggerGettingHit, TriggerGivingHit, TriggerLowHealthVO, AtPlayerDamage,
                          TriggerOnFriendHitVO, FriendHitPlayed, TriggerMatchWinVO, TriggerMatchLossVO,
                          TriggerTakingLeadVO, TriggerLosingLeadVO, TriggerTakingLosingLeadVO, TriggerFlagCapturedVO,
                          TriggerCompanionFlagCapturedVO, TriggerEnemyFlagCapturedVO, TriggerCompanionDathVO,
                          TriggerWinSlam, TriggerAtStartVO, AtSoloAtStart, AtSoloEnemyKill, AtTDMKillVO,
                          AtCompanionRandomVO, AtSoloExplosion, AtSoloGrenadeThrow, AtMineExplode, AtGameOverVO))

private:
    // The default scale of 1 leaves the clip at the source's own loudness.
    void oneShot(const Clip& clip, float volumeScale = 1.f);
    void oneShotAt(const ClipList& list, int index, float volumeScale = 1.f);
    void oneShotRandom(const ClipList& list, float volumeScale = 1.f);
    // The loop argument counts only when setLoop is true.
    void background(const Clip& clip, float volume, bool setLoop, bool loop);

    // Guards the friend-hit line alone; other voice lines may still overlap it.
    bool isfriendhit = false;
};

}  // namespace game
