#pragma once
// The pause screen's pop-up picker: each time the screen opens it shows one of its two
// pop-ups, chosen 50/50.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class PauseScreen : public eng::Component {
public:
    std::vector<eng::ObjectHandle> popups;

    void OnEnable() override;

    ENG_COMPONENT(PauseScreen, eng::Component, ENG_FIELDS(popups))
};

} // namespace game
