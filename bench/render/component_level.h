#pragma once
// The component benchmark's worlds: the 500-object level built from scene objects and render
// components (a world camera, a weapon camera, a HUD canvas), the same triangles merged into one
// mesh for the ideal single draw, and an idle menu canvas. One World exists at a time.

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace bench {

struct ComponentLevel {
    std::unique_ptr<eng::World> world;
    std::vector<eng::ObjectHandle> movers;
    std::vector<glm::vec3> moverBase;
    std::vector<eng::ObjectHandle> hudTexts; // ammo counter and kill feed
    eng::ObjectHandle cooldown;
    int objects = 0; // scene objects that draw (the 500)
};

// A World drawing with the renderer, holding the level; static props are baked at its load.
void buildComponentLevel(eng::gfx::GraphicsDevice& device, eng::gfx::Renderer& renderer, ComponentLevel& out);
// Moves the dynamic objects and updates the HUD as a running level would, then runs a frame.
void runComponentLevelFrame(ComponentLevel& level, int frame);
// Every mesh triangle the level draws, in world space, as one instance seen by its world camera.
void buildComponentSingleDraw(eng::gfx::Renderer& renderer, ComponentLevel& level,
                              eng::gfx::RenderScene& out);
// A World with only the main menu's canvas: background, title and six buttons.
std::unique_ptr<eng::World> buildComponentMenu(eng::gfx::GraphicsDevice& device,
                                               eng::gfx::Renderer& renderer);

} // namespace bench
