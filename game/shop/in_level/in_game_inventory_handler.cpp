/*
 * Opens and closes a panel and switches its buttons between locked and usable, with a one-shot
 * flag that spares a single opening from the lock. The weapon selection screen raises that flag on
 * its pistol handler when it closes.
 */
#include "game/shop/in_level/in_game_inventory_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

void InGameINventoryHandler::EnableScreen() {
    object().setActive(true);
    // With the flag set the buttons keep the state they had; the next opening locks them again.
    if (!isOnce)
        SetButtonStats(false);
    else
        isOnce = false;
}

void InGameINventoryHandler::DisableScreen() {
    object().setActive(false);
    SetButtonStats(true);
}

void InGameINventoryHandler::SetButtonStats(bool toSet) {
    for (const eng::Handle<eng::Button>& h : btns)
        if (eng::Button* b = h.get()) b->interactable = toSet;
}

void InGameINventoryHandler::SetIsOnce(bool toSet) {
    isOnce = toSet;
    ENG_LOG_DEBUG("SET");
}

void InGameINventoryHandler::OnDisable() {
    const eng::SceneObject* home = resetPos.get();
    if (!home) return;
    // Interface panels slide by their anchored position; other objects by their place in the world.
    eng::RectTransform* panel = getComponent<eng::RectTransform>();
    // Anchored positions are used when both objects have a RectTransform; a mixed pair falls back
    // to world positions.
    const eng::RectTransform* rest = home->getComponent<eng::RectTransform>();
    if (panel && rest)
        panel->anchoredPosition = rest->anchoredPosition;
    else
        transform().setPosition(home->transform().position());
}

} // namespace game
