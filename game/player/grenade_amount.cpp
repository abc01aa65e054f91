/*
 * Polls the stored grenade count and rewrites the text only when the number differs from the one
 * last shown.
 */
#include "game/player/grenade_amount.h"

#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

#include <string>

namespace game {

void GrenadeAmount::Start() {
    textReference = getComponent<eng::Text>();
}

void GrenadeAmount::FixedUpdate() {
    eng::Text* text = textReference.get();
    if (!text) return;
    const int stored = eng::prefs().getInt(keys::kHaveGrenades);
    // shownOnce_ forces the first write even if the stored count equals the initial shown_.
    if (shownOnce_ && stored == shown_) return;
    text->setText(std::to_string(stored));
    shown_ = stored;
    shownOnce_ = true;
}

} // namespace game
