/*
 * Clears the play interface when the component wakes, then leaves the rest to outside calls: one
 * raises the failed screen, the other hides more of the interface. Both go through the UI manager
 * handle filled in Awake and do nothing if it is empty.
 */
#include "game/mission/player_dying_handler_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void PlayerDyingHandlerScript::Awake() {
    UIM = eng::Handle<UIManagerScript>(eng::World::require().findFirst<UIManagerScript>());
    if (SoundHandlerScript* s = SoundHandlerScript::Insatnce.get()) s->TriggerPlayerDeadSFX();
    if (UIManagerScript* ui = UIM.get()) ui->DisableSoloModeOtherUI();
    // Everything below belongs to the game manager, so a scene without one is finished here with
    // the interface already hidden.
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) return;
    if (eng::SceneObject* o = gm->bombDiffusalCounter.get()) o->setActive(false);
    if (eng::SceneObject* o = gm->bombDiffusalTime.get()) o->setActive(false);
    gm->startTime = false;
    // The warning object stays active; its sound, its image and the text on its first child are
    // turned off one by one, each skipped when absent.
    if (eng::SceneObject* warning = gm->timeRunningOut.get()) {
        if (auto* sound = warning->getComponent<eng::AudioSource>()) sound->Stop();
        if (auto* image = warning->getComponent<eng::Image>()) image->setEnabled(false);
        if (eng::Transform* first = warning->transform().child(0))
            if (auto* text = first->object().getComponent<eng::Text>()) text->setEnabled(false);
    }
}

void PlayerDyingHandlerScript::TriggerMissionFailedScreen() {
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    // Without a stats holder the mode counts as Solo, so the failed screen still comes up.
    const int mode = msh ? msh->selectedMode : kModeSolo;
    if (mode != kModeSolo && mode != kModeBombDiffusal && mode != kModeCaptureTheFlag) return;
    if (UIManagerScript* ui = UIM.get()) ui->TriggerScreen(kScreenFailed, 0.f);
}

void PlayerDyingHandlerScript::HideOtherUI() {
    if (UIManagerScript* ui = UIM.get()) ui->ToSetOtherUI(false);
}

} // namespace game
