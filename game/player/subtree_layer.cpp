/*
 * Recurses through the children once at Awake, so objects attached later keep their own layer
 * until something else changes it.
 */
#include "game/player/subtree_layer.h"

#include "engine/core/scene_object.h"

namespace game {

namespace {
void setLayerBelow(eng::SceneObject& o, int layer) {
    for (eng::Transform* child : o.transform().children()) {
        child->object().setLayer(layer);
        setLayerBelow(child->object(), layer);
    }
}
} // namespace

void SubtreeLayer::Awake() {
    setLayerBelow(object(), object().layer());
}

} // namespace game
