#pragma once
// A scene's light environment: the ambient light from the sky and the ground, and distance
// fog. One per scene; the last enabled one wins. Without one the renderer's defaults apply.

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace eng {

class SceneEnvironment : public Component {
public:
    Color ambientSky{0.45f, 0.5f, 0.6f, 1.f};
    Color ambientGround{0.25f, 0.22f, 0.2f, 1.f};
    bool fog = false;
    Color fogColor{0.7f, 0.78f, 0.85f, 1.f};
    float fogStart = 30.f;  // metres from the camera where fog begins
    float fogEnd = 150.f;   // and where it is complete

    // Applied every frame, so a renderer attached later (an off-screen screenshot) and
    // values animated at run time both take effect.
    void LateUpdate() override;
    void OnDisable() override;

    ENG_COMPONENT(SceneEnvironment, Component,
                  ENG_FIELDS(ambientSky, ambientGround, fog, fogColor, fogStart, fogEnd))
};

}  // namespace eng
