#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every graphic below; interactable off
// disables every selectable below; blocksRaycasts off lets pointers pass through.

#include "engine/core/reflect.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values of this object's groups and its ancestors'.
    static float alphaOf(const SceneObject& o);
    static bool interactableOf(const SceneObject& o);
    static bool blocksRaycastsOf(const SceneObject& o);

    ENG_COMPONENT(CanvasGroup, Component, ENG_FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups))
};

}  // namespace eng
