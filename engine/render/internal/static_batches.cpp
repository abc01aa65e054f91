// Static batching: every static, opaque mesh instance is transformed into world space once and
// merged with the others of the same material and layer (and grid cell), so a level's scenery
// costs a handful of draw calls instead of one per object.

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/internal/renderer_impl.h"

namespace eng::gfx {

using namespace gl;

StaticBatchCache::~StaticBatchCache() {
    for (StaticBatch& b : batches) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
}

StaticBatchCache& Renderer::Impl::staticBatches(RenderScene::Impl& scene) {
    auto* cache = dynamic_cast<StaticBatchCache*>(scene.gpuCache.get());
    if (cache && cache->owner == this && cache->sceneRevision == scene.staticRevision &&
        cache->resourceRevision == resourceRevision && cache->cellSize == staticCellSize)
        return *cache;

    auto fresh = std::make_unique<StaticBatchCache>();
    cache = fresh.get();
    cache->owner = this;
    cache->sceneRevision = scene.staticRevision;
    cache->resourceRevision = resourceRevision;
    cache->cellSize = staticCellSize;
    cache->bakedGeneration.assign(scene.instances.slotCount(), 0);

    using Key = std::tuple<uint32_t, uint32_t, uint32_t, int, int>; // material, generation, layer, cell x, z
    std::map<Key, MeshData> groups;
    for (uint32_t i = 0; i < scene.instances.slotCount(); ++i) {
        if (!scene.instances.aliveAt(i)) continue;
        const MeshInstance& inst = scene.instances.at(i);
        if (!inst.isStatic || !inst.visible) continue;
        const GpuMesh* mesh = meshes.get(inst.mesh);
        const Material* mat = materials.get(inst.material);
        // Transparent ones stay separate: they must be sorted against everything else.
        if (!mesh || !mat || mat->blend != BlendMode::Opaque || mesh->cpu.indices.empty()) continue;
        int cx = 0, cz = 0;
        if (staticCellSize > 0.0f) {
            const glm::vec3 c = mesh->bounds.transformed(inst.transform).center();
            cx = static_cast<int>(std::floor(c.x / staticCellSize));
            cz = static_cast<int>(std::floor(c.z / staticCellSize));
        }
        groups[Key{inst.material.index, inst.material.generation, inst.layer & 31u, cx, cz}].append(
            mesh->cpu, inst.transform);
        cache->bakedGeneration[i] = scene.instances.handleAt(i).generation;
    }

    for (auto& [key, data] : groups) {
        StaticBatch b;
        b.material = MaterialHandle{std::get<0>(key), std::get<1>(key)};
        b.layer = std::get<2>(key);
        b.indexCount = static_cast<uint32_t>(data.indices.size());
        b.bounds = data.bounds();
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        setMeshVertexLayout(); // attributes 4..7 stay off: the identity matrix comes from constants
        glBindVertexArray(0);
        cache->batches.push_back(b);
    }
    state.vao = ~0u;
    scene.gpuCache = std::move(fresh); // releases the old batches
    return *cache;
}

} // namespace eng::gfx
