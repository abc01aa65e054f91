/*
 * Shows the splash panel on Awake, then on Start connects whichever buttons are set: yes opens the
 * checklist, while no and okay both return to the splash.
 */
#include "game/shell/check_for_list.h"

namespace game {

namespace {
void setActive(const eng::ObjectHandle& h, bool active) {
    if (eng::SceneObject* o = h.get()) o->setActive(active);
}
}  // namespace

void _CheckForList::Awake() { setActive(splashPanel, true); }

void _CheckForList::Start() {
    // The listeners capture a handle instead of this, so a click that arrives after the component
    // is gone resolves to null and does nothing.
    eng::Handle<_CheckForList> self(this);
    auto wire = [&](const eng::Handle<eng::Button>& b, void (_CheckForList::*action)()) {
        if (eng::Button* button = b.get())
            button->onClick.addListener([self, action] {
                if (_CheckForList* c = self.get()) (c->*action)();
            });
    };
    wire(yes, &_CheckForList::showChecklist);
    wire(no, &_CheckForList::backToSplash);
    wire(okay, &_CheckForList::backToSplash);
}

void _CheckForList::showChecklist() {
    setActive(askingPanel, false);
    setActive(checklistPanel, true);
}

void _CheckForList::backToSplash() {
    setActive(askingPanel, false);
    setActive(checklistPanel, false);
    setActive(parentPanel, false);
    setActive(splashPanel, true);
}

}  // namespace game
