#pragma once
// GrenadeAmount: a text that always shows the stored grenade count ("haveGrenades"), refreshed
// on the physics step.

#include "engine/core/reflect.h"
#include "engine/ui/text.h"

namespace game {

class GrenadeAmount : public eng::Component {
public:
    eng::Handle<eng::Text> textReference; // found on the same object before the first frame

    void Start() override;
    void FixedUpdate() override;

    ENG_COMPONENT(GrenadeAmount, eng::Component, ENG_FIELDS(textReference))

private:
    int shown_ = -1;
    bool shownOnce_ = false;
};

} // namespace game
