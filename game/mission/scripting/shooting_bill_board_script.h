#pragma once
// A practice board that logs what hits it (debug log only).

#include "engine/core/reflect.h"

namespace game {

class ShootingBillBoardScript : public eng::Component {
public:
    void OnCollisionEnter(const eng::Collision& c) override;

    ENG_COMPONENT(ShootingBillBoardScript, eng::Component)
};

} // namespace game
