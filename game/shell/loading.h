#pragma once
// The StickMan loading scene: after three seconds it loads the level scene named under
// "LevelName", asking again every frame until the scene changes.

#include "engine/core/reflect.h"

namespace game {

class Loading : public eng::Component {
public:
    float timer = 0.f;

    void Update() override;

    ENG_COMPONENT(Loading, eng::Component, ENG_FIELDS(timer))
};

}  // namespace game
