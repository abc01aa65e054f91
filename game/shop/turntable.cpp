#include "game/shop/turntable.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void Turntable::Update() {
    transform().rotate(glm::vec3(0.f, degreesPerSecond * eng::clock().deltaTime(), 0.f));
}

} // namespace game
