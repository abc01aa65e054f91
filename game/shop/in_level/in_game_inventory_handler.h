#pragma once
// The gate of a sliding weapon panel: EnableScreen shows the panel with its buttons locked
// unless isOnce is set (isOnce is then used up); DisableScreen hides it and frees the buttons.
// When the panel goes inactive it moves back to resetPos, its resting place.

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

#include <vector>

namespace game {

class InGameINventoryHandler : public eng::Component {
public:
    eng::ObjectHandle resetPos; // a marker beside the panel (same parent) at its resting place
    bool isOnce = false;
    std::vector<eng::Handle<eng::Button>> btns;

    void OnDisable() override;

    void EnableScreen();
    void DisableScreen();
    void SetButtonStats(bool toSet);
    void SetIsOnce(bool toSet);

    ENG_COMPONENT(InGameINventoryHandler, eng::Component, ENG_FIELDS(resetPos, isOnce, btns),
                  ENG_OPS(EnableScreen, DisableScreen, SetButtonStats, SetIsOnce))
};

} // namespace game
