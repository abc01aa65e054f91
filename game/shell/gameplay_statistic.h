#pragma once
// The first-run initialiser: on activation writes the starting values of the saved data, once
// per install (or on every start while isCleared wipes the store first, for testing builds).

#include "engine/core/reflect.h"

namespace game {

class GameplayStatistic : public eng::Component {
public:
    bool isCleared = false;

    void OnEnable() override;

    ENG_COMPONENT(GameplayStatistic, eng::Component, ENG_FIELDS(isCleared))
};

}  // namespace game
