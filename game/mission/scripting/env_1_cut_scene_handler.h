#pragma once
// The first environment's cut-scene holder: it names the player figure of the scene and has no
// behaviour of its own.

#include "engine/core/reflect.h"

namespace game {

class Env_1_CutSceneHandler : public eng::Component {
public:
    eng::ObjectHandle player;

    ENG_COMPONENT(Env_1_CutSceneHandler, eng::Component, ENG_FIELDS(player))
};

} // namespace game
