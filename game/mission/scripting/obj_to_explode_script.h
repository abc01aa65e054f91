#pragma once
// Brings up its start objects on activation. The mesh it names is not shattered
// (ExplodeObjMesh does nothing).

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class ObjToExplodeScript : public eng::Component {
public:
    std::vector<eng::ObjectHandle> objToExplode, objToEnableOnStart;

    void OnEnable() override;
    void ExplodeObjMesh() {}

    ENG_COMPONENT(ObjToExplodeScript, eng::Component, ENG_FIELDS(objToExplode, objToEnableOnStart),
                  ENG_OPS(ExplodeObjMesh))
};

} // namespace game
