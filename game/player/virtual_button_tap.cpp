#include "game/player/virtual_button_tap.h"

#include "engine/core/world.h"
#include "engine/input/input_module.h"

namespace game {

void VirtualButtonTap::Tap() {
    eng::InputModule::of(eng::World::require()).setVirtualButton(buttonName, true);
    down_ = true;
    startSequence(release());
}

void VirtualButtonTap::OnDisable() {
    // Hidden before the frame passed: the sequence stopped, so let go here.
    letGo();
}

eng::Sequence VirtualButtonTap::release() {
    co_await eng::NextFrame();
    letGo();
}

void VirtualButtonTap::letGo() {
    if (!down_) return;
    down_ = false;
    if (eng::World* world = eng::World::current())
        eng::InputModule::of(*world).setVirtualButton(buttonName, false);
}

} // namespace game
