#pragma once
// Scene data: texts meant for a particle effect; it has no behaviour of its own.

#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace game {

class ParticleTexts : public eng::Component {
public:
    std::vector<std::string> texts;

    ENG_COMPONENT(ParticleTexts, eng::Component, ENG_FIELDS(texts))
};

} // namespace game
