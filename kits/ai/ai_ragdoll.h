#pragma once
// Ragdoll death. While the fighter lives its bones (Rigidbodies on the body's parts, usually
// carrying the hit volumes) are kinematic and follow the body; activate() makes them dynamic,
// so the joints between them (CharacterJoint, HingeJoint on the bones) take hold and the body
// falls under gravity. It also switches off what would keep posing or moving the body: the
// navigation agent, animators and clip players in the tree. The bone the killing shot hit is
// pushed along the shot. Bones of one body do not collide with each other.

#include "engine/core/reflect.h"
#include "engine/physics/rigidbody.h"

#include <vector>

namespace kit {

struct DamageInfo;

class AIRagdoll : public eng::Component {
public:
    std::vector<eng::Handle<eng::Rigidbody>> bones; // default: every Rigidbody in the tree
    float deathImpulse = 40.f;                      // N*s into the bone nearest the hit

    bool ragdolled() const { return ragdolled_; }
    // Goes limp once; `hit` (optional) is the killing shot.
    void activate(const DamageInfo* hit = nullptr);
    void goLimp() { activate(nullptr); }

    void Awake() override;

    ENG_COMPONENT(AIRagdoll, eng::Component, ENG_FIELDS(bones, deathImpulse), ENG_OPS(goLimp))

private:
    bool ragdolled_ = false;
};

} // namespace kit
