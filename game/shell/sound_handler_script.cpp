/*
 * Turns named cues into playback on two audio sources. A cue picks a clip and a volume and hands
 * them to a helper: background() replaces what bgSource plays, while oneShot() and its indexed and
 * random variants go through otherSource. The helpers check for a missing source or clip, so a
 * plain cue needs no checks of its own. Awake() registers the instance that callers reach through
 * Insatnce and seeds the saved volumes. The player's death switches bgSource off, and the result
 * jingle switches it on again.
 */
#include "game/shell/sound_handler_script.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/store/store_module.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

namespace game {

void SoundHandlerScript::Awake() {
    eng::Device::keepScreenAwake(true);
    eng::World& world = eng::World::require();
    // The first manager is kept across scene loads and published; the object of a later copy is
    // destroyed, so one instance goes on answering the cues.
    if (!Insatnce.get()) {
        world.keepAcrossLoads(&object());
        Insatnce = eng::Handle<SoundHandlerScript>(this);
    } else if (Insatnce.get() != this) {
        world.destroy(&object());
    }
    eng::SettingsStore& store = eng::prefs();
    // SetupSettings marks that these defaults were written; without it, each start would put the
    // player's own volumes back to 0.2 and 0.6.
    if (store.getInt(keys::kSetupSettings) == 0) {
        store.setFloat(keys::kMusic, 0.2f);
        store.setFloat(keys::kSound, 0.6f);
        store.setInt(keys::kSoundOn, 1);
        store.setInt(keys::kMusicOn, 1);
        store.setInt(keys::kSetupSettings, 1);
    }
}

// ---------------------------------------------------------------- play modes

void SoundHandlerScript::oneShot(const Clip& clip, float volumeScale) {
    eng::AudioSource* src = otherSource.get();
    if (!src || !clip) return;
    src->PlayOneShot(clip, volumeScale);
}

// Callers can pass ids straight through, as the range is checked before the list is indexed: with
// four clips, 0 to 3 play and -1 or 4 is silent.
void SoundHandlerScript::oneShotAt(const ClipList& list, int index, float volumeScale) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    oneShot(list[static_cast<size_t>(index)], volumeScale);
}

// Three clips give index 0, 1 or 2. An empty list returns before a random number is drawn.
void SoundHandlerScript::oneShotRandom(const ClipList& list, float volumeScale) {
    if (list.empty()) return;
    oneShotAt(list, eng::random().range(0, static_cast<int>(list.size())), volumeScale);
}

// Volume is set on the source itself, so it outlasts the clip, unlike the scale of a one-shot.
// With setLoop false the loop argument is ignored and the source keeps the flag the previous cue
// left.
void SoundHandlerScript::background(const Clip& clip, float volume, bool setLoop, bool loop) {
    eng::AudioSource* src = bgSource.get();
    if (!src || !clip) return;
    src->setClip(clip);
    src->setVolume(volume);
    if (setLoop) src->setLoop(loop);
    src->Play();
}

// ---------------------------------------------------------------- music

void SoundHandlerScript::TriggerMMSelectionBG() { background(mmBG, 0.2f, true, true); }
// Does not touch the loop flag: straight after TriggerMMSelectionBG(), which sets it, this clip
// loops too.
void SoundHandlerScript::TriggerLWSelection() { background(LWSBG, 1.f, false, false); }

void SoundHandlerScript::TriggerGameplay(int soundID) {
    if (soundID < 0 || soundID >= static_cast<int>(gameplayBG.size())) return;
    background(gameplayBG[static_cast<size_t>(soundID)], 0.2f, true, true);
}

void SoundHandlerScript::TriggerWinLoss(int soundID) {
    eng::AudioSource* bg = bgSource.get();
    // All checks come before any change, so a bad id leaves the current music and voice lines
    // running.
    if (soundID < 0 || soundID >= static_cast<int>(missionCompleteFailedClips.size()) || !bg) return;
    // TriggerPlayerDeadSFX() may have disabled this source, and the jingle has to be heard after a
    // death as well.
    bg->setEnabled(true);
    bg->setVolume(1.f);
    bg->Stop();
    // Cuts effects and voice lines still running, so they do not sound over the jingle.
    if (eng::AudioSource* other = otherSource.get()) other->Stop();
    // Looping is cleared explicitly because level music sets it on this same source.
    background(missionCompleteFailedClips[static_cast<size_t>(soundID)], 1.f, true, false);
}

