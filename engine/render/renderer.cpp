/*
 * Turns a scene and a UI list into OpenGL ES draw calls and owns the GPU side of meshes and
 * textures. A frame runs beginFrame, render, renderUi and endFrame in that order. GlState
 * remembers current bindings to skip repeated calls, so resource code that binds through GL
 * directly marks the cached id as ~0u afterwards. Instance matrices and quads are gathered in CPU
 * arrays and uploaded whole before runs of them are drawn by moving attribute pointers. Changes
 * that can outdate static batches raise resourceRevision.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/renderer_impl.h"
#include "engine/render/internal/shader_sources.h"

namespace eng::gfx {

using namespace gl;

namespace {

// Four vertices per quad give 16384 * 4 = 65536 vertices, so the highest index is 65535, the
// largest a uint16_t holds.
constexpr uint32_t kQuadIndexLimit = 16384; // quads per draw with 16-bit indices

// Leaves the new texture bound to GL_TEXTURE_2D without telling GlState; callers that run after
// setup must reset the cached texture id.
GLuint makeTexture(const Image& image, const TextureOptions& o) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    const GLint mag = o.linearFilter ? GL_LINEAR : GL_NEAREST;
    // The minifying filter has to be set even without mipmaps: GL's default expects a mip chain,
    // and a texture lacking one would be incomplete and not sample its image.
    GLint min = mag;
    if (o.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = o.linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// A soft round dot, the default look of a particle.
Image makeParticleImage(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1. With size 64, x = 0 gives -0.984375 and x = 63 gives
            // 0.984375, so the dot is symmetric.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from the centre to the rim. Corners lie farther than 1 from the centre,
            // and the clamp makes them fully transparent.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // The cubic eases both ends of the falloff: a = 0.25 becomes 0.15625, a = 0.5 stays
            // 0.5. Colour is white throughout, so only alpha shapes the dot.
            image.setPixel(x, y, packRgba8({1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)}));
        }
    }
    return image;
}

// Fills a mesh's buffers, creating the GL objects on first use and reusing them on later updates.
// It changes the vertex array binding directly and ends with 0 bound, so callers must invalidate
// state.vao.
void uploadMesh(GpuMesh& gpu, const MeshData& data) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array object, so this must happen while
    // gpu.vao is bound; drawInstanced then gets the indices by binding the vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    setMeshVertexLayout();
    // Attributes 4..7 carry the instance's world matrix; drawInstanced points them at it.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        // A mat4 attribute takes four consecutive locations, one per column. Divisor 1 advances
        // them once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + c, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<uint32_t>(data.indices.size());
    gpu.bounds = data.bounds();
}

} // namespace

// Shared with static_batches.cpp: attributes 0..3 of a mesh vertex buffer bound to ARRAY_BUFFER.
void setMeshVertexLayout() {
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// --- GlState ---------------------------------------------------------------------------------

void GlState::useProgram(GLuint id) {
    // The assignment inside the call updates the cache and GL together. The bind functions below
    // work the same way.
    if (program != id) glUseProgram(program = id);
}
void GlState::bindVao(GLuint id) {
    if (vao != id) glBindVertexArray(vao = id);
}
void GlState::bindTexture(GLuint id) {
    if (texture != id) glBindTexture(GL_TEXTURE_2D, texture = id);
}
void GlState::setBlend(BlendMode mode) {
    const int m = static_cast<int>(mode);
    if (blend == m) return;
    blend = m;
    // With blending off the factors have no effect, so they are left alone; the next blended mode
    // sets its own.
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Additive scales the source by its alpha, adds it to the colour behind and leaves destination
    // alpha unchanged. Transparent also accumulates coverage: alpha 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
void GlState::setDepth(bool test, bool write) {
    if (depthTest != static_cast<int>(test)) {
        depthTest = test;
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    }
    // Test and write are cached apart, because blended materials keep the test on while turning
    // writes off.
    if (depthWrite != static_cast<int>(write)) {
        depthWrite = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}
void GlState::setCull(bool on) {
    if (cull == static_cast<int>(on)) return;
    cull = on;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}

// --- creation --------------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Builds the programs, fallback textures and shared buffers, and returns null if a program fails
// to build or GL reports an error. Needs a current GL context, as does the destructor.
std::unique_ptr<Renderer> Renderer::create(GraphicsDevice& device, std::string* error) {
    auto impl = std::make_unique<Impl>();
    Impl& r = *impl;
    r.device = &device;
    // Variant 1 is the same mesh shader compiled with ALPHA_CUTOFF defined; bindMaterial picks it
    // for materials with a cutoff above 0. The || chain stops at the first failure.
    if (!r.meshProgram[0].build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, "", error) ||
        !r.meshProgram[1].build("mesh (cut-out)", shaders::kMeshVertex, shaders::kMeshFragment,
                                "#define ALPHA_CUTOFF\n", error) ||
        !r.quadProgram.build("quad", shaders::kQuadVertex, shaders::kQuadFragment, "", error) ||
        !r.skyProgram.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, "", error))
        return nullptr;

    for (int variant = 0; variant < 2; ++variant) {
        const ShaderProgram& m = r.meshProgram[variant];
        // The values are matched to the struct's fields by position, not by name, so this order
        // and the field order must change together.
        r.meshUniforms[variant] = {
            m.uniform("u_viewProj"),    m.uniform("u_uvTransform"),   m.uniform("u_texture"),
            m.uniform("u_color"),       m.uniform("u_emission"),      m.uniform("u_lit"),
            m.uniform("u_alphaCutoff"), m.uniform("u_lightDir"),      m.uniform("u_lightColor"),
            m.uniform("u_ambientSky"),  m.uniform("u_ambientGround"), m.uniform("u_pointPosRange"),
            m.uniform("u_pointColor"),  m.uniform("u_pointCount"),    m.uniform("u_cameraPos"),
            m.uniform("u_fogColor"),    m.uniform("u_fogRange")};
        // glUniform1i writes to the program in use, so each one is made current first. Sampler
        // value 0 means texture unit 0, the unit beginFrame activates, and it persists in the
        // program.
        glUseProgram(m.id());
        glUniform1i(r.meshUniforms[variant].texture, 0);
    }
    const ShaderProgram& q = r.quadProgram;
    r.quadU = {q.uniform("u_viewProj"), q.uniform("u_texture"),  q.uniform("u_cameraPos"),
               q.uniform("u_fogColor"), q.uniform("u_fogRange"), q.uniform("u_fogMode")};
    const ShaderProgram& s = r.skyProgram;
    r.skyU = {s.uniform("u_invViewProj"), s.uniform("u_cameraPos"), s.uniform("u_top"),
              s.uniform("u_horizon"),     s.uniform("u_bottom"),    s.uniform("u_orthographic")};
    glUseProgram(q.id());
    glUniform1i(r.quadU.texture, 0);
    glUseProgram(0);

    r.whiteTexture = makeTexture(Image(2, 2, 0xffffffffu), {true, false, true});
    r.particleTexture = makeTexture(makeParticleImage(64), {true, true, false});
    glGenVertexArrays(1, &r.emptyVao);
    glGenBuffers(1, &r.instanceVbo);

    // Quads share one index buffer: 0 1 2, 0 2 3 per quad, for up to kQuadIndexLimit quads.
    std::vector<uint16_t> indices(kQuadIndexLimit * 6);
    for (uint32_t i = 0; i < kQuadIndexLimit; ++i) {
        // Quad i starts at vertex 4 * i: for i = 1 the indices are 4 5 6, 4 6 7. The last quad
        // starts at 65532 and ends at 65535, so the cast loses nothing.
        const uint16_t b = static_cast<uint16_t>(i * 4);
        const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                  b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + i * 6);
    }
    glGenVertexArrays(1, &r.quadVao);
    glGenBuffers(1, &r.quadVbo);
    glGenBuffers(1, &r.quadIbo);
    glBindVertexArray(r.quadVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unlike the index buffer, this binding is not kept by the vertex array. Only the enabled
    // attributes are; their pointers are set by drawQuadRun.
    glBindBuffer(GL_ARRAY_BUFFER, r.quadVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);

    // These are starting capacities to avoid early reallocations, not limits.
    r.opaque.reserve(1024);
    r.transparent.reserve(256);
    r.instanceMatrices.reserve(1024);
    r.quads.reserve(4096);
    r.runs.reserve(256);
    r.steps.reserve(256);
    r.glyphs.reserve(1024);
    r.cameraOrder.reserve(8);

    // One check covers the GL calls made during setup, so the message cannot tell which of them
    // failed.
    if (const GLenum e = takeError(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::~Renderer() {
    Impl& r = *impl_;
    r.meshes.forEach([](MeshHandle, GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    });
    r.textures.forEach([](TextureHandle, GpuTexture& t) { glDeleteTextures(1, &t.id); });
    // GL ignores the name 0 in its delete calls, so an entry that was not created needs no test.
    const GLuint textures[3] = {r.whiteTexture, r.particleTexture, r.fontTexture};
    glDeleteTextures(3, textures);
    const GLuint vaos[2] = {r.emptyVao, r.quadVao};
    glDeleteVertexArrays(2, vaos);
    const GLuint buffers[3] = {r.instanceVbo, r.quadVbo, r.quadIbo};
    glDeleteBuffers(3, buffers);
}

// --- resources -------------------------------------------------------------------------------

MeshHandle Renderer::createMesh(const MeshData& mesh) {
    GpuMesh gpu;
    uploadMesh(gpu, mesh);
    // The CPU copy is what meshData hands out, so the geometry can be read without asking the GPU
    // for it.
    gpu.cpu = mesh;
    // uploadMesh bound vertex arrays behind the cache. Without this, bindVao could skip a bind
    // that is needed. No revision change follows, since nothing can refer to the new handle yet.
    impl_->state.vao = ~0u;
    return impl_->meshes.insert(std::move(gpu));
}

void Renderer::updateMesh(MeshHandle h, const MeshData& data) {
    GpuMesh* gpu = impl_->meshes.get(h);
    if (!gpu) return;
    // The handle and the GL names stay the same, so instances using this mesh need no edit. Static
    // batches hold geometry of their own, hence the revision change below.
    uploadMesh(*gpu, data);
    gpu->cpu = data;
    impl_->state.vao = ~0u;
    ++impl_->resourceRevision;
}

void Renderer::destroyMesh(MeshHandle h) {
    GpuMesh* gpu = impl_->meshes.get(h);
    if (!gpu) return;
    glDeleteVertexArrays(1, &gpu->vao);
    glDeleteBuffers(1, &gpu->vbo);
    glDeleteBuffers(1, &gpu->ibo);
    // gpu points into the pool, so the GL names are deleted before the entry goes.
    impl_->meshes.erase(h);
    impl_->state.vao = ~0u;
    ++impl_->resourceRevision;
}

Bounds Renderer::meshBounds(MeshHandle h) const {
    const GpuMesh* gpu = impl_->meshes.get(h);
    // An unknown handle gives the default Bounds, which counts as empty and adds nothing when
    // grown into another box.
    return gpu ? gpu->bounds : Bounds{};
}

const MeshData* Renderer::meshData(MeshHandle h) const {
    const GpuMesh* gpu = impl_->meshes.get(h);
    return gpu ? &gpu->cpu : nullptr;
}

TextureHandle Renderer::createTexture(const Image& image, const TextureOptions& options) {
    // An image without pixels yields a null handle, and drawing with that falls back to the white
    // texture.
    if (image.empty()) return {};
    GpuTexture t{makeTexture(image, options), {image.width(), image.height()}, options};
    impl_->state.texture = ~0u;
    return impl_->textures.insert(t);
}

TextureHandle Renderer::loadTexture(const std::string& path, const TextureOptions& options,
                                    std::string* error) {
    const Image image = Image::loadPng(path, error);
    return image.empty() ? TextureHandle{} : createTexture(image, options);
}

// Replaces the GL texture behind an unchanged handle, with the options it was created with; the
// new image may differ in size. Materials store the handle and textureId resolves it when binding,
// so they pick up the new texture without a revision change.
void Renderer::updateTexture(TextureHandle h, const Image& image) {
    GpuTexture* t = impl_->textures.get(h);
    if (!t || image.empty()) return;
    glDeleteTextures(1, &t->id);
    t->id = makeTexture(image, t->options);
    t->size = {image.width(), image.height()};
    impl_->state.texture = ~0u;
}

void Renderer::destroyTexture(TextureHandle h) {
    GpuTexture* t = impl_->textures.get(h);
    if (!t) return;
    glDeleteTextures(1, &t->id);
    impl_->textures.erase(h);
    // GL may give a deleted name to the next texture. A stale cached id would then match it and
    // the bind would be skipped.
    impl_->state.texture = ~0u;
}

glm::ivec2 Renderer::textureSize(TextureHandle h) const {
    const GpuTexture* t = impl_->textures.get(h);
    return t ? t->size : glm::ivec2(0);
}

MaterialHandle Renderer::createMaterial(const Material& material) {
    return impl_->materials.insert(material);
}
Material* Renderer::material(MaterialHandle h) {
    // Edits through this pointer take effect at the next bindMaterial and do not raise
    // resourceRevision, unlike destroying the material.
    return impl_->materials.get(h);
}
void Renderer::destroyMaterial(MaterialHandle h) {
    if (impl_->materials.erase(h)) ++impl_->resourceRevision;
}

FontCache& Renderer::fonts() {
    return impl_->fonts;
}

void Renderer::setStaticBatchCellSize(float metres) {
    impl_->staticCellSize = std::max(metres, 0.0f);
}

void Renderer::prepare(RenderScene& scene) {
    // Does the batch work ahead of time; render makes the same call, so the first frame need not
    // pay for it.
    impl_->staticBatches(scene.impl());
}

// --- frame -----------------------------------------------------------------------------------

void Renderer::beginFrame() {
    Impl& r = *impl_;
    r.stats = {};
    const glm::ivec2 size = r.device->frameSize();
    r.frame = glm::vec2(size);
    // Other code may have changed GL between frames, so remembered bindings are not carried over.
    r.state.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, r.device->frameTarget());
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor box and the write masks. A depth mask left off by the last
    // transparent draw would otherwise keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
    // Static batches are already in world space: their instance matrix is the constant identity.
    glVertexAttrib4f(4, 1.0f, 0.0f, 0.0f, 0.0f);
    // GL reads these constants only where an attribute array is disabled. Meshes set up by
    // uploadMesh enable arrays 4..7 and so take their matrices from the instance buffer.
    glVertexAttrib4f(5, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(6, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(7, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Renderer::render(RenderScene& scene) {
    Impl& r = *impl_;
    RenderScene::Impl& s = scene.impl();
    // Brings the batches up to date once, before the cameras that share them.
    r.staticBatches(s);
    r.cameraOrder.clear();
    for (uint32_t i = 0; i < s.cameras.slotCount(); ++i)
        if (s.cameras.aliveAt(i) && s.cameras.at(i).enabled)
            r.cameraOrder.push_back({s.cameras.at(i).depth, i});
    // Stable by slot for equal depths, so the order repeats from run to run.
    std::sort(r.cameraOrder.begin(), r.cameraOrder.end());
    // Later cameras draw over earlier ones. Depths 1, 0, 1 in slots 0, 1, 2 are drawn as slots 1,
    // 0, 2.
    for (const auto& [depth, slot] : r.cameraOrder)
        r.renderCamera(s, s.cameras.at(slot));
}

void Renderer::renderCamera(RenderScene& scene, CameraHandle h) {
    RenderScene::Impl& s = scene.impl();
    // Draws one camera on request. Unlike render, there is no test of its enabled flag here.
    const Camera* camera = s.cameras.get(h);
    if (!camera) return;
    impl_->staticBatches(s);
    impl_->renderCamera(s, *camera);
}

void Renderer::renderUi(const UiDrawList& ui) {
    impl_->renderUi(ui);
}

void Renderer::endFrame() {
    // Unbinding stops a later direct element buffer bind from altering the last drawn vertex
    // array. Going through the cache keeps it correct.
    impl_->state.bindVao(0);
    glDisable(GL_SCISSOR_TEST);
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
glm::vec2 Renderer::frameSize() const {
    return impl_->frame;
}
GraphicsDevice& Renderer::device() {
    return *impl_->device;
}

// --- shared drawing helpers ------------------------------------------------------------------

GLuint Renderer::Impl::textureId(TextureHandle h) const {
    const GpuTexture* t = textures.get(h);
    // A null or stale handle gets the white texture, so untextured materials need no shader path
    // of their own.
    return t ? t->id : whiteTexture;
}

// Makes a material current for the mesh draws that follow. environment must already point at the
// scene's settings, because the fog colour is read from it.
void Renderer::Impl::bindMaterial(const Material& m, bool fog) {
    meshVariant = m.alphaCutoff > 0.0f ? 1 : 0;
    // The program comes before the uniforms, since glUniform calls affect only the one in use. The
    // variants have separate uniform locations, so meshU must match the chosen program.
    state.useProgram(meshProgram[meshVariant].id());
    const MeshUniforms& meshU = meshUniforms[meshVariant];
    state.bindTexture(textureId(m.texture));
    glUniform4f(meshU.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(meshU.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform1f(meshU.lit, m.lit ? 1.0f : 0.0f);
    glUniform1f(meshU.alphaCutoff, m.alphaCutoff);
    glUniform4f(meshU.uvTransform, m.uvScale.x, m.uvScale.y, m.uvOffset.x, m.uvOffset.y);
    const Color& fc = environment->fogColor;
    // The fourth component is a switch, not an alpha: it is 1 only if both the caller and the
    // material want fog.
    glUniform4f(meshU.fogColor, fc.r, fc.g, fc.b, fog && m.fog ? 1.0f : 0.0f);
    state.setBlend(m.blend);
    // Blended surfaces are hidden by opaque ones in front but write no depth, so they do not block
    // other blended surfaces drawn after them.
    state.setDepth(true, m.blend == BlendMode::Opaque);
    state.setCull(!m.doubleSided);
}

void Renderer::Impl::uploadInstances() {
    const size_t bytes = instanceMatrices.size() * sizeof(glm::mat4);
    // With nothing to draw the old storage is left as it is.
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Orphan and refill: the driver hands out fresh storage instead of waiting for the GPU.
    if (bytes > instanceVboBytes) instanceVboBytes = std::max(bytes, instanceVboBytes * 2);
    // Allocates the full capacity even when less is needed, so the size stays steady between
    // frames. Growth at least doubles: from 65536 bytes (1024 matrices), a need for 70000 gives
    // 131072.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceVboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceMatrices.data());
}

// Draws count copies of a mesh with consecutive matrices from the instance buffer. uploadInstances
// must have run since the matrices were gathered.
void Renderer::Impl::drawInstanced(const GpuMesh& mesh, uint32_t firstInstance, uint32_t count) {
    state.bindVao(mesh.vao);
    // glVertexAttribPointer captures the buffer bound at that moment and stores it in the bound
    // vertex array, so both binds come first. For firstInstance 3 the base is 3 * 64 = 192, and
    // the columns start at 192, 208, 224 and 240.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // GLES 3.0 has no base instance: point the matrix attributes at this run's first matrix.
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(glm::mat4);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    // Three indices make a triangle: 36 indices drawn 10 times count as 120.
    stats.triangles += mesh.indexCount / 3 * count;
}

void Renderer::Impl::uploadQuads() {
    const size_t bytes = quads.size() * sizeof(QuadVertex);
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    // Same growth rule as the instance buffer; the capacity does not shrink when a later upload is
    // smaller.
    if (bytes > quadVboBytes) quadVboBytes = std::max(bytes, quadVboBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data());
}

// Draws one run of quads that share texture, blend and fog mode. The quad program must already be
// in use, because fogMode is written to the current program, and uploadQuads must have filled the
// buffer.
void Renderer::Impl::drawQuadRun(const QuadRun& run) {
    if (run.quadCount == 0) return;
    state.bindVao(quadVao);
    state.bindTexture(run.texture);
    state.setBlend(run.blend);
    glUniform1f(quadU.fogMode, static_cast<float>(run.fogMode));
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    // No base vertex in GLES 3.0 either: move the attribute pointers to the run's first vertex.
    for (uint32_t done = 0; done < run.quadCount; done += kQuadIndexLimit) {
        // Long runs are split to fit the shared index buffer: 20000 quads become draws of 16384
        // and 3616.
        const uint32_t count = std::min(run.quadCount - done, kQuadIndexLimit);
        // Offsets are in bytes, with four vertices per quad. Because the pointers move, each draw
        // can start at index 0 again.
        const size_t base = static_cast<size_t>(run.firstQuad + done) * 4 * sizeof(QuadVertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<void*>(base + offsetof(QuadVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<void*>(base + offsetof(QuadVertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                              reinterpret_cast<void*>(base + offsetof(QuadVertex, color)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats.drawCalls;
        stats.triangles += count * 2;
    }
}

} // namespace eng::gfx
