#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units with the origin at the
// bottom left (y up). Anchors are fractions of the parent's rectangle; the pivot is a fraction
// of the element's own; anchoredPosition places the pivot relative to the anchors' reference
// point and sizeDelta is the size beyond the anchors' span.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace eng {

struct UiRect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // The rectangle in its canvas's units, with this object's local scale applied around the
    // pivot (and the parents' scales).
    UiRect rect() const;
    // The rectangle in window pixels, origin bottom left.
    UiRect screenRect() const;
    // Size from the anchors' span plus sizeDelta, before scaling.
    glm::vec2 size() const;
    void setSize(const glm::vec2& s);
    Canvas* canvas() const;

    // Stretches to fill the parent.
    void fillParent();

    ENG_COMPONENT(RectTransform, Component, ENG_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))

private:
    UiRect parentRect(glm::vec2& parentScale) const;
};

}  // namespace eng
