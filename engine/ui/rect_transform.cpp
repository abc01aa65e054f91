/*
 * Turns anchors, pivot, offset and size delta into a rectangle by walking up the hierarchy: rect()
 * asks parentRect() for the parent's rectangle, which in turn calls rect() on the parent, until an
 * object with a Canvas or without a parent ends the climb. Nothing is cached, so a result follows
 * changes made to the parents. parentRect() also hands back the parent's scale, which its callers
 * divide out to work in unscaled units.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace eng {

glm::vec2 RectTransform::size() const {
    glm::vec2 parentScale;
    const UiRect parent = parentRect(parentScale);
    return (anchorMax - anchorMin) * parent.size / parentScale + sizeDelta;
}

void RectTransform::setSize(const glm::vec2& s) {
    glm::vec2 parentScale;
    const UiRect parent = parentRect(parentScale);
    // Solves size() for sizeDelta and leaves the anchors alone: in an unscaled parent 400 wide
    // with anchors 0 to 1, a wanted width of 300 stores -100.
    sizeDelta = s - (anchorMax - anchorMin) * parent.size / parentScale;
}

void RectTransform::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(); }

UiRect RectTransform::parentRect(glm::vec2& parentScale) const {
    parentScale = glm::vec2(1.f);
    SceneObject* p = object().parent();
    if (!p || object().getComponent<Canvas>()) {
        const Canvas* c = object().getComponent<Canvas>();
        return {{0.f, 0.f}, c ? c->size() : glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    }
    if (const RectTransform* pr = p->getComponent<RectTransform>()) {
        const glm::vec3 s = p->transform().lossyScale();
        parentScale = glm::vec2(s.x, s.y);
        return pr->rect();
    }
    if (const Canvas* c = p->getComponent<Canvas>()) return {{0.f, 0.f}, c->size()};
    return {{0.f, 0.f}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

UiRect RectTransform::rect() const {
    if (const Canvas* c = object().getComponent<Canvas>()) return {{0.f, 0.f}, c->size()};
    glm::vec2 parentScale;
    const UiRect parent = parentRect(parentScale);
    // Offsets are in the parent's own (unscaled) units; the parent's scale applies to them.
    const glm::vec2 anchorLo = parent.min + anchorMin * parent.size;
    const glm::vec2 anchorHi = parent.min + anchorMax * parent.size;
    const glm::vec3 ls = object().transform().localScale();
    const glm::vec2 scale = parentScale * glm::vec2(ls.x, ls.y);
    const glm::vec2 span = anchorHi - anchorLo;
    // The span already carries the parent's scale, so that is divided out before sizeDelta is
    // added. A parent 400 wide at scale 2, with anchors 0 to 1 and sizeDelta -20, gives 400 / 2 -
    // 20 = 180, which becomes 360 at local scale 1.
    const glm::vec2 unscaledSize = span / parentScale + sizeDelta;
    const glm::vec2 reference = anchorLo + span * pivot;
    const glm::vec2 pivotPos = reference + anchoredPosition * parentScale;
    const glm::vec2 finalSize = unscaledSize * scale;
    return {pivotPos - finalSize * pivot, finalSize};
}

UiRect RectTransform::screenRect() const {
    const UiRect r = rect();
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.f;
    return {r.min * s, r.size * s};
}

}  // namespace eng
