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
    if (eng::SceneObject* holder = object.parent()) setLayer(object, holder->layer());
}

} // namespace game
