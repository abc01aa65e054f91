#pragma once
// Keyboard and gamepad play of a touch menu: the arrow keys, the D-pad or the left stick move
// a focus outline between the buttons a finger could press right now (visible, interactable,
// not covered by another element), Submit presses the focused button and Cancel presses the
// visible "Back", "Close" or "No" button. Touch and mouse keep working alongside. A screen
// with shortcuts of its own (an active "ButtonShortcuts") keeps the keys to itself meanwhile.

#include "engine/core/reflect.h"
#include "engine/input/named_inputs.h"
#include "engine/ui/button.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class MenuKeyNavigation : public eng::Component {
public:
    // The outline moved over the focused button; a child of the canvas root.
    eng::ObjectHandle focusFrame;
    // Canvas units the outline stands off the button.
    float framePadding = 6.f;

    void Update() override;
    void LateUpdate() override;

    // The button the keys act on, when it can still be pressed.
    eng::Button* focused() const;
    // Moves the focus one step in a direction (x right, y up); from no focus, takes the
    // screen's Play or Next button, else its largest pressable one.
    void moveFocus(glm::ivec2 direction);

    ENG_COMPONENT(MenuKeyNavigation, eng::Component, ENG_FIELDS(focusFrame, framePadding))

private:
    bool pressable(eng::Button& button) const;
    void collectPressable();
    void pressBackButton();

    eng::Handle<eng::Button> focused_;
    glm::ivec2 lastDirection_{0};
    // Screens with their own key shortcuts, when that type exists.
    const eng::TypeInfo* screenShortcuts_ = nullptr;
    bool shortcutsResolved_ = false;
    // The named inputs, resolved once for the input system they belong to.
    const void* resolvedFor_ = nullptr;
    eng::AxisId horizontal_, vertical_;
    eng::ButtonId submit_, cancel_;
    std::vector<eng::Button*> candidates_;
};

} // namespace game
