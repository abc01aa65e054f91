/*
 * Start finds the health component and its field accessor once, and Update reads through them
 * without another search by name. The fill needs a positive maxHealth, while the turn towards the
 * player needs only the bar and a player.
 */
#include "game/mission/heath_bar_controler.h"

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "game/mission/peer_lookup.h"

namespace game {

namespace {
const eng::Name kHealth("health");
const eng::Name kPlayerTag("Player");
} // namespace

void HeathBarControler::Start() {
    eng::Component* c = peers::withField(&object(), kHealth, true);
    health_ = eng::ComponentHandle(c);
    healthField_ = c ? c->type().findField(kHealth) : nullptr;
    float h = 0.f;
    // A failed read leaves maxHealth as the scene set it.
    if (readHealth(h)) maxHealth = h;
}

bool HeathBarControler::readHealth(float& out) const {
    const eng::Component* c = health_.get();
    return c && healthField_ && healthField_->readChannel(*c, 0, out);
}

void HeathBarControler::Update() {
    const eng::SceneObject* canvas = healthCanvas.get();
    if (!canvas || !canvas->activeInHierarchy()) return;
    eng::Image* bar = healthBar.get();
    float h = 0.f;
    if (bar && maxHealth > 0.f && readHealth(h)) bar->setFillAmount(h / maxHealth);
    // Searched again on each shown frame until a tagged object turns up, so a player who appears
    // late is still found.
    if (!player_) {
        eng::SceneObject* p = eng::World::require().findWithTag(kPlayerTag);
        player_ = p ? p->handle() : eng::ObjectHandle();
    }
    if (bar && player_) bar->transform().lookAt(player_->transform().position());
}

} // namespace game