// ---------------------------------------------------------------- menu and buttons

void SoundHandlerScript::TriggerStoreSFX() { oneShot(btnStoreSFX); }
void SoundHandlerScript::TriggerLevelClickSFX() { oneShot(btnLevelClickSFX); }
void SoundHandlerScript::TriggerEnvSFX() { oneShot(btnEnvClickSFX); }
// The id is a position in the list of that weapon class, so each class counts from 0.
void SoundHandlerScript::TriggerPistolSFX(int id) { oneShotAt(pistolReadySFX, id); }
void SoundHandlerScript::TriggerRifleSFX(int id) { oneShotAt(RifleReadySFX, id); }
void SoundHandlerScript::TriggerSMGSFX(int id) { oneShotAt(SMGReadySFX, id); }
void SoundHandlerScript::TriggerShotgunSFX(int id) { oneShotAt(ShotgunReadySFX, id); }
void SoundHandlerScript::TriggerSniperSFX(int id) { oneShotAt(SniperReadySFX, id); }
void SoundHandlerScript::TriggerRPGSFX(int id) { oneShotAt(RPGReadySFX, id); }
void SoundHandlerScript::TriggerWeaponType(int id) { oneShotAt(weaponType, id); }
void SoundHandlerScript::TriggerWeaponSelectionWeaponSFX(int id) { oneShotAt(weaponFireSfx, id); }
void SoundHandlerScript::TriggerWeaponSwitchSFX() { oneShot(weaponSwitchSFX); }
void SoundHandlerScript::BtnClickSFX(int id) { oneShotAt(buttonClicks, id); }
void SoundHandlerScript::TriggerBackSFX() { oneShot(btnBackSFX); }
void SoundHandlerScript::TriggerForwardSFX() { oneShot(btnForwardSFX); }
// Not to be confused with CoinsAdOnSFX(): this one plays btnAddCoinSFX at a fixed volume, that one
// coinSFX at a varying one.
void SoundHandlerScript::TriggerCoinAdOnSFX() { oneShot(btnAddCoinSFX); }
void SoundHandlerScript::TriggerBtnYesSFX() { oneShot(btnYesSFX); }
void SoundHandlerScript::TriggerBtnNoSFX() { oneShot(btnNoSFX); }
void SoundHandlerScript::TriggerBtnNormalSFX() { oneShot(btnNormalSFX); }
void SoundHandlerScript::TriggerBtnPauseSfx() { oneShot(btnPause); }
void SoundHandlerScript::TriggerBtnAppearSFX() { oneShot(btnOkAppear); }
void SoundHandlerScript::TriggerWindowApperSFX() { oneShotRandom(apperingSFX, 0.4f); }
void SoundHandlerScript::TriggerIronSightSFX() { oneShot(ironSightSFX); }
void SoundHandlerScript::TriggerShowInventorySFX() { oneShot(showInventorySFX); }
// The random scale keeps quick repeats from sounding identical; countCoinsSequence() calls this
// every 0.05 s.
void SoundHandlerScript::CoinsAdOnSFX() { oneShot(coinSFX, eng::random().range(0.3f, 1.f)); }
void SoundHandlerScript::TriggerStarSFX() { oneShot(starSFX, eng::random().range(0.5f, 1.f)); }
void SoundHandlerScript::TriggerTypingSFX() { oneShot(typingSFX, eng::random().range(0.1f, 0.5f)); }
void SoundHandlerScript::TriggerTimerSFX() { oneShot(timerTik); }
void SoundHandlerScript::TriggerStampSFX() { oneShot(StampSound); }
void SoundHandlerScript::TriggerDesDialogueSFX() { oneShot(desDialogueSFX); }
void SoundHandlerScript::PlaySFX(const Clip& clip) { oneShot(clip); }

// ---------------------------------------------------------------- combat

void SoundHandlerScript::TriggerOutOfAmmoSFX() { oneShotRandom(outOfAmmo, 1.f); }
void SoundHandlerScript::TriggerReloadingVO() { oneShotRandom(reloadingVO, 1.f); }
void SoundHandlerScript::TriggerHeadShotSFX() { oneShot(headshotSFX, 0.4f); }
void SoundHandlerScript::TriggerDieSFX() { oneShotRandom(dieSFX, 1.f); }

