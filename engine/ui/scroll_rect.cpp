/*
 * Scrolls by shifting the content's anchoredPosition and measuring the outcome through rect().
 * Drags are applied first and then pulled back into range by clampContent(), while the normalized
 * position is derived from the two rectangles each time and not stored.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace eng {

namespace {
RectTransform* viewportOf(const ScrollRect& s) {
    if (RectTransform* v = s.viewport.get()) return v;
    return s.object().getComponent<RectTransform>();
}
}  // namespace

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = viewportOf(*this);
    if (!c || !v) return 1.f;
    const float overflow = c->rect().size.y - v->rect().size.y;
    if (overflow <= 0.f) return 1.f;
    // Content hangs from the viewport's top: offset 0 shows the top.
    const float offset = v->rect().max().y - c->rect().max().y;  // <= 0 when scrolled down
    // With a viewport top at 100, a content top at 150 and an overflow of 200, the offset is -50
    // and the result 0.75. Content that fits has returned 1 above, which also avoids dividing by
    // zero.
    return std::clamp(1.f + offset / overflow, 0.f, 1.f);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
    RectTransform* c = content.get();
    RectTransform* v = viewportOf(*this);
    if (!c || !v) return;
    const float overflow = std::max(0.f, c->rect().size.y - v->rect().size.y);
    const float wantedTop = v->rect().max().y + (1.f - std::clamp(t, 0.f, 1.f)) * overflow;
    // Moves by the difference between wanted and present top, so the content's anchors and pivot
    // need not be known.
    c->anchoredPosition.y += wantedTop - c->rect().max().y;
}

void ScrollRect::OnBeginDrag(PointerEvent&) {}

void ScrollRect::OnDrag(PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    const Canvas* canvas = c->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // The delta is in window pixels and anchoredPosition in canvas units, hence the division: 30
    // pixels at scale factor 2 move the content by 15.
    if (horizontal) c->anchoredPosition.x += e.delta.x / scale;
    if (vertical) c->anchoredPosition.y += e.delta.y / scale;
    clampContent();
}

void ScrollRect::clampContent() {
    RectTransform* c = content.get();
    RectTransform* v = viewportOf(*this);
    if (!c || !v) return;
    const UiRect cr = c->rect(), vr = v->rect();
    if (vertical) {
        const float overflow = std::max(0.f, cr.size.y - vr.size.y);
        const float top = cr.max().y;
        // The content's top may rise above the viewport's top by the overflow at most. When the
        // content fits, both bounds coincide and it is pinned to the top; the horizontal case pins
        // to the left edge likewise.
        const float lowest = vr.max().y, highest = vr.max().y + overflow;
        c->anchoredPosition.y += std::clamp(top, lowest, highest) - top;
    }
    if (horizontal) {
        const float overflow = std::max(0.f, cr.size.x - vr.size.x);
        const float left = cr.min.x;
        c->anchoredPosition.x += std::clamp(left, vr.min.x - overflow, vr.min.x) - left;
    }
}

}  // namespace eng
