#pragma once
// A small pool of copies of one template (cannon balls, bullets): GetPoolObject makes new
// copies until it holds NoOfObjectsToBeCreated - 1 of them, then hands those out in turn. The
// object handed out is renamed NameToAppend and switched on.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

#include <string>
#include <vector>

namespace game {

class PoolManager : public eng::Component {
public:
    int NoOfObjectsToBeCreated = 30;
    std::vector<eng::ObjectHandle> AllObjects;
    eng::TemplateRef poolTemplate;
    int SlectedIndex = 0;
    int currentObjectGenerattionCount = 0;
    std::string NameToAppend;
    eng::ObjectHandle selected;

    // The next object, active; null when the template cannot be made.
    eng::SceneObject* GetPoolObject();

    ENG_COMPONENT(PoolManager, eng::Component,
                  ENG_FIELDS(NoOfObjectsToBeCreated, AllObjects, poolTemplate, SlectedIndex,
                             currentObjectGenerattionCount, NameToAppend, selected),
                  ENG_OPS(GetPoolObject))

private:
    void createOne();
};

} // namespace game
