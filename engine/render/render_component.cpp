/*
 * Ties the life of a component's backend objects to its enabled state and to the system's drawing
 * state. Both OnEnable and the system's own attach can reach a component, so live_ makes a second
 * attach or detach do nothing. Creation records the transform version and layer it used, and sync
 * then forwards only what differs from them.
 */
#include "engine/render/render_component.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void RenderComponent::OnEnable() {
    RenderSystem& system = RenderSystem::of(World::require());
    if (system.drawing()) attachBackend(system);
}

void RenderComponent::OnDisable() {
    if (live_) detachBackend(RenderSystem::of(World::require()));
}

uint32_t RenderComponent::objectLayer() const {
    // Keeps the low five bits, so the result stays in 0..31: layer 33 becomes 1.
    return static_cast<uint32_t>(object().layer()) & 31u;
}

void RenderComponent::attachBackend(RenderSystem& system) {
    if (live_) return;
    const Transform& t = transform();
    seenVersion_ = t.worldVersion();
    seenLayer_ = objectLayer();
    live_ = true;
    createBackend(system, t.localToWorld());
}

void RenderComponent::detachBackend(RenderSystem& system) {
    if (!live_) return;
    live_ = false;
    releaseBackend(system);
}

void RenderComponent::rebuildBackend(RenderSystem& system) {
    if (!live_) return;
    releaseBackend(system);
    // Records what the new objects are built from, so the next sync does not send it again.
    const Transform& t = transform();
    seenVersion_ = t.worldVersion();
    seenLayer_ = objectLayer();
    createBackend(system, t.localToWorld());
}

void RenderComponent::sync(RenderSystem& system) {
    const Transform& t = transform();
    if (const uint32_t v = t.worldVersion(); v != seenVersion_) {
        seenVersion_ = v;
        transformChanged(system, t.localToWorld());
    }
    if (const uint32_t layer = objectLayer(); layer != seenLayer_) {
        seenLayer_ = layer;
        layerChanged(system, layer);
    }
    syncFields(system);
}

} // namespace eng
