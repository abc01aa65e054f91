#pragma once
// Slow motion: drops the game time scale and lets it climb back to normal over
// slowDownLength seconds of real time while the player plays on.

#include "engine/core/reflect.h"

namespace game {

class TimeManagerScript : public eng::Component {
public:
    static inline eng::Handle<TimeManagerScript> Instance;

    float slowDownFactor = 0.05f;
    float slowDownLength = 2.f;
    bool isTime = false;

    void Awake() override;
    void Update() override;
    void DoSlowMotion();
    void StopTime();
    void StartTime();

    // Whether the in-level UI has the game paused; the in-level UI sets it.
    static inline bool inLevelUiPaused = false;

    ENG_COMPONENT(TimeManagerScript, eng::Component, ENG_FIELDS(slowDownFactor, slowDownLength, isTime),
                  ENG_OPS(DoSlowMotion, StopTime, StartTime))
};

}  // namespace game
