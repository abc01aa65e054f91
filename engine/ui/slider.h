#pragma once
// A slider over [minValue, maxValue]; dragging or pressing on it sets the value, which moves
// the fill and handle and runs onValueChanged with the new value.

#include "engine/core/call_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENG_ENUM_NAMES(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

class Slider : public Selectable {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    float value = 0.f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    CallList onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void Start() override;
    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    bool wantsDrag() const override { return true; }

    ENG_COMPONENT(Slider, Selectable,
                  ENG_FIELDS(minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect, onValueChanged),
                  ENG_OPS(setValue))

private:
    void set(float v, bool notify);
    void valueFromPointer(const PointerEvent& e);
    void updateVisuals();
};

}  // namespace eng
