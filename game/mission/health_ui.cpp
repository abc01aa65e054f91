/*
 * Reads both numbers from the body by field name on each update, so the body's type is not needed
 * here. Either widget may be absent without stopping the other or the failure report.
 */
#include "game/mission/health_ui.h"

#include "game/mission/peer_lookup.h"

#include <cmath>

namespace game {

namespace {
const eng::Name kHitPoints("hitPoints");
const eng::Name kMaxHitPoints("maxHitPoints");
} // namespace

std::string HealthUI::percentText(float hitPoints, float maximum) {
    const float percent = maximum != 0.f ? hitPoints * 100.f / maximum : 0.f;
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void HealthUI::Update() {
    eng::Component* body = peers::withField(player.get(), kHitPoints);
    float hp = 0.f, maximum = 0.f;
    // Return before the initial 0 in hp could be taken for a dead body and reported as a failed
    // level.
    if (!peers::readNumber(body, kHitPoints, hp) || !peers::readNumber(body, kMaxHitPoints, maximum)) return;
    if (eng::Image* gauge = healthGauge.get()) gauge->setFillAmount(maximum > 0.f ? hp / maximum : 0.f);
    if (eng::Text* t = healthPercentage.get()) t->text = percentText(hp, maximum);
    if (hp <= 0.f)
        peers::call(peers::on(customGameManager.get(), "CustomGameManager"), eng::Name("OnLevelFailed"));
}

} // namespace game
