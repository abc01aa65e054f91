/*
 * Copies the saved coin count into the text on the same object; later changes wait for another
 * activation.
 */
#include "game/selection/coins_label.h"

#include "engine/core/scene_object.h"
#include "engine/store/store_module.h"
#include "engine/ui/text.h"
#include "game/shell/saved_data.h"

namespace game {

void CoinsLabel::OnEnable() {
    if (eng::Text* text = getComponent<eng::Text>())
        text->text = std::to_string(eng::prefs().getInt(keys::kHaveCoins));
}

} // namespace game
