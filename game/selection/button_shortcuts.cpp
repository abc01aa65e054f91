/*
 * Resolves the configured input names once, then polls them each frame and presses the matching
 * buttons. Start keeps the bindings in the order of the names, so binding i belongs to button i.
 * Update needs those bindings, and carries each axis's last position over from one frame to the
 * next.
 */
#include "game/selection/button_shortcuts.h"

#include "engine/core/world.h"
#include "engine/input/input_module.h"

namespace game {

void ButtonShortcuts::Start() {
    eng::InputSystem& input = eng::InputModule::of(eng::World::require());
    bindings_.clear();
    for (const std::string& name : inputs) {
        Binding b;
        if (!name.empty() && (name[0] == '+' || name[0] == '-')) {
            b.isAxis = true;
            b.direction = name[0] == '-' ? -1.f : 1.f;
            b.axis = input.axisId(std::string_view(name).substr(1));
        } else {
            b.button = input.buttonId(name);
        }
        bindings_.push_back(b);
    }
}

void ButtonShortcuts::Update() {
    eng::InputSystem* input = eng::InputModule::find(eng::World::require());
    if (!input) return;
    bool blocked = false;
    for (const eng::ObjectHandle& cover : blockedBy)
        if (eng::SceneObject* o = cover.get(); o && o->activeInHierarchy()) blocked = true;
    for (size_t i = 0; i < bindings_.size() && i < buttons.size(); ++i) {
        Binding& b = bindings_[i];
        bool fire = false;
        if (b.isAxis) {
            // Multiplying by direction lets one test serve both signs: for "-Horizontal" a raw
            // -0.8 becomes 0.8 and counts as pushed, while a raw 0.8 becomes -0.8 and does not.
            const bool pushed = input->axisRaw(b.axis) * b.direction > 0.5f;
            fire = pushed && !b.pushed;
            // Stored even while blocked, so an axis held as the cover closes must be released
            // before it fires.
            b.pushed = pushed;
        } else {
            fire = input->buttonPressed(b.button);
        }
        eng::Button* button = fire && !blocked ? buttons[i].get() : nullptr;
        if (button && button->object().activeInHierarchy() && button->isInteractable())
            pending_.push_back(button);
    }
    // Buttons are chosen before any is pressed: a press that shows another button of the same
    // input (buy, then equip) does not press that one too.
    for (eng::Button* button : pending_)
        button->Press();
    pending_.clear();
}

} // namespace game
