/*
 * Derives a canvas's scale and size from the screen, and combines CanvasGroup settings by walking
 * from an object up through its parents. Disabled groups are skipped, along with their
 * ignoreParentGroups.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/canvas_group.h"

#include <cmath>

namespace eng {

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()) / std::max(1.f, referenceResolution.x);
    const float h = static_cast<float>(Screen::height()) / std::max(1.f, referenceResolution.y);
    // Interpolate in log space so the two ratios weigh evenly.
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // For a 2560x720 screen, a 1280x720 reference and match 0.5, the ratios are 2 and 1, giving
    // 2^0.5, about 1.41, where a plain average would give 1.5.
    return std::pow(2.f, std::log2(w) * (1.f - m) + std::log2(h) * m);
}

glm::vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

float CanvasGroup::alphaOf(const SceneObject& o) {
    float a = 1.f;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const CanvasGroup* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
            a *= g->alpha;
            // The stop comes after the group's own alpha is applied: ignoreParentGroups shuts out
            // the groups above, not this one.
            if (g->ignoreParentGroups) break;
        }
    return a;
}

bool CanvasGroup::interactableOf(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const CanvasGroup* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

bool CanvasGroup::blocksRaycastsOf(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const CanvasGroup* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

}  // namespace eng
