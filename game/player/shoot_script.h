#pragma once
// ShootScript: each time the primary pointer goes down, launches a copy of the tracer body
// from the spawn point, flying along this object's right axis at tracerSpeed.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class ShootScript : public eng::Component {
public:
    eng::TemplateRef tracer; // a physics body
    eng::ObjectHandle tracerSpawnPoint;
    float tracerSpeed = 0.f; // m/s

    void Update() override;

    ENG_COMPONENT(ShootScript, eng::Component, ENG_FIELDS(tracer, tracerSpawnPoint, tracerSpeed))
};

} // namespace game
