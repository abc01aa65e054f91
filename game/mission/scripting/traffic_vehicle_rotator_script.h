#pragma once
// Turns its object by `rotations` degrees every frame while isRotate (wheels, fans, signs).

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace game {

class TrafficVehicleRotatorScript : public eng::Component {
public:
    glm::vec3 rotations{0.f};
    float speed = 10.f; // not read
    bool isRotate = true;

    void Update() override;

    ENG_COMPONENT(TrafficVehicleRotatorScript, eng::Component, ENG_FIELDS(rotations, speed, isRotate))
};

} // namespace game
