#pragma once
// GrenadeHandlerScript: the HUD grenade button. It counts this level's grenades (read once
// from the stored "haveGrenades"), blocks the button after each use and refills its cooldown
// ring over about 2.5 s of real time (so a paused game refills too) before the next use. The
// throw itself belongs to the rig's weapon handling. The stored count is lowered for every use
// but the level's last, so a single stored grenade is never used up.

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class GrenadeHandlerScript : public eng::Component {
public:
    int grenadeCounter = 5; // replaced on creation by "haveGrenades"
    eng::Handle<eng::Button> btnGrenade;
    eng::Handle<eng::Image> filler; // the cooldown ring, fill 0..1
    eng::Handle<eng::Text> grenadeCounterTM;
    eng::ObjectHandle grenadeBlocker; // covers the button while it is blocked

    void OnGrenadeClick();
    eng::Sequence GrenadeProgression();

    void Awake() override;
    void OnEnable() override;

    ENG_COMPONENT(GrenadeHandlerScript, eng::Component,
                  ENG_FIELDS(grenadeCounter, btnGrenade, filler, grenadeCounterTM, grenadeBlocker),
                  ENG_OPS(OnGrenadeClick, GrenadeProgression))

private:
    eng::Sequence refill();
    void block();
    void showCounter();
    bool refilling_ = false; // a refill was under way; resumed if this object was hidden meanwhile
    eng::SequenceId refill_ = 0;
    int ringSteps_ = 0;
};

} // namespace game
