#pragma once
// The clicking of the spin wheel: each 2D contact with the wheel (tagged "Wheel") plays the
// coin cue.

#include "engine/core/reflect.h"

namespace game {

class SpinnerSound : public eng::Component {
public:
    void OnCollisionEnter2D(const eng::Collision2D& c) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    ENG_COMPONENT(SpinnerSound, eng::Component)

private:
    void touched(const eng::SceneObject& other);
};

}  // namespace game
