#include "game/shell/game_data_spaner_script.h"

#include "engine/core/world.h"
#include "game/shell/mm_stats_holder.h"

namespace game {

void GameDataSpanerScript::OnEnable() {
    eng::World& world = eng::World::require();
    if (eng::SceneObject* e = env.get()) e->setActive(true);
    // The shared gameplay data; its static meshes are batched by the renderer like any other
    // static geometry of the scene.
    if (world.templates().exists(gamePlayData.name())) world.instantiate(gamePlayData);
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    if (!msh || msh->selectedMode != kModeTdm) return;
    if (eng::SceneObject* j = jungle.get()) {
        j->setActive(true);
        if (eng::Transform* first = j->transform().child(0)) first->object().setActive(true);
    }
    if (msh->selectedEnvID == 2)
        for (const auto& h : itemToDisable)
            if (eng::SceneObject* o = h.get()) o->setActive(false);
}

}  // namespace game
