#include "game/shell/loading.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

namespace game {

void Loading::Update() {
    eng::World& world = eng::World::require();
    timer += world.clock().deltaTime();
    if (timer <= 3.f) return;
    // A missing or unknown name is reported by the scene manager; the screen stays.
    if (!world.scenes().loading()) world.scenes().loadScene(eng::prefs().getString(keys::kLevelName));
}

}  // namespace game
