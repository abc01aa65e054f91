#pragma once
// The root of a screen-space UI. It scales its content from a reference resolution to the
// screen: scale = width ratio^(1-match) * height ratio^match, so match 0 keeps widths,
// 1 keeps heights. Canvases draw and take pointers by sortingOrder, higher on top.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace eng {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;
    // The canvas's own size in canvas units (the screen divided by the scale).
    glm::vec2 size() const;

    ENG_COMPONENT(Canvas, Component, ENG_FIELDS(referenceResolution, matchWidthOrHeight, sortingOrder))
};

// Screen size in pixels, set by the front end (window size or off-screen target).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace eng
