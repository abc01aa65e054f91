#pragma once
// A surface impact (decal and particle burst) that stays on what was hit: once attached it
// follows that object's moves as a child would, and it goes back to its pool after `lifetime`
// seconds of game time, or at once when the object it sits on is destroyed or deactivated.
//
// Following instead of re-parenting keeps a hit free of allocation (re-parenting allocates in
// the engine); to the player it looks the same.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kit {

class ImpactEffect : public eng::Component {
public:
    float lifetime = 8.f; // seconds

    // Sticks to `target` from its current world pose on.
    void attach(eng::SceneObject& target);
    // The object it sits on, or nullptr.
    eng::SceneObject* attachedTo() const { return target_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    ENG_COMPONENT(ImpactEffect, eng::Component, ENG_FIELDS(lifetime))

private:
    void follow();

    eng::ObjectHandle target_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    uint32_t seenVersion_ = 0;
    double dueAt_ = 0.0;
};

} // namespace kit
