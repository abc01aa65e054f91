#pragma once
// The benchmark's scenes: a level-sized mix of 500 objects seen by a world camera and a weapon
// camera with a HUD on top, the same triangles merged into one mesh, and an idle menu.

#include <vector>

#include "engine/render/renderer.h"

namespace bench {

struct BenchScene {
    eng::gfx::RenderScene scene;
    eng::gfx::CameraHandle world, weapon;
    std::vector<eng::gfx::InstanceHandle> moving;
    std::vector<glm::mat4> movingBase;
    int objects = 0;            // scene objects (instances, sprites, lines, particle systems)
    eng::gfx::MeshData allTriangles; // every mesh instance of the frame, in world space
};

// Builds the 500-object scene; static props are batched before the first frame.
void buildLevel(eng::gfx::Renderer& renderer, BenchScene& out);
// Moves the dynamic objects and advances the particles, as a running level would.
void animateLevel(BenchScene& level, float t);
// The same triangles as one mesh in one instance, seen by the world camera, nothing else.
void buildSingleDraw(eng::gfx::Renderer& renderer, BenchScene& level, eng::gfx::RenderScene& out);
// A HUD over the level (health, ammo, minimap frame, crosshair, kill feed, buttons).
void buildHud(eng::gfx::UiDrawList& ui, int frame);
// An idle main menu: a background panel, a title and a column of buttons.
void buildMenu(eng::gfx::UiDrawList& ui);

} // namespace bench
