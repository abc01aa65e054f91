/*
 * Builds a short firing clip as JSON from the component's kick values, parses it and hands it to
 * the ClipPlayer as its default, without playing it. Curves are added only for child parts that
 * exist.
 */
#include "game/shop/shop_weapon_model.h"

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The curve starts and ends at zero, so the kick leaves no offset behind. With length 0.35 it
// peaks at 0.04 s and returns over the remaining 0.31 s.
nlohmann::json kickCurve(const char* target, float peak, float length) {
    // Sharp kick in the first 40 ms, eased return over the rest of the shot.
    return {{"target", target},
            {"interpolation", "smooth"},
            {"keys", {{0.f, 0.f}, {0.04f, peak}, {length, 0.f}}}};
}

} // namespace

void ShopWeaponModel::Awake() {
    eng::ClipPlayer* player = getComponent<eng::ClipPlayer>();
    if (!player) player = object().addComponent<eng::ClipPlayer>();
    player->playAutomatically = false;

    // The floor of 0.05 s keeps the final key after the peak at 0.04 s, so key times stay in
    // rising order.
    const float length = fireLength > 0.05f ? fireLength : 0.05f;
    nlohmann::json clip = {{"name", kFireClip}, {"length", length}, {"loop", false}};
    clip["curves"] = nlohmann::json::array();
    if (transform().find("Body")) {
        clip["curves"].push_back(kickCurve("Body:localPosition.x", -kickDistance, length));
        clip["curves"].push_back(kickCurve("Body:localRotation.z", kickAngle, length));
    }
    if (transform().find("Body/Muzzle"))
        clip["curves"].push_back({{"target", "Body/Muzzle:active"}, {"keys", {{0.f, 1.f}, {0.07f, 0.f}}}});

    std::string error;
    auto fire = eng::AnimationClip::parse(clip.dump(), object().path() + " (shop firing animation)",
                                          kFireClip, error);
    // On a parse error the player keeps its previous clips and default.
    if (!fire) {
        eng::logError(error);
        return;
    }
    player->addClip(fire);
    player->defaultClip = eng::AssetRef<eng::AnimationClip>(kFireClip, fire);
}

} // namespace game
