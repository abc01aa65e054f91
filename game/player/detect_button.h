#pragma once
// DetectButton: while the primary pointer is held, looks through it from the main camera; when
// the collider under it is named with "Shoot", moves the cursor object to the pointer on the
// camera's near plane, 10 m further along world +Z.

#include "engine/core/reflect.h"

namespace game {

class DetectButton : public eng::Component {
public:
    eng::ObjectHandle Cursor;

    void Update() override;

    ENG_COMPONENT(DetectButton, eng::Component, ENG_FIELDS(Cursor))
};

} // namespace game
