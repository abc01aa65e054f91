/*
 * Sets speed and music, then branches on the selected mode to raise gamePlay, place the bomb model
 * or do neither. Without a stats holder, mode and environment both fall back to 0. For a bomb
 * level, bombSpots() gives the environment's list and placeBombModel() moves the model to a random
 * entry before activating it.
 */
#include "game/mission/scripting/game_starter.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/mission/scripting/script_util.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void GameStarter::Start() {
    // The scene must not begin at a speed set earlier, such as 0 from a pause.
    eng::clock().setTimeScale(1.f);
    if (SoundHandlerScript* sound = SoundHandlerScript::Insatnce.get()) sound->TriggerGameplay(0);

    const MMStatsHolder* stats = MMStatsHolder::Instance.get();
    const int mode = stats ? stats->selectedMode : 0;
    if (mode == kModeTdm && stats && stats->selectedTDMLevel == 0) return;
    if (mode != kModeBombDiffusal) {
        scripting::setActive(gamePlay, true);
        return;
    }
    placeBombModel(stats ? stats->selectedEnvID : 0);
}

const GameStarter::Objects* GameStarter::bombSpots(int env) const {
    switch (env) {
    case 0:
        return &bombModelTransform1;
    case 1:
        return &bombModelTransform2;
    case 2:
        return &bombModelTransform3;
    case 3:
        return &bombModelTransform4;
    case 4:
        return &bombModelTransform5;
    default:
        return nullptr;
    }
}

void GameStarter::placeBombModel(int env) {
    eng::SceneObject* model = bombModel.get();
    if (!model) return;
    // An environment without candidates (5 and 6, or a list left empty) keeps the model's spot.
    const Objects* spots = bombSpots(env);
    if (spots && !spots->empty()) {
        // The index relies on range() leaving out its upper bound: with four spots, pick is 0 to
        // 3.
        const int pick = eng::random().range(0, static_cast<int>(spots->size()));
        if (const eng::SceneObject* spot = (*spots)[static_cast<size_t>(pick)].get())
            model->transform().setPosition(spot->transform().position());
    }
    // A chosen spot that resolves to null also leaves the position alone, and the model still
    // comes up.
    model->setActive(true);
}

} // namespace game
