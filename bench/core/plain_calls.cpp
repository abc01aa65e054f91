/*
 * Makes one virtual call per element, in list order; entries must not be null.
 */
#include "plain_calls.h"

namespace benchcore {

void updateAll(const std::vector<PlainBase*>& items) {
    for (PlainBase* p : items)
        p->update();
}

void hitAll(const std::vector<HitBase*>& parts, float amount) {
    for (HitBase* p : parts)
        p->onHit(amount);
}

} // namespace benchcore
