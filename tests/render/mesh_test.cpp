// Mesh generators, the OBJ reader and terrain: geometry a renderer and a physics shape can trust.

#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/height_map.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/obj_loader.h"

namespace eng::gfx {
namespace {

// Every triangle winds counter-clockwise seen from outside (closed, convex-ish shapes around the
// origin), normals are unit length and point outwards, indices are in range.
void expectClosedOutwardMesh(const MeshData& m, const char* name) {
    // These checks are fatal because the loops below read the indices in threes and use them to
    // subscript the vertices.
    ASSERT_FALSE(m.indices.empty()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    // Outwards is measured from the middle of the bounds, so a mesh need not sit at the origin,
    // but each face must look away from that middle. Two separate shapes in one mesh would not
    // pass.
    const glm::vec3 centre = m.bounds().center();
    for (uint32_t i : m.indices)
        ASSERT_LT(i, m.vertices.size()) << name;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
        // For a counter-clockwise triangle this points towards the viewer, and its length is twice
        // the area, so the limit on the next line rejects slivers and collapsed corners.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(n), 1e-7f) << name << ": degenerate triangle " << t / 3;
        const glm::vec3 outwards = (a.position + b.position + c.position) / 3.0f - centre;
        EXPECT_GT(glm::dot(n, outwards), 0.0f) << name << ": triangle " << t / 3 << " faces inwards";
        // Only the sign is compared, since a smooth normal leans away from its face's own normal.
        // Flat and smooth meshes can both pass.
        EXPECT_GT(glm::dot(a.normal, n), 0.0f) << name << ": normal disagrees with winding";
    }
    for (const Vertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
        EXPECT_GE(v.uv.x, -1e-5f) << name;
        EXPECT_LE(v.uv.x, 1.0f + 1e-5f) << name;
        EXPECT_GE(v.uv.y, -1e-5f) << name;
        EXPECT_LE(v.uv.y, 1.0f + 1e-5f) << name;
    }
}

TEST(MeshPrimitives, ClosedShapesAreOutwardFacingWithTheirConventionalSizes) {
    struct Case {
        const char* name;
        MeshData mesh;
        // Full extent of the bounds along each axis, not half of it.
        glm::vec3 size;
    };
    // Coarse shapes do not fill their circle. The sphere with 5 segments and 3 rings has its
    // widest rings at sin 60° = 0.866, so its width is 2 * sin 72° * 0.866 = 1.647 and its depth
    // (1 + cos 36°) * 0.866 = 1.567. The prism of radius 0.5 is 2 * 0.5 * sin 60° = 0.866 wide and
    // 0.5 + 0.25 = 0.75 deep. The short capsule comes out 1 high, its full diameter.
    const Case cases[] = {
        {"cube", makeCube(), {1, 1, 1}},
        {"box", makeCube({2, 0.5f, 3}), {2, 0.5f, 3}},
        {"sphere", makeSphere(), {1, 1, 1}},
        {"coarse sphere", makeSphere(1.0f, 5, 3), {1.647f, 2, 1.567f}},
        {"capsule", makeCapsule(), {1, 2, 1}},
        {"short capsule", makeCapsule(0.5f, 0.5f), {1, 1, 1}},
        {"cylinder", makeCylinder(), {1, 2, 1}},
        {"cone", makeCylinder(0.5f, 1.0f, 12, 0.0f), {1, 1, 1}},
        {"prism", makeCylinder(0.5f, 1.0f, 3), {0.866f, 1, 0.75f}},
    };
    for (const Case& c : cases) {
        expectClosedOutwardMesh(c.mesh, c.name);
        const glm::vec3 size = c.mesh.bounds().max - c.mesh.bounds().min;
        EXPECT_NEAR(size.x, c.size.x, 0.01f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 0.01f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 0.01f) << c.name;
        // Flattening works in place, so a copy is taken. It may change vertices and normals, but
        // must keep the winding and the number of triangles.
        MeshData faceted = c.mesh;
        faceted.flatten();
        expectClosedOutwardMesh(faceted, c.name);
        EXPECT_EQ(faceted.triangleCount(), c.mesh.triangleCount()) << c.name;
    }
}

TEST(MeshPrimitives, PlaneAndQuadFaceTheirAxis) {
    const MeshData plane = makePlane(10, 4, 5, 2);
    // Five by two cells with two triangles in each, 20 in all.
    EXPECT_EQ(plane.triangleCount(), 5u * 2u * 2u);
    const MeshData quad = makeQuad(2, 1);
    // The pairs hold pointers so that the loop does not copy the meshes.
    for (const auto& [mesh, normal] :
         {std::pair{&plane, glm::vec3(0, 1, 0)}, std::pair{&quad, glm::vec3(0, 0, 1)}}) {
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const glm::vec3 a = mesh->vertices[mesh->indices[t]].position;
            const glm::vec3 n = glm::cross(mesh->vertices[mesh->indices[t + 1]].position - a,
                                           mesh->vertices[mesh->indices[t + 2]].position - a);
            EXPECT_GT(glm::dot(n, normal), 0.0f);
        }
    }
    // A quad of 2 x 1 is centred on the origin, so its far corner is at half its size.
    EXPECT_EQ(quad.bounds().max, glm::vec3(1, 0.5f, 0));
    // The quad's top-left corner shows the texture's top-left texel.
    for (const Vertex& v : quad.vertices) {
        if (v.position.x < 0 && v.position.y > 0) {
            EXPECT_EQ(v.uv, glm::vec2(0, 0));
        }
    }
}

TEST(MeshData, AppendMovesNormalsAndKeepsWindingUnderMirroring) {
    const MeshData cube = makeCube();
    MeshData combined;
    // The scale applies before the move: the cube spans -1..1 in x, then 4..6. With the mirrored
    // cube at -0.5..0.5 the combined bounds run from -0.5 to 6.
    combined.append(cube, glm::translate(glm::mat4(1), {5, 0, 0}) * glm::scale(glm::mat4(1), {2, 1, 1}));
    combined.append(cube, glm::scale(glm::mat4(1), {-1, 1, 1})); // mirrored
    EXPECT_EQ(combined.vertices.size(), 2 * cube.vertices.size());
    EXPECT_EQ(combined.bounds().min, glm::vec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(combined.bounds().max, glm::vec3(6, 0.5f, 0.5f));
    // The mirrored cube is checked alone because the outward test needs one shape around one
    // centre. Mirroring one axis turns every triangle inside out, so append has to reverse the
    // index order to keep the faces outward.
    MeshData mirrored;
    mirrored.append(cube, glm::scale(glm::mat4(1), {-1, 1, 1}));
    expectClosedOutwardMesh(mirrored, "mirrored cube");
    MeshData skewed;
    // Under an uneven scale, normals cannot be transformed like positions: they would tilt off the
    // surface and lose unit length. The helper checks their length and their agreement with the
    // winding.
    skewed.append(makeSphere(), glm::scale(glm::mat4(1), {3, 1, 0.5f}));
    expectClosedOutwardMesh(skewed, "squashed sphere");
}

TEST(ObjLoader, ReadsTheUsualFaceForms) {
    const char* text = R"(# a unit square in two forms and a triangle
o square
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl whatever
s off
f 1/1/1 2/2/1 3/3/1 4/4/1
f -4//1 -3//1 -2//1
f 1 2 4
)";
    MeshData mesh;
    std::string error;
    // The face with four corners becomes two triangles. Negative indices count back from the
    // latest vertex, so -4, -3, -2 name vertices 1, 2, 3 here. The usemtl and s lines must not
    // stop the parse.
    ASSERT_TRUE(parseObj(text, mesh, &error)) << error;
    EXPECT_EQ(mesh.triangleCount(), 2u + 1u + 1u);
    EXPECT_EQ(mesh.bounds().max, glm::vec3(1, 1, 0));
    // OBJ's v runs up the image; ours runs down.
    bool sawTopLeft = false;
    for (const Vertex& v : mesh.vertices) {
        if (v.position == glm::vec3(0, 1, 0) && v.uv == glm::vec2(0, 0)) sawTopLeft = true;
        // The last face gives no normals, so this also requires the reader to fill them in.
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawTopLeft);
}

TEST(ObjLoader, FacesWithoutNormalsGetFlatOnes) {
    MeshData mesh;
    // The edges from the first corner are (1, 0, 0) and (0, 0, -1). Their cross product is (0, 1,
    // 0), so each corner gets a normal straight up.
    ASSERT_TRUE(parseObj("v 0 0 0\nv 1 0 0\nv 0 0 -1\nf 1 2 3\n", mesh));
    for (const Vertex& v : mesh.vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

TEST(ObjLoader, BrokenFilesSayWhereAndWhy) {
    struct Case {
        const char* text;
        // What the message must begin with: file, line and, where the wording matters, the reason.
        // The line is 0 when the fault belongs to no single line, as with a file that has no
        // faces.
        const char* where;
    };
    // Indices in OBJ start at 1, so 0 is as wrong as one past the end. Texture and normal indices
    // are checked against their own lists, which are empty in the 1/7 and 1//2 cases.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0\n", "crate.obj:2:"},
        {"v 0 0 0\nf 1 2 3\n", "crate.obj:2: bad vertex index"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/7 2 3\n", "crate.obj:4: bad texture coordinate index"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//2 2 3\n", "crate.obj:4: bad normal index"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "crate.obj:3: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "crate.obj:4: bad vertex index"},
        {"v 0 0 0\nv x 0 0\n", "crate.obj:2:"},
        {"# nothing\n", "crate.obj:0: no faces"},
    };
    for (const Case& c : cases) {
        MeshData mesh;
        std::string error;
        // The last argument is the name the parser puts in its messages, as the text itself comes
        // from no file.
        EXPECT_FALSE(parseObj(c.text, mesh, &error, "crate.obj")) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << "got: " << error;
        EXPECT_TRUE(mesh.vertices.empty()) << "a failed parse leaves the output alone";
    }
    MeshData mesh;
    std::string error;
    EXPECT_FALSE(loadObj("/nonexistent/model.obj", mesh, &error));
    EXPECT_NE(error.find("/nonexistent/model.obj"), std::string::npos);
}

TEST(Terrain, MeshFollowsTheHeightsAndBands) {
    HeightMap map(3, 3);
    map.set(1, 1, 1.0f); // a single peak in the middle
    TerrainOptions o;
    o.size = {20, 20};
    o.heightScale = 5;
    // Each band gives its upper height and its colour: green up to 1, then white up to 100.
    o.bands = {{1.0f, {0, 1, 0, 1}}, {100, {1, 1, 1, 1}}};
    const MeshData mesh = makeTerrainMesh(map, o);
    // Three by three samples make two by two cells of two triangles each.
    EXPECT_EQ(mesh.triangleCount(), 8u);
    EXPECT_FLOAT_EQ(mesh.bounds().max.y, 5.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().min.x, -10.0f);
    EXPECT_FLOAT_EQ(terrainHeightAt(map, o, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(terrainHeightAt(map, o, -10, -10), 0.0f);
    // Halfway between the peak at (0, 0) and the corner at (10, 10) the height is 2.5, because the
    // cell's diagonal joins those two points. Blending all four corners of the cell would give
    // 1.25 instead.
    EXPECT_FLOAT_EQ(terrainHeightAt(map, o, 5, 5), 2.5f);
    EXPECT_FLOAT_EQ(terrainHeightAt(map, o, 500, 0), 0.0f) << "clamped at the edge";
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                     &c = mesh.vertices[mesh.indices[t + 2]];
        EXPECT_GT(a.normal.y, 0.0f) << "terrain faces up";
        EXPECT_GT(glm::cross(b.position - a.position, c.position - a.position).y, 0.0f);
        // Faces touching the peak have a mean height of 5/3, in the second band; the rest are flat.
        const bool touchesPeak = std::max({a.position.y, b.position.y, c.position.y}) > 4.0f;
        EXPECT_EQ(a.color, touchesPeak ? 0xffffffffu : packRgba8({0, 1, 0, 1}));
        // The colour belongs to the whole face, so faces in different bands cannot share vertices
        // along their common edge.
        EXPECT_EQ(b.color, a.color);
    }
    // The height query lies on the mesh's faces, not on a smoother surface.
    for (float x : {-7.3f, -2.0f, 3.1f, 8.8f}) {
        // The sample points avoid the grid lines and lie within the terrain's -10..10, so a face
        // must be found under each one.
        for (float z : {-6.1f, 0.4f, 4.9f}) {
            const float h = terrainHeightAt(map, o, x, z);
            bool onFace = false;
            for (size_t t = 0; t < mesh.indices.size() && !onFace; t += 3) {
                const glm::vec3 a = mesh.vertices[mesh.indices[t]].position,
                                b = mesh.vertices[mesh.indices[t + 1]].position,
                                c = mesh.vertices[mesh.indices[t + 2]].position;
                const glm::vec3 n = glm::cross(b - a, c - a);
                // Barycentric test in XZ, then the plane's height there.
                auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
                    // Twice the signed area of p, q, r: the sign tells on which side of the line p
                    // to q the point r lies, and zero means on it.
                    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
                };
                const glm::vec2 p(x, z), pa(a.x, a.z), pb(b.x, b.z), pc(c.x, c.z);
                const float s1 = side(pa, pb, p), s2 = side(pb, pc, p), s3 = side(pc, pa, p);
                // The point is inside when it is on the same side of all three edges. Both signs
                // are accepted because the winding can look reversed once y is dropped, and zero
                // counts so that a point on a shared edge is not missed.
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
                    // The face's plane solved for y. This divides by n.y, which the loop above
                    // expects to be positive for every face.
                    const float y = a.y - (n.x * (x - a.x) + n.z * (z - a.z)) / n.y;
                    EXPECT_NEAR(h, y, 1e-4f) << x << "," << z;
                    onFace = true;
                }
            }
            EXPECT_TRUE(onFace);
        }
    }
}

TEST(Terrain, NoiseIsRepeatableAndInRange) {
    const HeightMap a = HeightMap::fromNoise(33, 17, 42), b = HeightMap::fromNoise(33, 17, 42),
                    c = HeightMap::fromNoise(33, 17, 43);
    bool differs = false;
    for (int z = 0; z < 17; ++z) {
        for (int x = 0; x < 33; ++x) {
            EXPECT_EQ(a.at(x, z), b.at(x, z));
            EXPECT_GE(a.at(x, z), 0.0f);
            EXPECT_LE(a.at(x, z), 1.0f);
            // Gathered over the whole map, since two seeds may still agree at single samples.
            differs |= a.at(x, z) != c.at(x, z);
        }
    }
    EXPECT_TRUE(differs);
    Image grey(4, 2, packRgba8({0.5f, 0.5f, 0.5f, 1}));
    // Half grey has no exact value in 8 bits (127/255 or 128/255), hence the tolerance. Sample (3,
    // 1) is the last pixel of the 4 x 2 image.
    EXPECT_NEAR(HeightMap::fromImage(grey).at(3, 1), 0.5f, 0.01f);
}

} // namespace
} // namespace eng::gfx
