#include "game/mission/level/pool_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void PoolManager::createOne() {
    eng::SceneObject* copy = eng::World::require().instantiate(poolTemplate);
    selected = copy ? copy->handle() : eng::ObjectHandle();
    AllObjects.push_back(selected);
    ++currentObjectGenerattionCount;
}

eng::SceneObject* PoolManager::GetPoolObject() {
    // A pool of 1 or less would never make its first copy and then read past an empty list: it
    // makes one and hands that one out every time.
    if (currentObjectGenerattionCount < NoOfObjectsToBeCreated - 1 || AllObjects.empty()) {
        createOne();
    } else {
        if (SlectedIndex < 0 || static_cast<size_t>(SlectedIndex) >= AllObjects.size()) SlectedIndex = 0;
        selected = AllObjects[static_cast<size_t>(SlectedIndex)];
        if (static_cast<size_t>(++SlectedIndex) > AllObjects.size() - 1) SlectedIndex = 0;
    }
    eng::SceneObject* o = selected.get();
    if (!o) return nullptr;
    o->setName(NameToAppend);
    o->setActive(true);
    return o;
}

} // namespace game
