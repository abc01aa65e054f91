#pragma once
// Holds a bird's animation for its first 5 s, so that birds placed together do not move in step.

#include "engine/core/reflect.h"

namespace game {

class DeactivateDuck : public eng::Component {
public:
    void Start() override;

    ENG_COMPONENT(DeactivateDuck, eng::Component)

private:
    eng::Sequence enableLater();
};

} // namespace game
