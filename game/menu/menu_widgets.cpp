/*
 * Four small components that hide objects, show a stored flag as text or return to the menu scene.
 */
#include "game/menu/menu_widgets.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/menu/menu_services.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void PanelCloser::Close() {
    eng::SceneObject* o = target.get();
    // Only a target that was never set falls back to the own object; one that was set but no
    // longer exists hides nothing.
    if (!o && target.isNull()) o = &object();
    if (o) o->setActive(false);
}

void HideWithPanel::LateUpdate() {
    const eng::SceneObject* p = panel.get();
    // An unset panel counts as closed, so the object then hides itself.
    if (!p || !p->activeInHierarchy()) object().setActive(false);
}

void StoreFlagLabel::refresh() {
    const int on = eng::prefs().getInt(key) == 1 ? 1 : 0;
    // shown_ starts at -1, which matches neither state, so the first refresh always writes the
    // text and later ones only on a change.
    if (on == shown_) return;
    shown_ = on;
    if (eng::Text* t = getComponent<eng::Text>()) {
        t->setText(on ? onText : offText);
        t->color = on ? onColor : offColor;
    }
}

void ComingSoonScreen::BackToMenu() {
    if (SoundHandlerScript* shs = audioManager())
        if (eng::AudioSource* bg = shs->bgSource.get()) bg->setMute(false);
    eng::World::require().scenes().loadScene(menuScene);
}

} // namespace game
