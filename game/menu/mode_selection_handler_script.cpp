/*
 * Each time the panel is enabled, four unlock checks run first, then Solo is selected through the
 * same handler the mode buttons use. The checks share one helper that compares stored level
 * progress with a threshold and writes a latch back to the settings store. The selection ends up
 * in MMStatsHolder, while the two scene starters bypass it and load their scene directly with the
 * menu music muted.
 */
#include "game/menu/mode_selection_handler_script.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/menu/menu_scenes.h"
#include "game/menu/menu_services.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include <string>

namespace game {

namespace {
// These strings are the stored keys themselves, so renaming one would orphan unlocks already saved
// under it.
constexpr const char* kForceBombDiffusalUnlock = "ForceBombDiffusalUnlock";
constexpr const char* kForceCaptureTheFlagModeUnlock = "ForceCaptureTheFlagModeUnlock";
constexpr const char* kForceStickManUnlock = "ForceStickManUnlock";
constexpr const char* kForceBattleGroundUnlocked = "ForceBattleGroundUnlocked";
constexpr const char* kFirstAd = "firstad";
// The mode screen's interstitial number.
constexpr int kModeScreenInterstitial = 1;
} // namespace

void ModeSelectionHandlerScript::OnEnable() {
    BombDiffusalModeUnlocked();
    CaptureTheFlagModeUnlocked();
    StickManModeUnlocked();
    BuildYourBattleGroundUnlocked();
    // Solo is preselected every time the panel opens.
    OnModeSelectWithID(kModeSolo);
    progressionStart("On Mode Selection ");
}

// Only ever opens a mode: when the check fails, the button and lock overlay keep the state they
// already have.
void ModeSelectionHandlerScript::unlockWhenReached(int threshold, const char* latchKey,
                                                   const eng::Handle<eng::Button>& button,
                                                   const eng::ObjectHandle& lock) {
    eng::SettingsStore& store = eng::prefs();
    // The comparison is strict: with threshold 5, a stored 5 stays locked and 6 opens. A nonzero
    // latch opens the mode whatever the progress.
    if (!(threshold < store.getInt(envLevelsKey(1)) || store.getInt(latchKey) != 0)) return;
    store.setInt(latchKey, 1);
    if (eng::Button* b = button.get()) b->interactable = true;
    if (eng::SceneObject* o = lock.get()) o->setActive(false);
}

void ModeSelectionHandlerScript::BombDiffusalModeUnlocked() {
    unlockWhenReached(unlockInt, kForceBombDiffusalUnlock, bombMode, locked);
}

void ModeSelectionHandlerScript::CaptureTheFlagModeUnlocked() {
    unlockWhenReached(unlockIntCTF, kForceCaptureTheFlagModeUnlock, captureTheFlag, lockedCTF);
}

void ModeSelectionHandlerScript::StickManModeUnlocked() {
    unlockWhenReached(unlockIntSM, kForceStickManUnlock, stickManMode, lockedSM);
}

void ModeSelectionHandlerScript::BuildYourBattleGroundUnlocked() {
    unlockWhenReached(unlockIntBG, kForceBattleGroundUnlocked, buildYourBattleGroundMode, lockedBG);
}

// Also runs from OnEnable, so opening the panel logs, clicks and may request an interstitial just
// as a button press does.
void ModeSelectionHandlerScript::OnModeSelectWithID(int modeID) {
    progressionStart("Mode :  " + std::to_string(modeID) + "  Selected");
    if (eng::prefs().getInt(kFirstAd) == 1) requestInterstitial(kModeScreenInterstitial);
    if (SoundHandlerScript* shs = audioManager()) shs->BtnClickSFX(0);
    // An id outside the list turns every highlight off, yet is still stored below.
    for (size_t i = 0; i < modeIsSelected.size(); ++i)
        if (eng::SceneObject* o = modeIsSelected[i].get()) o->setActive(static_cast<int>(i) == modeID);
    MMStatsHolder* msh = MMStatsHolder::Instance.get();
    if (!msh) msh = eng::findObjectOfType<MMStatsHolder>();
    if (msh) msh->selectedMode = modeID;
}

// Muting comes before the load, and the source is touched again only if the load is refused.
void ModeSelectionHandlerScript::muteMenuMusicAndLoad(const char* sceneName) {
    // The mode's own scene unmutes the music on its way back to the menu.
    eng::AudioSource* bg = nullptr;
    // Without an audio manager bg stays null and the scene loads with no muting.
    if (SoundHandlerScript* shs = audioManager()) bg = shs->bgSource.get();
    if (bg) bg->setMute(true);
    // A scene that cannot load is reported by the loader; the menu stays, and so does its music.
    if (!eng::World::require().scenes().loadScene(sceneName) && bg) bg->setMute(false);
}

void ModeSelectionHandlerScript::StartStickManMode() {
    muteMenuMusicAndLoad(scenes::kStickManMenu);
}

void ModeSelectionHandlerScript::StartBuildYourBattleGround() {
    muteMenuMusicAndLoad(scenes::kBattlegroundEditor);
}

} // namespace game
