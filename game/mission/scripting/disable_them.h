#pragma once
// Names the scene's barrel so the end-of-level victory can hide it (instance, set before the
// first frame).

#include "engine/core/reflect.h"

namespace game {

class DisableThem : public eng::Component {
public:
    static inline eng::Handle<DisableThem> instance;

    eng::ObjectHandle barrel;

    void Start() override;

    ENG_COMPONENT(DisableThem, eng::Component, ENG_FIELDS(barrel))
};

} // namespace game
