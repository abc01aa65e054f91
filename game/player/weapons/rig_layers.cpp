/*
 * Copies a holder's layer down a whole model.
 */
#include "game/player/weapons/rig_layers.h"

#include "engine/core/scene_object.h"

namespace game {

namespace {
void setLayer(eng::SceneObject& o, int layer) {
    o.setLayer(layer);
    for (eng::Transform* c : o.transform().children())
        setLayer(c->object(), layer);
}
} // namespace

void adoptParentLayer(eng::SceneObject& object) {
    for (eng::SceneObject* holder = object.parent(); holder; holder = holder->parent())
        if (holder->layer() != 0) {
            // Children are overwritten too, whatever layer they had. If all ancestors are on layer
            // 0, nothing changes.
            setLayer(object, holder->layer());
            return;
        }
}

} // namespace game
