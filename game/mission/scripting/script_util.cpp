/*
 * Helpers that tolerate missing objects: a handle is resolved at the moment of the call, and one
 * that yields nothing is skipped or answered with 0.
 */
#include "game/mission/scripting/script_util.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/shell/mm_stats_holder.h"

namespace game::scripting {

int selectedMode() {
    const MMStatsHolder* stats = MMStatsHolder::Instance.get();
    return stats ? stats->selectedMode : 0;
}

int selectedEnvID() {
    const MMStatsHolder* stats = MMStatsHolder::Instance.get();
    // Without a holder the answer is 0, the same as a real selection of 0, so callers cannot tell
    // the two apart.
    return stats ? stats->selectedEnvID : 0;
}

void setActive(const eng::ObjectHandle& object, bool active) {
    if (eng::SceneObject* o = object.get()) o->setActive(active);
}

void setActive(const std::vector<eng::ObjectHandle>& objects, bool active) {
    for (const eng::ObjectHandle& o : objects)
        setActive(o, active);
}

bool isPlayer(const eng::Collider& other) {
    // The name is built once, on the first call; later calls only compare.
    static const eng::Name player("Player");
    return other.object().compareTag(player);
}

} // namespace game::scripting