void SoundHandlerScript::TriggerPlayerDeadSFX() {
    // Music goes off before the mode is looked at, so it falls silent in survival too.
    if (eng::AudioSource* bg = bgSource.get()) bg->setEnabled(false);
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    // Survival skips only the death sound; without a stats holder the mode is unknown and the
    // sound plays.
    if (msh && msh->selectedMode == kModeSurvival) return;
    oneShot(playerDeadSound);
}

void SoundHandlerScript::TriggerGettingHit() { oneShotRandom(hitCompanionMembersVO, 0.85f); }
void SoundHandlerScript::TriggerGivingHit() { oneShotRandom(hitEnemyMembersVO, 0.3f); }
void SoundHandlerScript::TriggerLowHealthVO() { oneShotRandom(lowHealth, 1.f); }
void SoundHandlerScript::AtPlayerDamage() { oneShotRandom(playerDamageVO, 1.f); }

void SoundHandlerScript::TriggerOnFriendHitVO() {
    if (friendHitVO.empty()) return;
    // The line is drawn first, so the random sequence is the same whether or not it plays.
    const int index = eng::random().range(0, static_cast<int>(friendHitVO.size()));
    // A line is still running, so this hit stays silent instead of talking over it.
    if (isfriendhit) return;
    const Clip& clip = friendHitVO[static_cast<size_t>(index)];
    // Must come before the flag is set: an empty element has no length to time the reset with, and
    // the flag would block later lines.
    if (!clip) return;
    isfriendhit = true;
    oneShot(clip, 1.f);
    // Clears the flag when the clip has run out: a 2.5 s line blocks others for 2.5 s. The method
    // is named as text, so a rename has to change this string too.
    invoke("FriendHitPlayed", clip->length());
}

void SoundHandlerScript::FriendHitPlayed() { isfriendhit = false; }

// ---------------------------------------------------------------- match voice lines

void SoundHandlerScript::TriggerMatchWinVO() { oneShotRandom(matchWinVO, 0.3f); }
void SoundHandlerScript::TriggerMatchLossVO() { oneShotRandom(matchLossVO, 0.3f); }
void SoundHandlerScript::TriggerTakingLeadVO() { oneShotRandom(takingLeadVO, 0.9f); }
void SoundHandlerScript::TriggerLosingLeadVO() { oneShotRandom(losingLeadVO, 0.9f); }
// Picks by id, where the two lead cues above draw at random.
void SoundHandlerScript::TriggerTakingLosingLeadVO(int id) { oneShotAt(takingLosingLead, id, 0.9f); }
void SoundHandlerScript::TriggerFlagCapturedVO() { oneShot(playerFlagCapturedVO, 0.3f); }
void SoundHandlerScript::TriggerCompanionFlagCapturedVO() { oneShot(companinFlagCapturedVO, 0.3f); }
void SoundHandlerScript::TriggerEnemyFlagCapturedVO() { oneShot(enemyFlagCapturedVO, 0.3f); }
void SoundHandlerScript::TriggerCompanionDathVO() { oneShotRandom(companionDeathVO, 0.7f); }
void SoundHandlerScript::TriggerWinSlam() { oneShot(tdmSlam, 1.f); }
void SoundHandlerScript::TriggerAtStartVO() { oneShotRandom(atStartVO, 1.f); }
// From here on each cue draws from a list of its own, so emptying one list in the scene silences
// just that event.
void SoundHandlerScript::AtSoloAtStart() { oneShotRandom(atSoloStart, 1.f); }
void SoundHandlerScript::AtSoloEnemyKill() { oneShotRandom(atSoloEnemyKill, 1.f); }
void SoundHandlerScript::AtTDMKillVO() { oneShotRandom(TDMClips, 1.f); }
void SoundHandlerScript::AtCompanionRandomVO() { oneShotRandom(CompanionRandomVO, 0.6f); }
void SoundHandlerScript::AtSoloExplosion() { oneShotRandom(atSoloExplosion, 1.f); }
void SoundHandlerScript::AtSoloGrenadeThrow() { oneShotRandom(atSoloGrenadeThrow, 1.f); }
void SoundHandlerScript::AtMineExplode() { oneShotRandom(mineVO, 1.f); }
void SoundHandlerScript::AtGameOverVO() { oneShotRandom(gameOverVO, 1.f); }

}  // namespace game
