/*
 * Moves the local height along a sine wave while there is input. timer is the phase, and its wrap
 * past a full turn triggers a random footstep.
 */
#include "game/player/headbobber.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void Headbobber::Awake() {
    source = getComponent<eng::AudioSource>();
}

void Headbobber::FixedUpdate() {
    glm::vec3 p = transform().localPosition();
    if (h != 0.f || v != 0.f) {
        // The sine is taken before timer advances, so the first moving step starts at midpoint
        // without a jump.
        const float c = std::sin(timer);
        timer += bobbingSpeed;
        // At 0.18 radians per step the first wrap comes on step 35, and the remainder carries into
        // the next cycle.
        if (timer > kTwoPi) {
            timer -= kTwoPi;
            ENG_LOG_DEBUG("F steps");
            eng::AudioSource* s = source.get();
            if (s && s->isActiveAndEnabled() && !footsteps.empty()) {
                eng::Random& random = eng::random();
                const auto& step = footsteps[random.range(0, static_cast<int>(footsteps.size()))];
                if (step) s->PlayOneShot(step, random.range(0.1f, 0.3f));
            }
        }
        // Opposite signs of h and v don't cancel, and a diagonal bobs no higher than one full
        // axis.
        p.y = midpoint + c * bobbingAmount * std::clamp(std::fabs(h) + std::fabs(v), 0.f, 1.f);
    } else {
        timer = 0.f;
        p.y = midpoint;
    }
    transform().setLocalPosition(p);
}

} // namespace game
