/*
 * Enabling throws one burst at the object's position, unless count is zero or less.
 */
#include "kits/effects/piece_burst.h"

#include "kits/effects/mesh_shatter.h"

#include "engine/core/world.h"

namespace kit {

void PieceBurst::OnEnable() {
    if (count <= 0) return;
    MeshShatter::of(eng::World::require()).burst(transform().position(), color, count, size, shape, speed);
}

} // namespace kit
