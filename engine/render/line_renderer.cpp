/*
 * Mirrors this component's points and style into a line record in the render scene, reached
 * through a stored handle. The setters change the component first and then push the whole set of
 * fields, so the component stays the source and the record is a copy. Transform and layer travel
 * separately, through their own change callbacks.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

// Leaves transform and layer alone, so a field sync cannot overwrite what createBackend and the
// change callbacks put there.
void writeFields(const LineRenderer& r, gfx::Line& out) {
    // Assignment reuses the backend's storage: a steady line allocates nothing.
    if (out.points != r.positions) out.points = r.positions;
    out.worldSpace = r.useWorldSpace;
    out.loop = r.loop;
    out.startWidth = out.endWidth = r.width;
    out.startColor = out.endColor = {r.color.r, r.color.g, r.color.b, r.color.a};
    out.blend = r.additive ? gfx::BlendMode::Additive : gfx::BlendMode::Transparent;
}

} // namespace

void LineRenderer::createBackend(RenderSystem& system, const glm::mat4& world) {
    gfx::Line line;
    writeFields(*this, line);
    line.transform = world;
    line.layer = objectLayer();
    handle_ = system.scene()->createLine(line);
}

void LineRenderer::releaseBackend(RenderSystem& system) {
    system.scene()->destroyLine(handle_);
    handle_ = {};
}

void LineRenderer::transformChanged(RenderSystem& system, const glm::mat4& world) {
    if (gfx::Line* l = system.scene()->line(handle_)) l->transform = world;
}

void LineRenderer::layerChanged(RenderSystem& system, uint32_t layer) {
    if (gfx::Line* l = system.scene()->line(handle_)) l->layer = layer;
}

void LineRenderer::syncFields(RenderSystem& system) {
    if (gfx::Line* l = system.scene()->line(handle_)) writeFields(*this, *l);
}

void LineRenderer::push() {
    // Without a backend the new values just stay in the fields; createBackend copies them later.
    if (!hasBackend()) return;
    if (RenderSystem* system = RenderSystem::find(World::require())) syncFields(*system);
}

void LineRenderer::setPositions(const std::vector<glm::vec3>& points) {
    positions = points;
    push();
}

void LineRenderer::setPosition(size_t index, const glm::vec3& point) {
    // An index past the end grows the line and fills the gap with the same point: with 2
    // positions, index 4 gives 5, and entries 2, 3 and 4 are all equal.
    if (index >= positions.size()) positions.resize(index + 1, point);
    positions[index] = point;
    push();
}

void LineRenderer::setWidth(float w) {
    width = w;
    push();
}

void LineRenderer::setColor(const Color& c) {
    color = c;
    push();
}

} // namespace eng
