/*
 * Start leaves one of the two birds active by level: 14 shows the rooster, 15 the duck, and a
 * missing MMStatsHolder counts as level 0.
 */
#include "game/mission/enemy/animals_script.h"

#include "game/shell/mm_stats_holder.h"

namespace game {

namespace {
constexpr int kDuckFromLevel = 15;
}

void AnimalsScript::Start() {
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    const bool early = (msh ? msh->selectedLevelID : 0) < kDuckFromLevel;
    if (eng::SceneObject* r = rooster.get()) r->setActive(early);
    if (eng::SceneObject* d = duck.get()) d->setActive(!early);
}

} // namespace game
