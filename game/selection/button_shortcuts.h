#pragma once
// Keyboard and gamepad shortcuts for a screen's buttons: each entry presses its button when its
// named input is pressed ("Submit", "Cancel", ...) or when a named axis is pushed past half way
// ("+Horizontal", "-Horizontal"). A button that is hidden or not interactable ignores it, so one
// input can serve several buttons of which one shows at a time. Acts only while its own object
// is active, so each screen's shortcuts belong to that screen.

#include "engine/core/reflect.h"
#include "engine/input/named_inputs.h"
#include "engine/ui/button.h"

#include <string>
#include <vector>

namespace game {

class ButtonShortcuts : public eng::Component {
public:
    std::vector<std::string> inputs;               // per entry: a button name, or +Axis / -Axis
    std::vector<eng::Handle<eng::Button>> buttons; // per entry: the button it presses
    // While any of these shows (a dialog over the screen), the shortcuts rest.
    std::vector<eng::ObjectHandle> blockedBy;

    void Start() override;
    void Update() override;

    ENG_COMPONENT(ButtonShortcuts, eng::Component, ENG_FIELDS(inputs, buttons, blockedBy))

private:
    struct Binding {
        bool isAxis = false;
        float direction = 1.f;
        eng::AxisId axis;
        eng::ButtonId button;
        bool pushed = false; // the axis was past half way last frame
    };
    std::vector<Binding> bindings_;
    std::vector<eng::Button*> pending_; // within one Update only
};

} // namespace game
