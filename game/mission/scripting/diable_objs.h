#pragma once
// Hides a set of objects each time it is activated.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class DiableObjs : public eng::Component {
public:
    std::vector<eng::ObjectHandle> items;

    void OnEnable() override;

    ENG_COMPONENT(DiableObjs, eng::Component, ENG_FIELDS(items))
};

} // namespace game
