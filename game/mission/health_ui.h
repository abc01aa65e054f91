#pragma once
// The battleground's health display for the shooter kit's player body: every frame the gauge
// fills to hit points / maximum and the text shows the percentage (rounded to the nearest whole
// number, halves to even) with "%". While the body has no hit points left it reports the level
// failed to the battleground manager, every frame.
//
// The body is the first component on `player` with the fields "hitPoints" and "maxHitPoints".

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class HealthUI : public eng::Component {
public:
    eng::ObjectHandle customGameManager; // carries CustomGameManager
    eng::Handle<eng::Image> healthGauge;
    eng::Handle<eng::Text> healthPercentage;
    eng::ObjectHandle player;

    void Update() override;

    // "73%" for 73.4 of 100; halves go to the even neighbour (62.5 -> "62%").
    static std::string percentText(float hitPoints, float maximum);

    ENG_COMPONENT(HealthUI, eng::Component,
                  ENG_FIELDS(customGameManager, healthGauge, healthPercentage, player))
};

} // namespace game
