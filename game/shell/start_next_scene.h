#pragma once
// The start-up splash: reports the splash to analytics and opens the main menu after a few
// seconds of real time.

#include "engine/core/reflect.h"

namespace game {

class StartNextScene : public eng::Component {
public:
    int mNextScene = 1;
    float mPlaySceneInSeconds = 6.f;

    void Start() override;
    eng::Sequence PlayNextScene();

    ENG_COMPONENT(StartNextScene, eng::Component, ENG_FIELDS(mNextScene, mPlaySceneInSeconds), ENG_OPS(PlayNextScene))
};

}  // namespace game
