#include "game/player/weapons/tracer_script.h"

#include "engine/core/world.h"
#include "kits/shooter/object_pool.h"

namespace game {

namespace {
const eng::Name& despawnOp() {
    static const eng::Name name("Despawn");
    return name;
}
} // namespace

// Each appearance from the pool counts from its own start; a delayed call, unlike a timed
// sequence, needs no allocation per shot.
void TracerScript::OnEnable() {
    invoke(despawnOp(), despawnTime);
}

void TracerScript::OnDisable() {
    cancelInvoke(despawnOp());
}

void TracerScript::Despawn() {
    kit::ObjectPool::of(eng::World::require()).release(object());
}

} // namespace game
