/*
 * Maps a pointer position to a value and the value to anchors. Pointer input becomes a fraction
 * along the slider's axis, passes through setValue() into set(), and updateVisuals() then places
 * the fill and handle from the stored value.
 */
#include "engine/ui/slider.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // A range with minValue above maxValue works too: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    // The bounds are sorted because std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value still refreshes the visuals but does not notify.
    if (v == value) {
        updateVisuals();
        return;
    }
    // Stored before the callbacks run, so they read the new value.
    value = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(Value(value));
}

void Slider::Start() { updateVisuals(); }

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // Just the anchors on the slider's axis change. Reversed at t = 0.25, the fill spans 0.75
        // to 1 and the handle sits at 0.75.
        fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
        fill->anchorMax[axis] = reversed ? 1.f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.f - t : t;
    }
}

void Slider::valueFromPointer(const PointerEvent& e) {
    RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt || !isInteractable()) return;
    const UiRect r = rt->screenRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (r.size[axis] <= 0.f) return;
    float t = std::clamp((e.position[axis] - r.min[axis]) / r.size[axis], 0.f, 1.f);
    if (reversed) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& e) {
    // The base call records the press, which the tint depends on.
    Selectable::OnPointerDown(e);
    valueFromPointer(e);
}

void Slider::OnDrag(PointerEvent& e) { valueFromPointer(e); }

}  // namespace eng
