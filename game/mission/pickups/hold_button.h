#pragma once
// The HUD hold button of an objective item: a touch going down on it calls the item's
// OnButtonDown, the touch lifting calls OnButtonUp.

#include "engine/ui/pointer_handler.h"
#include "game/mission/pickups/player_pick_up_item_script.h"

namespace game {

class HoldButton : public eng::PointerHandler {
public:
    eng::Handle<PlayerPickUpItemScript> item;

    void OnPointerDown(eng::PointerEvent&) override;
    void OnPointerUp(eng::PointerEvent&) override;

    ENG_COMPONENT(HoldButton, eng::PointerHandler, ENG_FIELDS(item))
};

} // namespace game
