#pragma once
// A polyline drawn as a ribbon that faces the camera: tracers, laser sights, trails. Points are
// in world space, or local to the object when useWorldSpace is off.

#include "engine/core/color.h"
#include "engine/render/line.h"
#include "engine/render/render_component.h"

#include <vector>

namespace eng {

class LineRenderer : public RenderComponent {
public:
    std::vector<glm::vec3> positions; // two or more to draw anything
    float width = 0.1f;               // metres
    Color color = Color::white();
    bool useWorldSpace = true;
    bool loop = false;     // joins the last point back to the first
    bool additive = false; // adds light (glows) instead of blending

    void setPositions(const std::vector<glm::vec3>& points);
    void setPosition(size_t index, const glm::vec3& point);
    int positionCount() const { return static_cast<int>(positions.size()); }
    void setWidth(float w);
    void setColor(const Color& c);

    ENG_COMPONENT(LineRenderer, RenderComponent,
                  ENG_FIELDS(positions, width, color, useWorldSpace, loop, additive))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void layerChanged(RenderSystem& system, uint32_t layer) override;
    void syncFields(RenderSystem& system) override;

private:
    void push();

    gfx::LineHandle handle_;
};

} // namespace eng
