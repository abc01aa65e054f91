// Camera-facing geometry built each frame into the streamed quad buffer: sprites, lines and
// particles. Four vertices per quad; the shared index buffer makes two triangles of each.

#include <algorithm>
#include <cmath>

#include "engine/render/internal/renderer_impl.h"

namespace eng::gfx {

namespace {

void pushQuad(std::vector<QuadVertex>& out, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4],
              uint32_t color) {
    for (int k = 0; k < 4; ++k)
        out.push_back({p[k], uv[k], color});
}

} // namespace

// Has to run before any of the add...Quads methods, as they count their quads into runs.back(). It
// doesn't touch steps: recording the run there is left to the caller, and the test below relies on
// it. An instance step carries the high bit, so it doesn't pass for a run index.
void Renderer::Impl::beginRun(GLuint texture, BlendMode blend, int fogMode) {
    // Consecutive items with the same look share a draw call, unless a mesh was drawn between.
    if (!runs.empty() && !steps.empty() && steps.back() == runs.size() - 1) {
        const QuadRun& last = runs.back();
        if (last.texture == texture && last.blend == blend && last.fogMode == fogMode) return;
    }
    QuadRun run;
    run.texture = texture;
    run.blend = blend;
    run.fogMode = fogMode;
    // Four vertices make a quad, so with 12 vertices queued the new run starts at quad 3.
    run.firstQuad = static_cast<uint32_t>(quads.size() / 4);
    runs.push_back(run);
}

void Renderer::Impl::addSpriteQuads(const Sprite& s, const CameraView& v) {
    // The pivot is a fraction of the size that lands on the local origin: pivot (0.5, 0) with size
    // (2, 4) spans x -1..1 and y 0..4.
    const float x0 = -s.pivot.x * s.size.x, x1 = x0 + s.size.x;
    const float y0 = -s.pivot.y * s.size.y, y1 = y0 + s.size.y;
    float u0 = s.uvRect.x, u1 = s.uvRect.x + s.uvRect.z;
    float vTop = s.uvRect.y, vBottom = s.uvRect.y + s.uvRect.w;
    // Flipping swaps texture coordinates and not corners, so the winding of the quad stays the
    // same.
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(vTop, vBottom);
    const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    glm::vec3 p[4];
    if (s.billboard) {
        const glm::vec3 origin(s.transform[3]);
        // A billboard keeps only position and scale from its transform; the lengths of the first
        // two columns give the scale, and the camera's axes replace the rotation.
        const glm::vec3 right = v.right * glm::length(glm::vec3(s.transform[0]));
        const glm::vec3 up = v.up * glm::length(glm::vec3(s.transform[1]));
        for (int k = 0; k < 4; ++k)
            p[k] = origin + right * corners[k].x + up * corners[k].y;
    } else {
        for (int k = 0; k < 4; ++k)
            p[k] = glm::vec3(s.transform * glm::vec4(corners[k], 0.0f, 1.0f));
    }
    const glm::vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    pushQuad(quads, p, uv, packRgba8(s.color));
    ++runs.back().quadCount;
}

