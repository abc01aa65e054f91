/*
 * Switches a flag, shows or hides its graphic and keeps a group to one active toggle. Both setters
 * and clicks go through set(), which has the group turn off the others before this toggle's own
 * callback runs.
 */
#include "engine/ui/toggle.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"

namespace eng {

void Toggle::Start() { showGraphic(); }

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->object().setActive(isOn);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (on == isOn) return;
    // Without allowSwitchOff, a grouped toggle goes off only when another one is turned on.
    if (!on && group.get() && !group->allowSwitchOff) return;
    isOn = on;
    showGraphic();
    if (on)
        if (ToggleGroup* g = group.get()) g->notifyOn(*this);
    if (notify) onValueChanged.invoke(Value(isOn));
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn);
}

void ToggleGroup::notifyOn(Toggle& on) {
    std::vector<Toggle*> all;
    World::require().findAll(all);
    for (Toggle* t : all)
        if (t != &on && t->group.get() == this && t->isOn) {
            // Written directly, since set() would refuse to turn a grouped toggle off. These
            // callbacks run even when the new toggle was set without notifying.
            t->isOn = false;
            if (Graphic* g = t->graphic.get()) g->object().setActive(false);
            t->onValueChanged.invoke(Value(false));
        }
}

}  // namespace eng
