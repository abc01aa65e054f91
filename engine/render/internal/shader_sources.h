#pragma once
// Private to engine/render: the GLSL ES 3.00 programs (ShaderProgram::build adds the #version line).

namespace eng::gfx::shaders {

// Lit or unlit meshes, instanced: per-instance world matrix in attributes 4..7.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Camera-facing and screen-space quads: sprites, lines, particles and the UI.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// The sky gradient behind a camera's view.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

} // namespace eng::gfx::shaders
