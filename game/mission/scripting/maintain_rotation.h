#pragma once
// Keeps its object upright every frame: only the turn about the vertical axis is kept (the x and
// z parts of its rotation are dropped).

#include "engine/core/reflect.h"

namespace game {

class MaintainRotation : public eng::Component {
public:
    void Update() override;

    ENG_COMPONENT(MaintainRotation, eng::Component)
};

} // namespace game
