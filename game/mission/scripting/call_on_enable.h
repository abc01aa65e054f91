#pragma once
// Scene wiring: runs its calls each time it is activated (a cut-scene's last object raising
// the complete screen, a tutorial starting its first step as its level comes up).

#include "engine/core/call_list.h"
#include "engine/core/reflect.h"

namespace game {

class CallOnEnable : public eng::Component {
public:
    eng::CallList calls;

    void OnEnable() override;

    ENG_COMPONENT(CallOnEnable, eng::Component, ENG_FIELDS(calls))
};

} // namespace game
