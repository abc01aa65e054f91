#include "kits/ai/damage_info.h"

#include "engine/core/name.h"
#include "engine/core/scene_object.h"

namespace kit {

namespace {
// One engine thread: the record of the delivery in progress, innermost first.
const DamageInfo* g_current = nullptr;
} // namespace

DamageScope::DamageScope(const DamageInfo& info) : previous_(g_current) {
    g_current = &info;
}

DamageScope::~DamageScope() {
    g_current = previous_;
}

const DamageInfo* currentDamage() {
    return g_current;
}

bool sendDamage(eng::SceneObject& hit, const DamageInfo& info) {
    static const eng::Name kDamage("Damage");
    DamageScope scope(info);
    return hit.sendMessageUpwards(kDamage, info.amount);
}

} // namespace kit
