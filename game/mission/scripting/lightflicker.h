#pragma once
// A flickering light: every frame its intensity moves between the minimum and the maximum by
// smooth noise over time; each light starts at its own random place in the noise.

#include "engine/core/reflect.h"
#include "engine/render/light_component.h"

namespace game {

class Lightflicker : public eng::Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    eng::Handle<eng::Light> mylight; // its own light when not set
    float randomintensity = 0.f;

    void Awake() override;
    void Start() override;
    void Update() override;

    ENG_COMPONENT(Lightflicker, eng::Component,
                  ENG_FIELDS(minFlickerIntensity, maxFlickerIntensity, mylight, randomintensity))
};

// Smooth 2D gradient noise in [0, 1].
float perlinNoise(float x, float y);

} // namespace game