void Renderer::Impl::addLineQuads(const Line& l, const CameraView& v) {
    const size_t n = l.points.size();
    // A loop adds the closing segment: 4 points give 4 segments, the last one ending at point 4 %
    // 4 = 0. At least one point is required, since n - 1 and i % n depend on it.
    const size_t segments = l.loop ? n : n - 1;
    auto point = [&](size_t i) {
        const glm::vec3& p = l.points[i % n];
        return l.worldSpace ? p : glm::vec3(l.transform * glm::vec4(p, 1.0f));
    };
    float total = 0.0f;
    for (size_t i = 0; i < segments; ++i)
        total += glm::distance(point(i), point(i + 1));
    // Also covers a single point, and keeps along / total from dividing by zero.
    if (total <= 0.0f) return;
    const bool ortho = v.camera->projection == Projection::Orthographic;

    // The ribbon's half-width vector at a point: across the line and across the view.
    auto side = [&](size_t i, float width) {
        const glm::vec3 p = point(i);
        // Adding n - 1 steps back one point without going below zero. The tangent runs from
        // neighbour to neighbour, so the two segments at a joint share one side vector and leave
        // no gap; in a loop, index n gives the same result as index 0.
        const glm::vec3 prev = (i == 0 && !l.loop) ? p : point(i + n - 1);
        const glm::vec3 next = (i == segments && !l.loop) ? p : point(i + 1);
        glm::vec3 tangent = next - prev;
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = v.right;
        const glm::vec3 toEye = ortho ? -v.forward : v.position - p;
        glm::vec3 s = glm::cross(tangent, toEye);
        const float len = glm::length(s);
        // A line seen end-on has no sideways direction, so the camera's up stands in.
        s = len > 1e-6f ? s / len : v.up;
        return s * (width * 0.5f);
    };
    float along = 0.0f;
    glm::vec3 a = point(0);
    float t0 = 0.0f;
    glm::vec3 sideA = side(0, l.startWidth);
    Color colorA = l.startColor;
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec3 b = point(i + 1);
        along += glm::distance(a, b);
        // Position along the line goes by length, not by point count: segments of 3 and 1 end at t
        // = 0.75 and 1.
        const float t1 = along / total;
        const glm::vec3 sideB = side(i + 1, l.startWidth + (l.endWidth - l.startWidth) * t1);
        const Color colorB = l.startColor + (l.endColor - l.startColor) * t1;
        const glm::vec3 p[4] = {a - sideA, b - sideB, b + sideB, a + sideA};
        const glm::vec2 uv[4] = {{t0, 1.0f}, {t1, 1.0f}, {t1, 0.0f}, {t0, 0.0f}};
        // The colour runs along the line: each end of the segment gets its own.
        const uint32_t ca = packRgba8(colorA), cb = packRgba8(colorB);
        quads.push_back({p[0], uv[0], ca});
        quads.push_back({p[1], uv[1], cb});
        quads.push_back({p[2], uv[2], cb});
        quads.push_back({p[3], uv[3], ca});
        ++runs.back().quadCount;
        a = b;
        t0 = t1;
        sideA = sideB;
        colorA = colorB;
    }
}

void Renderer::Impl::addParticleQuads(const ParticleEmitter& e, const CameraView& v) {
    const ParticleSettings& s = e.settings();
    const Particle* particles = e.particles();
    const glm::mat4& transform = e.transform();
    const glm::vec2 uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    for (uint32_t i = 0; i < e.particleCount(); ++i) {
        const Particle& pt = particles[i];
        const float t = std::clamp(pt.age / pt.lifetime, 0.0f, 1.0f);
        // Half the current size: size 2 with endSizeScale 0.5 at mid-life gives 0.5 * 2 * 0.75 =
        // 0.75.
        const float half = 0.5f * pt.size * (1.0f + (s.endSizeScale - 1.0f) * t);
        const Color tint = glm::vec4(1.0f) + (s.endColor - glm::vec4(1.0f)) * t;
        const uint32_t color = packRgba8(pt.color * tint);
        glm::vec3 centre = pt.position, velocity = pt.velocity;
        if (!s.worldSpace) {
            centre = glm::vec3(transform * glm::vec4(centre, 1.0f));
            // The 3x3 part leaves out the translation, which must not affect a velocity.
            velocity = glm::mat3(transform) * velocity;
        }
        glm::vec3 right, up;
        // Removes the part of the motion along the view direction, leaving what shows on screen.
        const glm::vec3 onScreen = velocity - v.forward * glm::dot(velocity, v.forward);
        const float speed = glm::length(onScreen);
        // The speed floor avoids dividing by almost zero, so a particle flying straight at the
        // camera is drawn as a plain rotated quad. Otherwise half 0.1, speed 5 and stretch 0.02
        // give a half-length of 0.2.
        if (s.stretch > 0.0f && speed > 1e-4f) {
            // Long along the motion, as thin as the particle across it.
            up = onScreen / speed * (half + speed * s.stretch);
            right = glm::normalize(glm::cross(up, v.forward)) * half;
        } else {
            const float c = std::cos(pt.rotation), sn = std::sin(pt.rotation);
            right = (v.right * c + v.up * sn) * half;
            up = (v.up * c - v.right * sn) * half;
        }
        const glm::vec3 p[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
        pushQuad(quads, p, uv, color);
        ++runs.back().quadCount;
    }
}

} // namespace eng::gfx
