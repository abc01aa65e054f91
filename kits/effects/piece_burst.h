#pragma once
// Throws a burst of loose pieces (coins, debris) through the world's MeshShatter each time its
// object becomes active.

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"

namespace kit {

class PieceBurst : public eng::Component {
public:
    eng::Color color{1.f, 0.8f, 0.2f, 1.f};
    int count = 12;
    float size = 0.12f; // edge of a piece, metres
    float speed = 3.f;  // outward speed, metres per second
    eng::PrimitiveType shape = eng::PrimitiveType::Cylinder;

    void OnEnable() override;

    ENG_COMPONENT(PieceBurst, eng::Component, ENG_FIELDS(color, count, size, speed, shape))
};

} // namespace kit
