#pragma once
// A marker kept by the level scenes; it does nothing.

#include "engine/core/reflect.h"

namespace game {

class ObjectSpawner : public eng::Component {
public:
    ENG_COMPONENT(ObjectSpawner, eng::Component)
};

} // namespace game
