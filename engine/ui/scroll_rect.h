#pragma once
// A scroll view: dragging moves the content inside the viewport, clamped to its edges.

#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class RectTransform;

class ScrollRect : public PointerHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // empty: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;

    // 0 at the bottom/left end, 1 at the top/right end.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float t);
    void ScrollToTop() { setVerticalNormalizedPosition(1.f); }

    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    bool wantsDrag() const override { return true; }

    ENG_COMPONENT(ScrollRect, PointerHandler, ENG_FIELDS(content, viewport, horizontal, vertical), ENG_OPS(ScrollToTop))

private:
    void clampContent();
};

}  // namespace eng
