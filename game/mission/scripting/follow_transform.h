#pragma once
// Keeps to its target every frame: the target's position, and its facing when faceForward.

#include "engine/core/reflect.h"

namespace game {

class FollowTransform : public eng::Component {
public:
    eng::ObjectHandle targetTransform;
    bool faceForward = false;

    void Update() override;

    ENG_COMPONENT(FollowTransform, eng::Component, ENG_FIELDS(targetTransform, faceForward))
};

} // namespace game
