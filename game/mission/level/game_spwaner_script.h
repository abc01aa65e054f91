#pragma once
// Brings up an environment object and a copy of the gameplay holder template when it comes on.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class GameSpwanerScript : public eng::Component {
public:
    eng::TemplateRef gameHolder;
    eng::ObjectHandle Env;

    void OnEnable() override;

    ENG_COMPONENT(GameSpwanerScript, eng::Component, ENG_FIELDS(gameHolder, Env))
};

} // namespace game
