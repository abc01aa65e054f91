/*
 * Turns key and stick input into focus steps and button presses, then draws the focus. Update
 * reduces two raw axes to a direction of -1, 0 or 1 each, and a change of that direction becomes
 * one step of moveFocus. The candidate list is rebuilt at the start of each step or back press, so
 * its raw pointers serve only the call that filled it. Between frames the focus lives on as a
 * handle, and it must pass the pressable test again before Submit acts on it. LateUpdate lays the
 * outline over the focused button.
 */
#include "game/menu/menu_key_navigation.h"

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kAxisPressed = 0.5f;

// Both comparisons are strict: 0.5 gives 0, 0.6 gives 1 and -0.6 gives -1, so a stick resting
// slightly off centre counts as released.
int axisDirection(float value) {
    return value > kAxisPressed ? 1 : (value < -kAxisPressed ? -1 : 0);
}

glm::vec2 centreOf(const eng::Button& b) {
    const eng::RectTransform* rt = b.getComponent<eng::RectTransform>();
    return rt ? rt->screenRect().center() : glm::vec2(0.f);
}

} // namespace

bool MenuKeyNavigation::pressable(eng::Button& button) const {
    if (!button.isActiveAndEnabled() || !button.isInteractable()) return false;
    const eng::RectTransform* rt = button.getComponent<eng::RectTransform>();
    if (!rt) return false;
    // What a finger at the button's centre would press: the first pointer handler above the
    // topmost element there.
    const glm::vec2 c = rt->screenRect().center();
    // Rects have their origin at the bottom left and raycast wants it at the top left, so y is
    // flipped: on a screen 1080 high, 200 becomes 880.
    const glm::vec2 window{c.x, static_cast<float>(eng::Screen::height()) - c.y};
    eng::Graphic* hit = eng::UiSystem::of(eng::World::require()).raycast(window);
    // A label inside the button leads up to the button and passes. A graphic of another branch
    // ends at some other handler or at none, and both give false.
    for (eng::SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        for (const auto& comp : o->components())
            if (comp->isActiveAndEnabled() && comp->type().isA(eng::PointerHandler::staticType()))
                return comp.get() == &button;
    return false;
}

void MenuKeyNavigation::collectPressable() {
    candidates_.clear();
    for (eng::Component* c : eng::World::require().findAll(eng::Button::staticType())) {
        auto* b = static_cast<eng::Button*>(c);
        if (pressable(*b)) candidates_.push_back(b);
    }
}

// The handle stays set while its button is covered, so the focus returns by itself once the cover
// is gone, unless moveFocus has picked another button meanwhile.
eng::Button* MenuKeyNavigation::focused() const {
    eng::Button* b = focused_.get();
    return b && pressable(*b) ? b : nullptr;
}

void MenuKeyNavigation::moveFocus(glm::ivec2 direction) {
    collectPressable();
    if (candidates_.empty()) return;
    eng::Button* from = focused();
    if (!from) {
        // Start on the screen's way forward (its Play or Next button), else its largest button.
        float bestScore = -1.f;
        for (eng::Button* b : candidates_) {
            const glm::vec2 s = b->getComponent<eng::RectTransform>()->screenRect().size;
            const std::string& name = b->object().name();
            const bool forward = name == "Play" || name == "Next";
            // The bonus outweighs any ordinary area: a button filling 1920 x 1080 scores about
            // 2.07 million, far below 1e9. On equal scores the earlier candidate stays.
            const float score = s.x * s.y + (forward ? 1e9f : 0.f);
            if (score > bestScore) {
                bestScore = score;
                focused_ = eng::Handle<eng::Button>(b);
            }
        }
        return;
    }
    const glm::vec2 origin = centreOf(*from);
    const glm::vec2 d(direction);
    float bestScore = std::numeric_limits<float>::max();
    eng::Button* best = nullptr;
    for (eng::Button* b : candidates_) {
        if (b == from) continue;
        const glm::vec2 delta = centreOf(*b) - origin;
        const float along = glm::dot(delta, d);
        // Drops buttons beside or behind the focus. A zero direction makes this 0 for each button,
        // so such a call leaves an existing focus alone.
        if (along <= 1.f) continue;
        // Distance along the perpendicular of the move. Moving right, a button at offset (100, 0)
        // scores 100, while one at (60, 40) scores 60 + 2 * 40 = 140 and loses although it is
        // nearer.
        const float across = std::abs(glm::dot(delta, glm::vec2(-d.y, d.x)));
        // Prefer buttons in line with the move over nearer ones off to the side.
        const float score = along + 2.f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // With nothing ahead the focus stays where it is; it does not wrap round.
    if (best) focused_ = eng::Handle<eng::Button>(best);
}

void MenuKeyNavigation::pressBackButton() {
    collectPressable();
    // The name order outranks the candidate order: no "Close" is pressed while a "Back" is
    // pressable, and one call presses one button at most.
    for (const char* name : {"Back", "Close", "No"})
        for (eng::Button* b : candidates_)
            if (b->object().name() == name) {
                b->Press();
                return;
            }
}

void MenuKeyNavigation::Update() {
    eng::InputSystem* input = eng::InputModule::find(eng::World::require());
    if (!input) return;
    if (resolvedFor_ != input) {
        resolvedFor_ = input;
        horizontal_ = input->axisId("Horizontal");
        vertical_ = input->axisId("Vertical");
        submit_ = input->buttonId("Submit");
        cancel_ = input->buttonId("Cancel");
    }
    const glm::ivec2 direction(axisDirection(input->axisRaw(horizontal_)),
                               axisDirection(input->axisRaw(vertical_)));
    if (!shortcutsResolved_) {
        // Set before the lookup, so a type that is not found is not searched for again on later
        // frames.
        shortcutsResolved_ = true;
        screenShortcuts_ = eng::TypeRegistry::instance().find(eng::Name("ButtonShortcuts"));
    }
    if (screenShortcuts_ && eng::World::require().findFirst(*screenShortcuts_)) {
        // That screen answers the keys; a second press of the same button would act twice.
        focused_.reset();
        // Kept current here too, so a key still held when that screen goes away does not count as
        // a new push.
        lastDirection_ = direction;
        return;
    }
    // One step per push; a held key does not race through the buttons.
    if (direction != glm::ivec2(0) && direction != lastDirection_) {
        // A diagonal push moves along its larger part: horizontal first.
        moveFocus(direction.x != 0 ? glm::ivec2(direction.x, 0) : glm::ivec2(0, direction.y));
    }
    lastDirection_ = direction;
    if (input->buttonPressed(submit_)) {
        // With no usable focus the first Submit only picks a starting button; it takes a second
        // one to press it.
        if (eng::Button* b = focused())
            b->Press();
        else
            moveFocus({0, 0});
    }
    if (input->buttonPressed(cancel_)) pressBackButton();
}

void MenuKeyNavigation::LateUpdate() {
    eng::SceneObject* frame = focusFrame.get();
    if (!frame) return;
    eng::Button* b = focused_.get();
    // Unlike focused(), this does no raycast, so the outline stays on a button that is merely
    // covered.
    const bool show = b && b->isActiveAndEnabled() && b->isInteractable();
    if (frame->activeSelf() != show) frame->setActive(show);
    if (!show) return;
    eng::RectTransform* target = b->getComponent<eng::RectTransform>();
    eng::RectTransform* outline = frame->getComponent<eng::RectTransform>();
    if (!target || !outline) return;
    const eng::UiRect r = target->rect();
    outline->anchoredPosition = r.min - glm::vec2(framePadding);
    // The corner moves out by one padding, so the size grows by two: with 6, a 100 x 40 button
    // gets a 112 x 52 outline.
    outline->sizeDelta = r.size + glm::vec2(2.f * framePadding);
}

} // namespace game
