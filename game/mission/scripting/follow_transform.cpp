#include "game/mission/scripting/follow_transform.h"

#include "engine/core/scene_object.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void FollowTransform::Update() {
    const eng::SceneObject* target = targetTransform.get();
    if (!target) return;
    const eng::Transform& t = target->transform();
    transform().setPosition(t.position());
    // +Z is forward and +Y up: a left-handed look.
    if (faceForward) transform().setRotation(glm::quatLookAtLH(t.forward(), glm::vec3(0.f, 1.f, 0.f)));
}

} // namespace game
