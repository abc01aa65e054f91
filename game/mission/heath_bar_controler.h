#pragma once
// An enemy's floating health bar. Before its first frame it takes the enemy's health as the
// maximum (the first component on its object or above with a "health" field: the AI kit's
// health or a target's own); every frame while healthCanvas is shown the bar's fill follows
// health / maxHealth and the bar turns to face the object tagged "Player".

#include "engine/core/reflect.h"
#include "engine/ui/image.h"

namespace eng {
class FieldAccess;
}

namespace game {

class HeathBarControler : public eng::Component {
public:
    eng::ObjectHandle healthCanvas;
    eng::Handle<eng::Image> healthBar;
    float maxHealth = 0.f;

    void Start() override;
    void Update() override;

    ENG_COMPONENT(HeathBarControler, eng::Component, ENG_FIELDS(healthCanvas, healthBar, maxHealth))

private:
    bool readHealth(float& out) const;

    eng::ComponentHandle health_;
    const eng::FieldAccess* healthField_ = nullptr;
    eng::ObjectHandle player_;
};

} // namespace game
