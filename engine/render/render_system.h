#pragma once
// The render module's part of the frame. The app attaches a GraphicsDevice and a Renderer; a
// World without them (tests, a headless run that takes no screenshot) draws nothing and its
// render components hold no backend objects.
//
// One RenderScene per World. Each drawn frame, in the render hook (after LateUpdate):
//   1. every live render component catches up with its object: the world matrix if the
//      transform moved (Transform::worldVersion), the layer, fields written directly;
//   2. particles advance by the frame's game time;
//   3. every enabled camera draws, lowest depth first;
//   4. the UI (UiSystem::collectDrawList) draws over them;
// and the stats of the frame are kept. The app presents the frame (and may capture it first).
// At a scene load the scene's static renderers are baked into batches at once.
//
// Shared resources live as long as the system: one mesh per primitive and per mesh asset, one
// texture per PNG file, and materials shared by value (renderers that look alike share one, so
// static geometry batches per look).

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class UiListBuilder;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& of(World& world) { return world.ensureSystem<RenderSystem>(); }
    static RenderSystem* find(World& world) { return world.system<RenderSystem>(); }

    // Draws with these from now on; render components already enabled get their backend
    // objects now. Both must outlive the attachment (detach, or destroy the World, first).
    void attach(gfx::GraphicsDevice& device, gfx::Renderer& renderer);
    // Releases every backend object and the shared resources; the World draws nothing after.
    void detach();
    bool drawing() const { return renderer_ != nullptr; }

    // Null while not drawing.
    gfx::Renderer* renderer() const { return renderer_; }
    gfx::GraphicsDevice* device() const { return device_; }
    gfx::RenderScene* scene() const { return scene_.get(); }

    // The last drawn frame.
    const gfx::RenderStats& stats() const { return stats_; }
    uint64_t framesDrawn() const { return framesDrawn_; }
    const gfx::UiDrawList& uiDrawList() const { return uiList_; }

    // Draws the current state again without advancing particles (a paused window repainting).
    void redraw();

    // Shared resources for the components (only while drawing).
    gfx::MeshHandle primitiveMesh(PrimitiveType type);
    gfx::MeshHandle meshOf(const Mesh& mesh);
    // A PNG file's texture, loaded once; a file that cannot be read is reported once and
    // gives a null handle (the surface shows its plain colour).
    gfx::TextureHandle texture(const std::string& pngFile);
    // A material with these values, shared with every other user of the same values. Each
    // acquire is matched by one release.
    gfx::MaterialHandle acquireMaterial(const gfx::Material& material);
    void releaseMaterial(gfx::MaterialHandle material);

    void render() override;
    void sceneLoaded() override;
    // After the other systems' render hooks.
    int order() const override { return 800; }

private:
    struct SharedMaterial {
        gfx::Material values;
        gfx::MaterialHandle handle;
        uint32_t users = 0;
    };

    void syncComponents();
    void draw();
    void releaseResources();

    World& world_;
    gfx::GraphicsDevice* device_ = nullptr;
    gfx::Renderer* renderer_ = nullptr;
    std::unique_ptr<gfx::RenderScene> scene_;
    std::unique_ptr<UiListBuilder> ui_;
    gfx::UiDrawList uiList_;
    gfx::RenderStats stats_;
    uint64_t framesDrawn_ = 0;

    gfx::MeshHandle primitives_[6];
    std::unordered_map<std::string, gfx::MeshHandle> meshes_; // by file
    std::unordered_map<std::string, gfx::TextureHandle> textures_;
    // Few distinct looks exist at once; a free entry (no users) is reused for the next new look,
    // so the renderer never sees a material destroyed (which would rebuild the static batches).
    std::vector<SharedMaterial> materials_;
};

} // namespace eng
