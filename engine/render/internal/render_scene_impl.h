#pragma once
// Private to engine/render: what a RenderScene holds, read by the Renderer.

#include <memory>

#include "engine/render/internal/slot_map.h"
#include "engine/render/render_scene.h"

namespace eng::gfx {

// Whatever the renderer keeps per scene on the GPU (static batches). Released with the scene.
struct SceneGpuCache {
    virtual ~SceneGpuCache() = default;
};

struct ParticleSystemEntry {
    ParticleEmitter emitter;
    uint32_t layer = 0;
};

struct RenderScene::Impl {
    SlotMap<MeshInstance, InstanceHandle> instances;
    SlotMap<Camera, CameraHandle> cameras;
    SlotMap<Light, LightHandle> lights;
    SlotMap<Line, LineHandle> lines;
    SlotMap<Sprite, SpriteHandle> sprites;
    SlotMap<ParticleSystemEntry, ParticleSystemHandle> particles;
    Environment environment;
    uint64_t staticRevision = 1;
    std::unique_ptr<SceneGpuCache> gpuCache;
};

} // namespace eng::gfx
