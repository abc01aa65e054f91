/*
 * Reports the splash, then waits in a sequence and opens the menu scene.
 */
#include "game/shell/start_next_scene.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/services/services_module.h"

namespace game {

void StartNextScene::Start() {
    eng::ServicesModule::of(eng::World::require()).analytics().progressionEvent(eng::ProgressionStatus::Start, "Splash");
    startSequence(PlayNextScene());
}

eng::Sequence StartNextScene::PlayNextScene() {
    // Real time, so a changed time scale neither shortens nor stretches the splash.
    co_await eng::WaitForRealSeconds(mPlaySceneInSeconds);
    eng::World::require().scenes().loadScene("MM");
}

}  // namespace game
