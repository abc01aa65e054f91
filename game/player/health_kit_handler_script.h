#pragma once
// HealthKitHandlerScript: the HUD health-kit button. Like the grenade button it counts this
// level's kits (from the stored "haveHealthKit"), blocks itself after a use and refills its
// cooldown ring over about 2.5 s of real time. A use heals the player to full over the next
// five frames; at full health it only shows the notice and keeps the kit.
//
// The healed body is `player` (the second player body's object) when set, else the own rig's
// playercontroller (`playerHandler`, or the scene's single one); both keep their hit points in
// "hitpoints" / "maxhitpoints".

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class MMStatsHolder;
class playercontroller;

class HealthKitHandlerScript : public eng::Component {
public:
    int healthKitCounter = 5; // replaced on creation by "haveHealthKit"
    eng::Handle<eng::Button> btnHealthKit;
    eng::Handle<eng::Image> filler;
    eng::Handle<eng::Text> healthKitCounterTM;
    eng::ObjectHandle healthFullMessage;
    eng::ObjectHandle player;
    eng::Handle<playercontroller> playerHandler;
    eng::Handle<MMStatsHolder> statsHolder;

    void OnHealthKitClick();
    eng::Sequence HealthKitProgression();
    eng::Sequence HealthAddOn();

    void Awake() override;
    void OnEnable() override;

    ENG_COMPONENT(HealthKitHandlerScript, eng::Component,
                  ENG_FIELDS(healthKitCounter, btnHealthKit, filler, healthKitCounterTM, healthFullMessage,
                             player, playerHandler, statsHolder),
                  ENG_OPS(OnHealthKitClick, HealthKitProgression, HealthAddOn))

private:
    eng::Component* body() const;
    eng::Sequence refill();
    void showCounter();
    bool refilling_ = false;
    eng::SequenceId refill_ = 0;
    int ringSteps_ = 0;
};

} // namespace game
