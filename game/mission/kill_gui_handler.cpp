/*
 * Writes a kill into one index of several parallel lists, then activates that index's holder. The
 * holders' active state is the only record of which slots are taken, so a slot becomes free once
 * its holder is deactivated.
 */
#include "game/mission/kill_gui_handler.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace game {

int KillGuiHandler::nextSlot() const {
    for (int i = 0; i < 3 && i < static_cast<int>(killHolder.size()); ++i) {
        const eng::SceneObject* o = killHolder[static_cast<size_t>(i)].get();
        if (o && !o->activeSelf()) return i;
    }
    return 0;
}

void KillGuiHandler::ShowKIllSlide(const std::string& killByName, const std::string& killPersonName,
                                   int /*gunID*/) {
    const size_t slot = static_cast<size_t>(nextSlot());
    // Each list is checked on its own, so a short one loses only its part of the slide.
    if (slot < killBy.size())
        if (eng::Text* t = killBy[slot].get()) t->text = killByName;
    if (slot < killPerson.size())
        if (eng::Text* t = killPerson[slot].get()) t->text = killPersonName;
    if (slot < gunsVectorImage.size() && !gunsVector.empty())
        if (eng::Image* img = gunsVectorImage[slot].get())
            img->sprite =
                gunsVector[static_cast<size_t>(eng::random().range(0, static_cast<int>(gunsVector.size())))];
    // Activated last, so the slide appears with its new content already set.
    if (slot < killHolder.size())
        if (eng::SceneObject* o = killHolder[slot].get()) o->setActive(true);
}

} // namespace game
