#pragma once
// Small building blocks of the menu scenes.

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// A close button's action: hides the target panel (its own object when none is set).
class PanelCloser : public eng::Component {
public:
    eng::ObjectHandle target;

    void Close();

    ENG_COMPONENT(PanelCloser, eng::Component, ENG_FIELDS(target), ENG_OPS(Close))
};

// Hides its object once `panel` is closed: a shortcut laid over one screen goes with it.
class HideWithPanel : public eng::Component {
public:
    eng::ObjectHandle panel;

    void LateUpdate() override;

    ENG_COMPONENT(HideWithPanel, eng::Component, ENG_FIELDS(panel))
};

// Shows an on/off settings value (an int key, 1 = on) as a word, kept current while visible,
// so a toggle says what it is set to.
class StoreFlagLabel : public eng::Component {
public:
    std::string key;
    std::string onText = "ON";
    std::string offText = "OFF";
    eng::Color onColor{1.f, 0.604f, 0.122f, 1.f};
    eng::Color offColor{0.55f, 0.6f, 0.66f, 1.f};

    void OnEnable() override { refresh(); }
    void Update() override { refresh(); }

    ENG_COMPONENT(StoreFlagLabel, eng::Component, ENG_FIELDS(key, onText, offText, onColor, offColor))

private:
    void refresh();
    int shown_ = -1;
};

// The screen of a mode whose scene is still to come: its back button returns to the main
// menu and brings the menu music back (the mode screen muted it on the way here).
class ComingSoonScreen : public eng::Component {
public:
    std::string menuScene = "MM";

    void BackToMenu();

    ENG_COMPONENT(ComingSoonScreen, eng::Component, ENG_FIELDS(menuScene), ENG_OPS(BackToMenu))
};

} // namespace game
