#pragma once
// A high camera that keeps beside the player: every frame at (player x + cameraDistance,
// cameraHeight, player z).

#include "engine/core/reflect.h"

namespace game {

class follow_player : public eng::Component {
public:
    eng::ObjectHandle player;
    float cameraHeight = 10.f;
    float cameraDistance = 5.f;

    void Update() override;

    ENG_COMPONENT(follow_player, eng::Component, ENG_FIELDS(player, cameraHeight, cameraDistance))
};

} // namespace game
