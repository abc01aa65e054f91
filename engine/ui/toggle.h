#pragma once
// An on/off switch; in a group, turning one on turns the others off.

#include "engine/core/call_list.h"
#include "engine/ui/selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool isOn = true;
    Handle<Graphic> graphic;  // shown while on
    Handle<ToggleGroup> group;
    CallList onValueChanged;  // receives the new value

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEvent& e) override;
    void Start() override;

    ENG_COMPONENT(Toggle, Selectable, ENG_FIELDS(isOn, graphic, group, onValueChanged), ENG_OPS(setIsOn))

private:
    void set(bool on, bool notify);
    void showGraphic();
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void notifyOn(Toggle& on);

    ENG_COMPONENT(ToggleGroup, Component, ENG_FIELDS(allowSwitchOff))
};

}  // namespace eng
