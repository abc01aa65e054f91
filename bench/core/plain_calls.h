#pragma once
// The plain side of the comparisons: virtual calls made from a file that does not see the
// classes behind them. Seen from the same file, the compiler can prove which override runs
// and call or inline it directly, which the engine's dispatch (in world.cpp, blind to the game's
// types) never gets; the baseline would then measure less than a virtual call.

#include "engine/core/reflect.h"

#include <vector>

namespace benchcore {

class PlainBase {
public:
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
// PlainSpinner objects placed by the given allocation function (see bench_core.cpp).
std::vector<PlainBase*> makePlainSpinners(size_t count, void* (*allocate)(size_t));
void updateAll(const std::vector<PlainBase*>& items);
void destroyAll(std::vector<PlainBase*>& items);

// The parts of an object hit by a message; onHit is the direct route to the same work.
class HitBase : public eng::Component {
public:
    virtual void onHit(float amount) = 0;
    float health = 100.f;
    ENG_ABSTRACT_COMPONENT(HitBase, eng::Component)
};
void hitAll(const std::vector<HitBase*>& parts, float amount);

} // namespace benchcore
