/*
 * Looks the object up through its handle on each call, passing null on.
 */
#include "engine/physics/collision.h"

#include "engine/core/scene_object.h"

namespace eng {

Transform* Collision::transform() const {
    SceneObject* o = gameObject.get();
    return o ? &o->transform() : nullptr;
}

} // namespace eng
