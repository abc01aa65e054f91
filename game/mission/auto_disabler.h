#pragma once
// An auto-hiding pop-up (headshot, kill notices). With isDestroy, `time` seconds of game time
// after each activation it goes: with isHeadshotAnim it shrinks to nothing and hides 2 s later
// (DisablingHeadshotIcon); without, it clears the level manager's headShot flag and hides at
// once. Only that second form clears the flag that holds back the kill sticker.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace game {

class AutoDisabler : public eng::Component {
public:
    float time = 2.f;
    bool isHeadshotAnim = false;
    bool isDestroy = false;

    void OnEnable() override;
    void DisablingHeadshotIcon();

    ENG_COMPONENT(AutoDisabler, eng::Component, ENG_FIELDS(time, isHeadshotAnim, isDestroy),
                  ENG_OPS(DisablingHeadshotIcon))

private:
    eng::Sequence hideLater();

    glm::vec3 shownScale_{1.f};
    bool shrunk_ = false;
};

} // namespace game
