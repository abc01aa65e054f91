#pragma once
// A light. Directional lights shine along their object's +Z (position does not matter); point
// lights shine from the object's position and fade to nothing at `range`. The renderer uses
// the first enabled directional light and the four point lights nearest each camera.

#include "engine/core/color.h"
#include "engine/core/tags_layers.h"
#include "engine/render/light.h"
#include "engine/render/render_component.h"

namespace eng {

enum class LightType { Directional, Point };
ENG_ENUM_NAMES(LightType, "Directional", "Point")

class Light : public RenderComponent {
public:
    LightType lightType = LightType::Point; // (`type` names the component's reflected type)
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;                 // metres, point lights
    LayerMask cullingMask = kAllLayers; // layers it lights

    gfx::LightHandle backendHandle() const { return handle_; }

    ENG_COMPONENT(Light, RenderComponent, ENG_FIELDS(lightType, color, intensity, range, cullingMask))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void syncFields(RenderSystem& system) override;

private:
    void writeFields(gfx::Light& out) const;

    gfx::LightHandle handle_;
};

} // namespace eng
