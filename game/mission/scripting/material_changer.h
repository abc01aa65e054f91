#pragma once
// Blinks a surface between two looks: every `delay` seconds (game time) its renderers switch
// between FadeMaterial and origional, starting with FadeMaterial after the first delay. A look
// is a colour; element i goes to the i-th mesh renderer of the object and its children.

#include "engine/core/color.h"
#include "engine/core/reflect.h"

#include <vector>

namespace game {

class materialChanger : public eng::Component {
public:
    float delay = 1.f;
    std::vector<eng::Color> origional, FadeMaterial;

    void Start() override;

    ENG_COMPONENT(materialChanger, eng::Component, ENG_FIELDS(delay, origional, FadeMaterial))

private:
    eng::Sequence alternate();
    void apply(const std::vector<eng::Color>& looks);
};

} // namespace game
