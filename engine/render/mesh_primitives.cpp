/*
 * Builds shapes centred on the origin, with normals, texture coordinates and outward
 * counter-clockwise triangles already in place. Round shapes are written as a profile and spun
 * around Y; the spinning and cap helpers append to the mesh they are given, which lets a cylinder
 * put side and caps in one mesh. The flat-sided shapes write their corners directly. Corners are
 * repeated where normals or texture coordinates must differ, as at cube edges, cylinder rims and
 * the seam. Segment, ring and division counts are raised to a working minimum before they are used
 * as divisors.
 */
#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

namespace {

constexpr float kPi = 3.14159265358979f;

// One point of a profile that is spun around the Y axis; (normalR, normalY) is its normal in the
// profile plane and v its texture coordinate down the profile.
struct ProfilePoint {
    float radius, y, normalR, normalY, v;
};

// The profile must run from top to bottom, or the triangles face inward. Callers make sure
// segments is at least 3.
void lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    // The first column is repeated at the end so that u can reach 1 at the seam instead of running
    // back to 0 across the last quad.
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * j / segments;
            const float s = std::sin(phi), c = std::cos(phi);
            Vertex v;
            v.position = {p.radius * s, p.y, p.radius * c};
            v.normal = glm::normalize(glm::vec3(p.normalR * s, p.normalY, p.normalR * c));
            v.uv = {static_cast<float>(j) / segments, p.v};
            mesh.vertices.push_back(v);
        }
    }
    for (uint32_t k = 0; k + 1 < profile.size(); ++k) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // Corners run top left, bottom left, bottom right, top right as seen from outside.
            // With base 0, 8 segments, k = 1 and j = 2 they are 11, 20, 21 and 12.
            const uint32_t a = base + k * columns + j, b = a + columns, c = b + 1, d = a + 1;
            // Skip the zero-area halves of the quads that touch a pole.
            if (profile[k + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            // This half has its edge a-d on the upper ring, the other has b-c on the lower one, so
            // each test looks at the ring that could collapse. A sphere of 4 segments and 3 rings
            // gets 4 + 8 + 4 triangles.
            if (profile[k].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
    }
}

// A flat disc at height y facing up (or down), for cylinder caps.
void disc(MeshData& mesh, float radius, float y, bool up, int segments) {
    const uint32_t centre = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * kPi * j / segments;
        const float s = std::sin(phi), c = std::cos(phi);
        // The v direction flips for the lower cap so that a texture is not mirrored when seen from
        // below.
        mesh.vertices.push_back(
            {{radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * (up ? c : -c)}});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t a = centre + 1 + j, b = a + 1;
        // The rim runs counter-clockwise seen from above, so a downward cap swaps two corners to
        // face outward.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
}

} // namespace

MeshData makeCube(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    // normal, right, up with right x up = normal, so each face winds counter-clockwise outside.
    const glm::vec3 faces[6][3] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& f : faces) {
        // Each face gets its own 4 vertices, 24 in all, because a corner shared by three faces
        // would need three normals.
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        const glm::vec3 n = f[0], r = f[1], u = f[2];
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            Vertex v;
            // The corner is found on a cube reaching from -1 to 1, then scaled per axis. For size
            // (2, 4, 6) the first corner of the +X face is (1, -1, 1) times (1, 2, 3), which is
            // (1, -2, 3).
            v.position = (n + r * c.x + u * c.y) * h;
            v.normal = n;
            v.uv = {0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y};
            mesh.vertices.push_back(v);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

MeshData makeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // One ring would leave only the two poles and no triangles; two give an equator between them.
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float theta = kPi * i / rings;
        // The sine of a rounded pi is not exactly zero, and lathe recognises a pole only by a
        // radius of zero, so the last ring is set by hand.
        const float s = i == rings ? 0.0f : std::sin(theta), c = std::cos(theta);
        profile.push_back({radius * s, radius * c, s, c, static_cast<float>(i) / rings});
    }
    MeshData mesh;
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData makeCapsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // The height includes both caps: radius 0.5 and height 2 leave half = 0.5. A height below
    // twice the radius gives a sphere, not overlapping caps.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * half + 2.0f * radius;
    std::vector<ProfilePoint> profile;
    auto add = [&](float theta, float offset) {
        const float s = std::sin(theta), c = std::cos(theta);
        const float y = radius * c + offset;
        // Here v follows height, not distance along the surface: with radius 0.5 and height 2 the
        // equators fall at 0.25 and 0.75.
        profile.push_back({radius * s, y, s, c, (half + radius - y) / total});
    };
    // The upper cap ends on its equator and the lower cap starts on its own; the band lathe draws
    // between those two rings is the straight side.
    for (int i = 0; i <= capRings; ++i)
        add(0.5f * kPi * i / capRings, half);
    // With no straight part the two equators coincide: one ring, not a band of zero height.
    for (int i = half > 0.0f ? 0 : 1; i <= capRings; ++i)
        add(0.5f * kPi + 0.5f * kPi * i / capRings, -half);
    // Exact zeros at the poles let lathe drop the collapsed triangles in spite of rounding in the
    // sine.
    profile.front().radius = 0.0f;
    profile.back().radius = 0.0f;
    MeshData mesh;
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments, float topRadius) {
    segments = std::max(segments, 3);
    // A negative top radius means straight sides; zero is kept and makes a cone, whose top cap is
    // then left out.
    if (topRadius < 0.0f) topRadius = radius;
    const float h = height * 0.5f;
    // The side normal leans up by the slope of the side, so cones shade correctly.
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius - topRadius));
    MeshData mesh;
    lathe(mesh, {{topRadius, h, n.x, n.y, 0.0f}, {radius, -h, n.x, n.y, 1.0f}}, segments);
    // The caps bring their own rim vertices, so the edge between side and cap stays sharp.
    if (topRadius > 0.0f) disc(mesh, topRadius, h, true, segments);
    if (radius > 0.0f) disc(mesh, radius, -h, false, segments);
    return mesh;
}

MeshData makePlane(float width, float depth, int divisionsX, int divisionsZ) {
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    MeshData mesh;
    for (int j = 0; j <= divisionsZ; ++j) {
        for (int i = 0; i <= divisionsX; ++i) {
            const float u = static_cast<float>(i) / divisionsX, v = static_cast<float>(j) / divisionsZ;
            mesh.vertices.push_back({{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}});
        }
    }
    // A row has one more vertex than it has cells. With 2 divisions across, row is 3 and the cell
    // at i = 1, j = 1 uses 4, 7, 8 and 5, counter-clockwise seen from above.
    const uint32_t row = static_cast<uint32_t>(divisionsX) + 1;
    for (uint32_t j = 0; j < static_cast<uint32_t>(divisionsZ); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(divisionsX); ++i) {
            const uint32_t a = j * row + i, b = a + row, c = b + 1, d = a + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

MeshData makeQuad(float width, float height) {
    MeshData mesh;
    const float w = width * 0.5f, h = height * 0.5f;
    const glm::vec3 n(0, 0, 1);
    // Starts at the bottom left and goes counter-clockwise; v is 1 at the bottom and 0 at the top,
    // as on the cube's sides.
    mesh.vertices = {
        {{-w, -h, 0}, n, {0, 1}}, {{w, -h, 0}, n, {1, 1}}, {{w, h, 0}, n, {1, 0}}, {{-w, h, 0}, n, {0, 0}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace eng::gfx
