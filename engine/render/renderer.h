#pragma once
// Draws RenderScenes and UI draw lists with OpenGL ES 3.0 into the GraphicsDevice's frame.
//
// A frame:
//     renderer.beginFrame();   // binds and clears the frame target, resets stats()
//     scene.update(dt);        // particles
//     renderer.render(scene);  // every enabled camera, lowest depth first
//     renderer.renderUi(ui);   // screen-space overlay
//     renderer.endFrame();
//     device.present();        // capture (device.writePng) before this
//
// Resources (meshes, textures, materials) belong to the renderer and are shared by handle.
// How it stays fast: static instances are baked into one vertex buffer per material and layer
// (optionally per grid cell); dynamic instances are frustum-culled and drawn instanced, one draw
// per mesh and material; sprites, lines, particles and UI go through one streamed quad buffer.
// Every buffer is kept and reused, so a running scene allocates nothing per frame.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/font_cache.h"
#include "engine/render/graphics_device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_scene.h"
#include "engine/render/ui_draw_list.h"

namespace eng::gfx {

struct TextureOptions {
    bool linearFilter = true; // false: nearest (pixel art)
    bool mipmaps = true;
    bool repeat = true; // false: clamp to the edge
};

// Counts for the last frame (since beginFrame).
struct RenderStats {
    uint32_t drawCalls = 0; // every glDraw* call, sky and UI included
    uint32_t triangles = 0;
    uint32_t cameras = 0;
    uint32_t staticBatchesDrawn = 0;
    uint32_t instancesDrawn = 0;  // dynamic mesh instances that passed culling
    uint32_t instancesCulled = 0; // dynamic instances outside a camera's view
    uint32_t particles = 0;
    uint32_t uiDrawCalls = 0;
};

class Renderer {
public:
    // Builds the shaders and shared buffers on the device's context. Null with a reason if the
    // driver rejects them.
    static std::unique_ptr<Renderer> create(GraphicsDevice& device, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Meshes. The CPU copy is kept for static batching.
    MeshHandle createMesh(const MeshData& mesh);
    void updateMesh(MeshHandle mesh, const MeshData& data);
    void destroyMesh(MeshHandle mesh);
    Bounds meshBounds(MeshHandle mesh) const;
    // The mesh as uploaded (for effects that cut meshes up, or collision shapes); null if stale.
    const MeshData* meshData(MeshHandle mesh) const;

    // Textures: RGBA8 pixels or PNG files.
    TextureHandle createTexture(const Image& image, const TextureOptions& options = {});
    TextureHandle loadTexture(const std::string& pngPath, const TextureOptions& options = {},
                              std::string* error = nullptr);
    void updateTexture(TextureHandle texture, const Image& image);
    void destroyTexture(TextureHandle texture);
    glm::ivec2 textureSize(TextureHandle texture) const;

    // Materials: edit in place through the pointer; changes show from the next draw.
    MaterialHandle createMaterial(const Material& material);
    Material* material(MaterialHandle material);
    void destroyMaterial(MaterialHandle material);

    FontCache& fonts();

    // Static batches are built with cells of this size (metres, in X and Z) so that parts of a
    // large level outside the view are skipped; 0 puts each material and layer in one batch.
    void setStaticBatchCellSize(float metres);
    // Builds the scene's static batches now (at load) instead of at its first render.
    void prepare(RenderScene& scene);

    void beginFrame();
    void render(RenderScene& scene);
    // Draws through one camera only (whatever its enabled flag says).
    void renderCamera(RenderScene& scene, CameraHandle camera);
    void renderUi(const UiDrawList& ui);
    void endFrame();

    const RenderStats& stats() const;
    // Frame target size in pixels, as of the last beginFrame.
    glm::vec2 frameSize() const;
    GraphicsDevice& device();

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::gfx
