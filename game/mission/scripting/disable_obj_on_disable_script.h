#pragma once
// With isSound, each activation spawns the `audios` template and removes the copy `duration`
// seconds later. When the component is switched off, its object goes off with it.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class DisableObjOnDisableScript : public eng::Component {
public:
    eng::TemplateRef audios;
    bool isSound = false;
    float duration = 0.f;

    void OnEnable() override;
    void OnDisable() override;

    ENG_COMPONENT(DisableObjOnDisableScript, eng::Component, ENG_FIELDS(audios, isSound, duration))
};

} // namespace game
