/*
 * Works out where a target is aimed at, which teams it counts as friends and which target a body
 * part belongs to.
 */
#include "kits/ai/ai_target.h"

#include "engine/core/scene_object.h"

#include <algorithm>

namespace kit {

// The offset goes through the whole transform, so the aim point turns and scales with the body.
glm::vec3 AITarget::aimPoint() const {
    return transform().transformPoint(aimOffset);
}

bool AITarget::isFriendOf(int otherTeam) const {
    return otherTeam == team ||
           std::find(alliedTeams.begin(), alliedTeams.end(), otherTeam) != alliedTeams.end();
}

AITarget* AITarget::of(eng::SceneObject& object) {
    for (eng::SceneObject* o = &object; o; o = o->parent())
        if (auto* t = o->getComponent<AITarget>()) return t;
    return nullptr;
}

} // namespace kit
