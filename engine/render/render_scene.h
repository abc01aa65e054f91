#pragma once
// Everything one frame may draw: mesh instances, cameras, lights, lines, sprites and particle
// systems, each addressed by a small handle and carrying its own world matrix and layer. The
// component layer owns one handle per component and writes its transform each frame; the
// Renderer draws the scene through every enabled camera.
//
// The scene is plain data on the CPU (no GL calls except when it is destroyed, which releases the
// renderer's cached batches: destroy scenes before the GraphicsDevice).

#include <cstdint>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite.h"

namespace eng::gfx {

struct MeshInstance {
    MeshHandle mesh{};
    MaterialHandle material{};
    glm::mat4 transform{1.0f}; // world matrix
    uint32_t layer = 0;        // 0..31, tested against each camera's culling mask
    // Static instances are baked into per-material batches in world space the first time the
    // scene is drawn (or when Renderer::prepare is called). Changing one later rebuilds the
    // batches at the next frame: fine at load, too slow to do every frame.
    bool isStatic = false;
    bool visible = true;
};

class RenderScene {
public:
    RenderScene();
    ~RenderScene();
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    // Mesh instances.
    InstanceHandle createInstance(const MeshInstance& instance);
    void destroyInstance(InstanceHandle h);
    const MeshInstance* instance(InstanceHandle h) const;
    void setTransform(InstanceHandle h, const glm::mat4& world);
    void setMaterial(InstanceHandle h, MaterialHandle material);
    void setMesh(InstanceHandle h, MeshHandle mesh);
    void setLayer(InstanceHandle h, uint32_t layer);
    void setVisible(InstanceHandle h, bool visible);
    uint32_t instanceCount() const;

    // Cameras: edit in place through the pointer (valid until the next create or destroy).
    CameraHandle createCamera(const Camera& camera = {});
    void destroyCamera(CameraHandle h);
    Camera* camera(CameraHandle h);

    // Lights.
    LightHandle createLight(const Light& light);
    void destroyLight(LightHandle h);
    Light* light(LightHandle h);
    Environment& environment();

    // World-space lines and sprites.
    LineHandle createLine(const Line& line);
    void destroyLine(LineHandle h);
    Line* line(LineHandle h);
    SpriteHandle createSprite(const Sprite& sprite);
    void destroySprite(SpriteHandle h);
    Sprite* sprite(SpriteHandle h);

    // Particle systems; the emitter pointer gives play, stop, emit and settings.
    ParticleSystemHandle createParticleSystem(const ParticleSettings& settings, const glm::mat4& transform,
                                              uint32_t layer = 0, uint32_t seed = 1);
    void destroyParticleSystem(ParticleSystemHandle h);
    ParticleEmitter* particleSystem(ParticleSystemHandle h);
    void setParticleLayer(ParticleSystemHandle h, uint32_t layer);

    // Advances every particle system by dt seconds of game time.
    void update(float dt);

    // Changes whenever the set of static instances changes; the renderer rebuilds batches then.
    uint64_t staticRevision() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::gfx
