#pragma once
// A dot on the minimap for the object it sits on. Every active, enabled marker of the world is
// drawn by each MiniMap; removing the component (or deactivating its object) takes the dot off.

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace kit {

class MiniMapMarker : public eng::Component {
public:
    eng::Color color{1.f, 0.2f, 0.15f, 1.f};
    float size = 14.f;       // edge of the dot, UI units
    bool keepOnEdge = false; // out of range: drawn on the map's edge instead of hidden
    int order = 0;           // higher is drawn on top

    ENG_COMPONENT(MiniMapMarker, eng::Component, ENG_FIELDS(color, size, keepOnEdge, order))
};

} // namespace kit
