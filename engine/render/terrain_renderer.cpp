/*
 * Turns a height map or seeded noise into a grid of heights, and the grid into one static mesh
 * instance. The grid is built on first use and shared by heightAt and createBackend, so height
 * queries need no renderer. Two snapshots of the fields, gridFrom_ and meshFrom_, tell when the
 * grid or the mesh is out of date.
 */
#include "engine/render/terrain_renderer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

#include <algorithm>

namespace eng {
namespace {

glm::vec4 rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

TerrainRenderer::Built TerrainRenderer::current() const {
    return {heightMap.get(), seed, resolution, size, lowColor, midColor, highColor, steepColor, flatShaded};
}

const gfx::HeightMap& TerrainRenderer::grid() {
    const Built now = current();
    // Only these three fields shape the samples; size and colours are applied later through
    // options(), so changing them keeps the grid.
    if (gridBuilt_ && now.heightMap == gridFrom_.heightMap && now.seed == gridFrom_.seed &&
        now.resolution == gridFrom_.resolution)
        return grid_;
    gridBuilt_ = true;
    // Recorded before loading, so a PNG that fails is not loaded and logged again on every call;
    // the noise grid made below is reused.
    gridFrom_ = now;
    if (const Sprite* s = heightMap.get()) {
        std::string error;
        const gfx::Image image = gfx::Image::loadPng(s->path, &error);
        if (!image.empty()) {
            grid_ = gfx::HeightMap::fromImage(image);
            return grid_;
        }
        logError("TerrainRenderer on '", object().path(), "': ", error, "; using noise instead");
    }
    const int n = std::clamp(resolution, 2, 513);
    grid_ = gfx::HeightMap::fromNoise(n, n, static_cast<uint32_t>(seed));
    return grid_;
}

gfx::TerrainOptions TerrainRenderer::options() const {
    gfx::TerrainOptions o;
    o.size = {size.x, size.z};
    o.heightScale = size.y;
    o.flatShaded = flatShaded;
    // Each band gives its upper height and colour: with size.y 9 the limits are 3 and 6, and 1e30
    // leaves the last band open-ended.
    o.bands = {
        {size.y / 3.f, rgba(lowColor)}, {size.y * 2.f / 3.f, rgba(midColor)}, {1e30f, rgba(highColor)}};
    o.steepColor = rgba(steepColor);
    return o;
}

float TerrainRenderer::heightAt(float worldX, float worldZ) {
    const glm::vec3 origin = transform().position();
    // The grid is centred on the object: with the origin at x 10 and y 2, world x 15 samples local
    // x 5 and adds 2 to the height.
    return origin.y + gfx::terrainHeightAt(grid(), options(), worldX - origin.x, worldZ - origin.z);
}

void TerrainRenderer::Rebuild() {
    // Forces a reload even when no field has changed, for example after the PNG was edited on
    // disk.
    gridBuilt_ = false;
    if (RenderSystem* system = RenderSystem::find(World::require()); system && hasBackend())
        rebuildBackend(*system);
}

void TerrainRenderer::syncFields(RenderSystem& system) {
    if (!(current() == meshFrom_)) rebuildBackend(system);
}

void TerrainRenderer::createBackend(RenderSystem& system, const glm::mat4& world) {
    // Taken at build time so that the next syncFields finds no difference and leaves the new mesh
    // alone.
    meshFrom_ = current();
    mesh_ = system.renderer()->createMesh(gfx::makeTerrainMesh(grid(), options()));
    material_ = system.acquireMaterial(gfx::Material{});
    gfx::MeshInstance instance;
    instance.mesh = mesh_;
    instance.material = material_;
    instance.transform = world;
    instance.layer = objectLayer();
    instance.isStatic = true;
    instance_ = system.scene()->createInstance(instance);
}

void TerrainRenderer::releaseBackend(RenderSystem& system) {
    // The instance goes first because it refers to the material and mesh released after it.
    system.scene()->destroyInstance(instance_);
    system.releaseMaterial(material_);
    system.renderer()->destroyMesh(mesh_);
    instance_ = {};
    material_ = {};
    mesh_ = {};
}

void TerrainRenderer::transformChanged(RenderSystem& system, const glm::mat4& world) {
    system.scene()->setTransform(instance_, world);
}

void TerrainRenderer::layerChanged(RenderSystem& system, uint32_t layer) {
    system.scene()->setLayer(instance_, layer);
}

} // namespace eng
