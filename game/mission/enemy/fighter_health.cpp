#include "game/mission/enemy/fighter_health.h"

namespace game {

eng::Signal<>& FighterHealth::EnemyDeath() {
    static eng::Signal<> signal;
    return signal;
}

eng::Signal<>& FighterHealth::CaptureTheFlagDeath() {
    static eng::Signal<> signal;
    return signal;
}

} // namespace game
