/*
 * Gives Assets one loading function for clips and one for controllers, the second of which also
 * needs a current World to fetch the controller's clips through.
 */
#include "engine/anim/animation_loaders.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"

namespace eng {

void registerAnimationLoaders() {
    if (Assets::hasLoader<AnimationClip>() && Assets::hasLoader<AnimatorController>()) return;
    Assets::registerLoader<AnimationClip>([](const std::filesystem::path& file, std::string& error) {
        return AnimationClip::load(file, error);
    });
    Assets::registerLoader<AnimatorController>(
        [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<AnimatorController> {
            World* world = World::current();
            // The world is looked up on each load, not at registration, so registering needs no
            // world; a load without one fails with a message.
            if (!world) {
                error = file.generic_string() + ": no world to load its clips from";
                return nullptr;
            }
            return AnimatorController::load(file, world->assets(), error);
        });
}

} // namespace eng
