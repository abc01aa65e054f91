#pragma once
// Private to engine/render: the Renderer's state, shared by its passes.

#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/internal/gl_api.h"
#include "engine/render/internal/render_scene_impl.h"
#include "engine/render/internal/shader_program.h"
#include "engine/render/internal/slot_map.h"
#include "engine/render/renderer.h"

namespace eng::gfx {

// Attributes 0..3 of the mesh vertex buffer bound to GL_ARRAY_BUFFER, into the bound VAO.
void setMeshVertexLayout();

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t indexCount = 0;
    Bounds bounds;
    MeshData cpu; // kept for static batching
};

struct GpuTexture {
    GLuint id = 0;
    glm::ivec2 size{0, 0};
    TextureOptions options;
};

// Vertex of every camera-facing or screen-space quad.
struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;
};

// A run of quads drawn with one texture and blend mode.
struct QuadRun {
    GLuint texture = 0;
    BlendMode blend = BlendMode::Transparent;
    uint32_t firstQuad = 0, quadCount = 0;
    int fogMode = 0;
    bool scissor = false;
    GLint scissorRect[4] = {0, 0, 0, 0};
};

// Redundant GL state changes cost real time on the software renderer and on phones.
struct GlState {
    GLuint program = ~0u, vao = ~0u, texture = ~0u;
    int blend = -1, depthTest = -1, depthWrite = -1, cull = -1;

    void reset() { *this = GlState{}; }
    void useProgram(GLuint id);
    void bindVao(GLuint id);
    void bindTexture(GLuint id);
    void setBlend(BlendMode mode);
    void setDepth(bool test, bool write);
    void setCull(bool on);
};

struct MeshUniforms {
    GLint viewProj, uvTransform, texture, color, emission, lit, alphaCutoff, lightDir, lightColor, ambientSky,
        ambientGround, pointPosRange, pointColor, pointCount, cameraPos, fogColor, fogRange;
};
struct QuadUniforms {
    GLint viewProj, texture, cameraPos, fogColor, fogRange, fogMode;
};
struct SkyUniforms {
    GLint invViewProj, cameraPos, top, horizon, bottom, orthographic;
};

// The static batches of one scene, built in world space.
struct StaticBatch {
    MaterialHandle material;
    uint32_t layer = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t indexCount = 0;
    Bounds bounds;
};
struct StaticBatchCache final : SceneGpuCache {
    const Renderer::Impl* owner = nullptr;
    uint64_t sceneRevision = 0;
    uint64_t resourceRevision = 0;
    float cellSize = 0.0f;
    std::vector<StaticBatch> batches;
    // Per instance slot: the generation of the instance baked into a batch (0: not baked).
    std::vector<uint32_t> bakedGeneration;
    ~StaticBatchCache() override;
    bool baked(InstanceHandle h) const {
        return h.index < bakedGeneration.size() && bakedGeneration[h.index] == h.generation;
    }
};

// Per-camera lighting picked from the scene.
struct FrameLights {
    glm::vec3 direction{0.0f, 1.0f, 0.0f}; // towards the light
    glm::vec3 color{0.0f};
    int pointCount = 0;
    glm::vec4 pointPosRange[4];
    glm::vec3 pointColor[4];
};

struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view, projection, viewProjection;
    Frustum frustum;
    glm::vec3 position, right, up, forward;
    Rect viewport;
};

struct OpaqueItem {
    uint64_t key; // material then mesh, so equal pairs end up side by side
    uint32_t slot;
};

enum class TransparentKind : uint8_t { Instance, Sprite, Line, Particles };
struct TransparentItem {
    int order;   // render queue / sorting order: lower first
    float depth; // view depth: farther first
    TransparentKind kind;
    uint32_t slot;
};

struct Renderer::Impl {
    GraphicsDevice* device = nullptr;
    SlotMap<GpuMesh, MeshHandle> meshes;
    SlotMap<GpuTexture, TextureHandle> textures;
    SlotMap<Material, MaterialHandle> materials;
    FontCache fonts;
    uint64_t resourceRevision = 1;
    float staticCellSize = 0.0f;

    // Mesh programs: [0] plain, [1] with alpha cut-out.
    ShaderProgram meshProgram[2], quadProgram, skyProgram;
    MeshUniforms meshUniforms[2]{};
    int meshVariant = 0; // the mesh program bindMaterial last selected
    QuadUniforms quadU{};
    SkyUniforms skyU{};
    GlState state;
    GLuint whiteTexture = 0, particleTexture = 0, fontTexture = 0;
    glm::ivec2 fontTextureSize{0, 0};
    GLuint emptyVao = 0;
    GLuint instanceVbo = 0;
    size_t instanceVboBytes = 0;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    size_t quadVboBytes = 0;

    RenderStats stats;
    glm::vec2 frame{0.0f};
    const Environment* environment = nullptr;

    // Scratch, reused every frame.
    std::vector<std::pair<float, uint32_t>> cameraOrder;
    std::vector<OpaqueItem> opaque;
    std::vector<TransparentItem> transparent;
    std::vector<glm::mat4> instanceMatrices;
    std::vector<QuadVertex> quads;
    std::vector<QuadRun> runs;
    // Transparent draw steps in order: a quad run index, or kInstanceStep | transparent item index.
    std::vector<uint32_t> steps;
    static constexpr uint32_t kInstanceStep = 0x80000000u;
    std::vector<GlyphQuad> glyphs;

    // renderer.cpp
    GLuint textureId(TextureHandle h) const;
    // Selects the mesh program for m and sets its material uniforms and state.
    void bindMaterial(const Material& m, bool fog);
    void drawInstanced(const GpuMesh& mesh, uint32_t firstInstance, uint32_t count);
    void uploadInstances();
    void uploadQuads();
    void drawQuadRun(const QuadRun& run);

    // scene_pass.cpp
    void renderCamera(RenderScene::Impl& scene, const Camera& camera);
    void pickLights(RenderScene::Impl& scene, const CameraView& view, FrameLights& out);
    void drawSky(const CameraView& view);
    void setCameraUniforms(const CameraView& view, const FrameLights& lights);

    // static_batches.cpp
    StaticBatchCache& staticBatches(RenderScene::Impl& scene);

    // quad_geometry.cpp: appends quads for one item, returns the run it went into.
    void addSpriteQuads(const Sprite& sprite, const CameraView& view);
    void addLineQuads(const Line& line, const CameraView& view);
    void addParticleQuads(const ParticleEmitter& emitter, const CameraView& view);
    void beginRun(GLuint texture, BlendMode blend, int fogMode);

    // ui_pass.cpp
    void renderUi(const UiDrawList& ui);
    bool buildUi(const UiDrawList& ui);
};

} // namespace eng::gfx
