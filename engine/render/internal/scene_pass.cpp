// Drawing one camera's view of a RenderScene: clear, sky, static batches, instanced dynamic
// meshes, then everything transparent back to front.

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/internal/renderer_impl.h"

namespace eng::gfx {

using namespace gl;

namespace {

// Wraps the index to 0..31, since shifting a 32-bit value by 32 or more is undefined. Layer 33
// therefore shares bit 1 with layer 1.
uint32_t layerBit(uint32_t layer) {
    return 1u << (layer & 31u);
}

// Sort key for blending: lower order first, then the farther item first, so order 0 at depth 5 is
// drawn before order 1 at depth 50. Kind and slot settle the remaining ties, because std::sort is
// not stable and equal depths could otherwise swap between frames.
bool transparentBefore(const TransparentItem& a, const TransparentItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.slot < b.slot;
}

// Distance along the view axis, not straight-line distance; it is negative behind the camera. It
// is in world units because v.forward has unit length.
float viewDepth(const CameraView& v, const glm::vec3& p) {
    return glm::dot(p - v.position, v.forward);
}

} // namespace

// Takes the first enabled directional light in slot order and up to four others that touch the
// view, treating those others as point lights. Entries of score are set only for slots below
// out.pointCount.
void Renderer::Impl::pickLights(RenderScene::Impl& scene, const CameraView& view, FrameLights& out) {
    out = FrameLights{};
    bool haveSun = false;
    float score[4];
    for (uint32_t i = 0; i < scene.lights.slotCount(); ++i) {
        if (!scene.lights.aliveAt(i)) continue;
        const Light& l = scene.lights.at(i);
        if (!l.enabled || l.intensity <= 0.0f) continue;
        if (l.type == LightType::Directional) {
            if (haveSun) continue;
            haveSun = true;
            const float len = glm::length(l.direction);
            // Negated because the shader wants the vector towards the light. A zero-length
            // direction falls back to straight up instead of dividing by zero.
            out.direction = len > 0.0f ? -l.direction / len : glm::vec3(0, 1, 0);
            out.color = l.color * l.intensity;
            continue;
        }
        // The shader divides by the range, so zero must not get through. A light whose sphere
        // misses the frustum cannot brighten anything in view.
        if (l.range <= 0.0f || !view.frustum.intersectsSphere(l.position, l.range)) continue;
        // Keep the four whose light reaches closest to the camera.
        const float s = glm::distance(l.position, view.position) - l.range;
        // Free slots fill in the order 0 to 3; -1 means all four are taken and one must be
        // displaced.
        int slot = out.pointCount < 4 ? out.pointCount++ : -1;
        if (slot < 0) {
            int worst = 0;
            for (int k = 1; k < 4; ++k)
                if (score[k] > score[worst]) worst = k;
            // With scores 2, -1, 5, 3 and a new score of 4, the worst is slot 2 at 5, so the new
            // light replaces it. On a tie the earlier light stays. A negative score means the
            // camera is inside the light's range.
            if (s >= score[worst]) continue;
            slot = worst;
        }
        score[slot] = s;
        out.pointPosRange[slot] = glm::vec4(l.position, l.range);
        out.pointColor[slot] = l.color * l.intensity;
    }
}

// Uniform values belong to a program, so both mesh variants and the quad program get their own
// copies, each while that program is current. Reads environment, which renderCamera must have set
// first.
void Renderer::Impl::setCameraUniforms(const CameraView& v, const FrameLights& lights) {
    const Environment& env = *environment;
    // Passed as a reciprocal so the shader can multiply. A start of 10 and an end of 60 give 0.02,
    // so a point 35 away is (35 - 10) * 0.02 = 0.5 fogged. The floor covers an end equal to or
    // below the start.
    const float fogStart = env.fogStart, fogScale = 1.0f / std::max(env.fogEnd - env.fogStart, 1e-3f);
    for (int variant = 0; variant < 2; ++variant) {
        const MeshUniforms& u = meshUniforms[variant];
        state.useProgram(meshProgram[variant].id());
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
        glUniform3fv(u.lightDir, 1, glm::value_ptr(lights.direction));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(lights.color));
        glUniform3fv(u.ambientSky, 1, glm::value_ptr(env.ambientSky));
        glUniform3fv(u.ambientGround, 1, glm::value_ptr(env.ambientGround));
        glUniform1i(u.pointCount, lights.pointCount);
        // With a count of zero the shader leaves its loop at once, so old array contents are not
        // read.
        if (lights.pointCount > 0) {
            glUniform4fv(u.pointPosRange, lights.pointCount, glm::value_ptr(lights.pointPosRange[0]));
            glUniform3fv(u.pointColor, lights.pointCount, glm::value_ptr(lights.pointColor[0]));
        }
        glUniform3fv(u.cameraPos, 1, glm::value_ptr(v.position));
        glUniform2f(u.fogRange, fogStart, fogScale);
    }
    state.useProgram(quadProgram.id());
    glUniformMatrix4fv(quadU.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniform3fv(quadU.cameraPos, 1, glm::value_ptr(v.position));
    glUniform4f(quadU.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b, 1.0f);
    glUniform2f(quadU.fogRange, fogStart, fogScale);
}

// Fills the viewport with one triangle whose corners come from gl_VertexID, hence the VAO without
// attributes. Depth is neither tested nor written, so later geometry covers the sky at whatever
// distance it lies.
void Renderer::Impl::drawSky(const CameraView& v) {
    const SkyGradient& sky = v.camera->sky;
    state.useProgram(skyProgram.id());
    state.setDepth(false, false);
    state.setBlend(BlendMode::Opaque);
    state.setCull(false);
    state.bindVao(emptyVao);
    // Takes points on the far plane back to world space, from which the shader derives view
    // directions.
    const glm::mat4 inv = glm::inverse(v.viewProjection);
    glUniformMatrix4fv(skyU.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(skyU.cameraPos, 1, glm::value_ptr(v.position));
    glUniform3f(skyU.top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(skyU.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(skyU.bottom, sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform1f(skyU.orthographic, v.camera->projection == Projection::Orthographic ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Works in two stages. It first culls and sorts what the camera sees and fills the shared matrix
// and quad arrays; after one upload of both, the draw loops refer to them by index. The order in
// which matrices are pushed must therefore match the order in which they are drawn.
void Renderer::Impl::renderCamera(RenderScene::Impl& scene, const Camera& cam) {
    CameraView v;
    v.camera = &cam;
    v.viewport = viewportPixels(cam, frame);
    // Also keeps the aspect ratio below from dividing by a zero height.
    if (v.viewport.width < 1.0f || v.viewport.height < 1.0f) return;
    ++stats.cameras;
    // Must be set before setCameraUniforms, which reads the fog and ambient values through it.
    environment = &scene.environment;
    v.view = cam.viewMatrix();
    v.projection = cam.projectionMatrix(v.viewport.width / v.viewport.height);
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::fromMatrix(v.viewProjection);
    v.position = cam.position();
    // The columns of the camera's transform are its axes; normalizing removes any scale. The
    // camera looks down its negative z axis, hence the minus on forward.
    v.right = glm::normalize(glm::vec3(cam.transform[0]));
    v.up = glm::normalize(glm::vec3(cam.transform[1]));
    v.forward = -glm::normalize(glm::vec3(cam.transform[2]));
    // A mirrored view reverses every triangle's winding on screen.
    glFrontFace(glm::determinant(glm::mat3(cam.transform)) < 0.0f ? GL_CW : GL_CCW);

    const GLint vx = static_cast<GLint>(v.viewport.x), vy = static_cast<GLint>(v.viewport.y);
    const GLsizei vw = static_cast<GLsizei>(v.viewport.width), vh = static_cast<GLsizei>(v.viewport.height);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but respects the scissor, so without this a camera covering
    // part of the frame would wipe the rest of it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);

    // Clear (a clear honours the depth mask, so open it first).
    state.setDepth(true, true);
    switch (cam.clear) {
    case ClearMode::Sky:
        // Colour is left alone because the sky triangle then overwrites all of the viewport.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawSky(v);
        break;
    case ClearMode::SolidColor:
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case ClearMode::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case ClearMode::Nothing:
        break;
    }

    FrameLights lights;
    pickLights(scene, v, lights);
    setCameraUniforms(v, lights);
    const bool fog = scene.environment.fog;
    const int quadFog = fog ? 1 : 0;
    const uint32_t mask = cam.cullingMask;
    // Needed before collecting, because the cache decides which instances are already baked. The
    // call may rebuild the batches.
    StaticBatchCache& cache = staticBatches(scene);

    // Collect what this camera sees.
    opaque.clear();
    transparent.clear();
    for (uint32_t i = 0; i < scene.instances.slotCount(); ++i) {
        if (!scene.instances.aliveAt(i)) continue;
        const MeshInstance& inst = scene.instances.at(i);
        // A baked instance is already part of a static batch and would be drawn twice if it were
        // collected here.
        if (!inst.visible || !(mask & layerBit(inst.layer)) || cache.baked(scene.instances.handleAt(i)))
            continue;
        const GpuMesh* mesh = meshes.get(inst.mesh);
        const Material* mat = materials.get(inst.material);
        // The draw loops further down dereference both pointers without a test and rely on this
        // one.
        if (!mesh || !mat || mesh->indexCount == 0) continue;
        const Bounds world = mesh->bounds.transformed(inst.transform);
        if (!v.frustum.intersects(world)) {
            ++stats.instancesCulled;
            continue;
        }
        ++stats.instancesDrawn;
        // The opaque key holds the material index in the high 32 bits and the mesh index in the
        // low ones: material 2 with mesh 5 gives 0x200000005. Sorting by it groups materials
        // first, then equal meshes within a material.
        if (mat->blend == BlendMode::Opaque)
            opaque.push_back({(static_cast<uint64_t>(inst.material.index) << 32) | inst.mesh.index, i});
        else
            transparent.push_back(
                {mat->renderQueue, viewDepth(v, world.center()), TransparentKind::Instance, i});
    }
    for (uint32_t i = 0; i < scene.sprites.slotCount(); ++i) {
        if (!scene.sprites.aliveAt(i)) continue;
        const Sprite& s = scene.sprites.at(i);
        if (!s.enabled || !(mask & layerBit(s.layer))) continue;
        const glm::vec3 centre(s.transform[3]);
        const float scale =
            std::max(glm::length(glm::vec3(s.transform[0])), glm::length(glm::vec3(s.transform[1])));
        // Uses the whole diagonal as the radius: a 3 by 4 sprite at scale 2 gets 5 * 2 = 10. That
        // is twice the half-diagonal, so the test leans towards drawing.
        if (!v.frustum.intersectsSphere(centre, glm::length(s.size) * scale)) continue;
        // A sprite's sortingOrder is compared directly with a material's renderQueue. Lines and
        // particles take part with order 0.
        transparent.push_back({s.sortingOrder, viewDepth(v, centre), TransparentKind::Sprite, i});
    }
    for (uint32_t i = 0; i < scene.lines.slotCount(); ++i) {
        if (!scene.lines.aliveAt(i)) continue;
        const Line& l = scene.lines.at(i);
        if (!l.enabled || l.points.size() < 2 || !(mask & layerBit(l.layer))) continue;
        Bounds b;
        for (const glm::vec3& p : l.points)
            b.grow(p);
        if (!l.worldSpace) b = b.transformed(l.transform);
        // The points have no thickness, so a straight line along an axis would give a flat box.
        // The margin is added after the transform and so is not scaled by it.
        const float w = std::max(l.startWidth, l.endWidth);
        b.min -= glm::vec3(w);
        b.max += glm::vec3(w);
        if (!v.frustum.intersects(b)) continue;
        transparent.push_back({0, viewDepth(v, b.center()), TransparentKind::Line, i});
    }
    for (uint32_t i = 0; i < scene.particles.slotCount(); ++i) {
        if (!scene.particles.aliveAt(i)) continue;
        const ParticleSystemEntry& e = scene.particles.at(i);
        if (e.emitter.particleCount() == 0 || !(mask & layerBit(e.layer))) continue;
        const Bounds b = e.emitter.bounds();
        if (!v.frustum.intersects(b)) continue;
        transparent.push_back({0, viewDepth(v, b.center()), TransparentKind::Particles, i});
    }
    // Brings equal keys next to each other, which the instanced loop needs in order to join them
    // into one draw.
    std::sort(opaque.begin(), opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        return a.key != b.key ? a.key < b.key : a.slot < b.slot;
    });
    std::sort(transparent.begin(), transparent.end(), transparentBefore);

    // Instance matrices: the opaque runs first, then one per transparent instance.
    instanceMatrices.clear();
    // Matrix i belongs to opaque[i], so an index into the sorted list is also the matrix index.
    for (const OpaqueItem& item : opaque)
        instanceMatrices.push_back(scene.instances.at(item.slot).transform);
    quads.clear();
    runs.clear();
    steps.clear();
    // Turns the sorted list into steps. A step with kInstanceStep set holds an index into
    // transparent; one without it holds an index into runs.
    for (uint32_t t = 0; t < transparent.size(); ++t) {
        const TransparentItem& item = transparent[t];
        const size_t runsBefore = runs.size();
        switch (item.kind) {
        case TransparentKind::Instance:
            steps.push_back(kInstanceStep | t);
            instanceMatrices.push_back(scene.instances.at(item.slot).transform);
            continue;
        case TransparentKind::Sprite: {
            const Sprite& s = scene.sprites.at(item.slot);
            // Fog modes match u_fogMode in the quad shader: 0 off, 1 blend to the fog colour, 2
            // fade to black. Additive quads need 2, since adding the fog colour would brighten
            // what lies behind them.
            beginRun(textureId(s.texture), s.blend, s.blend == BlendMode::Additive ? 2 * quadFog : quadFog);
            addSpriteQuads(s, v);
            break;
        }
        case TransparentKind::Line: {
            const Line& l = scene.lines.at(item.slot);
            beginRun(textureId(l.texture), l.blend, l.blend == BlendMode::Additive ? 2 * quadFog : quadFog);
            addLineQuads(l, v);
            break;
        }
        case TransparentKind::Particles: {
            const ParticleEmitter& e = scene.particles.at(item.slot).emitter;
            const ParticleSettings& ps = e.settings();
            const GLuint tex = ps.texture ? textureId(ps.texture) : particleTexture;
            beginRun(tex, ps.blend, ps.blend == BlendMode::Additive ? 2 * quadFog : quadFog);
            addParticleQuads(e, v);
            stats.particles += e.particleCount();
            break;
        }
        }
        // An item that opened no run of its own adds no step, so a run is not listed twice.
        if (runs.size() > runsBefore) steps.push_back(static_cast<uint32_t>(runs.size() - 1));
    }
    uploadInstances();
    uploadQuads();

    // Static batches, already in world space.
    const Material* bound = nullptr;
    for (const StaticBatch& batch : cache.batches) {
        if (!(mask & layerBit(batch.layer)) || !v.frustum.intersects(batch.bounds)) continue;
        const Material* mat = materials.get(batch.material);
        if (!mat) continue;
        if (mat != bound) bindMaterial(*mat, fog);
        bound = mat;
        state.bindVao(batch.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.staticBatchesDrawn;
        stats.triangles += batch.indexCount / 3;
    }

    // Dynamic opaque meshes: one instanced draw per run of equal material and mesh.
    for (uint32_t first = 0; first < opaque.size();) {
        uint32_t last = first + 1;
        while (last < opaque.size() && opaque[last].key == opaque[first].key)
            ++last;
        const MeshInstance& inst = scene.instances.at(opaque[first].slot);
        const Material* mat = materials.get(inst.material);
        if (mat != bound) bindMaterial(*mat, fog);
        bound = mat;
        drawInstanced(*meshes.get(inst.mesh), first, last - first);
        first = last;
    }

    // Transparent things, back to front.
    uint32_t transparentMatrix = static_cast<uint32_t>(opaque.size());
    for (const uint32_t step : steps) {
        if (step & kInstanceStep) {
            const MeshInstance& inst = scene.instances.at(transparent[step & ~kInstanceStep].slot);
            const Material* mat = materials.get(inst.material);
            if (mat != bound) bindMaterial(*mat, fog);
            bound = mat;
            drawInstanced(*meshes.get(inst.mesh), transparentMatrix++, 1);
            continue;
        }
        const QuadRun& run = runs[step];
        state.useProgram(quadProgram.id());
        // Quads with opaque blending write depth; blended ones are just tested against it, so they
        // do not hide what is drawn after them.
        state.setDepth(true, run.blend == BlendMode::Opaque);
        state.setCull(false);
        drawQuadRun(run);
        bound = nullptr; // the quad program changed the blend and depth state
    }
    state.setDepth(true, true);
}

} // namespace eng::gfx
