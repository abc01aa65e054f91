#pragma once
// Generated meshes with normals and UVs. Sizes follow the usual engine conventions (a unit cube,
// a sphere of diameter 1, a capsule and a cylinder 2 tall, a 10 x 10 plane, a unit quad), all
// centred on the origin. UV (0, 0) is the top-left of a texture.

#include "engine/render/mesh_data.h"

namespace eng::gfx {

MeshData makeCube(const glm::vec3& size = glm::vec3(1.0f));
// segments around the Y axis (>= 3), rings from pole to pole (>= 2).
MeshData makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// height is the full height, caps included; capRings per hemisphere (>= 1).
MeshData makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
// A cylinder along Y with caps; a topRadius of 0 makes a cone, a negative one copies radius.
MeshData makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, float topRadius = -1.0f);
// A subdivided plane in XZ facing +Y.
MeshData makePlane(float width = 10.0f, float depth = 10.0f, int divisionsX = 10, int divisionsZ = 10);
// A plane in XY facing +Z: sprites, billboards, screens.
MeshData makeQuad(float width = 1.0f, float height = 1.0f);

} // namespace eng::gfx
