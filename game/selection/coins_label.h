#pragma once
// A coin read-out that shows the saved "haveCoins" each time it is activated, for screens
// whose own handler never writes one (the TDM map screen).

#include "engine/core/reflect.h"

namespace game {

class CoinsLabel : public eng::Component {
public:
    void OnEnable() override;

    ENG_COMPONENT(CoinsLabel, eng::Component)
};

} // namespace game
