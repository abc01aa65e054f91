#include "game/selection/environment_progress_bar.h"

#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/mm_stats_holder.h"

#include <algorithm>

namespace game {

std::string EnvironmentProgressBar::percentText(int count, int totalLevels) {
    // The ladder counts playable levels, one more than the levels won, and reaches
    // totalLevels + 2 after the last win: the read-out stops at a full bar.
    const int shown = std::clamp(count, 0, totalLevels);
    return std::to_string(shown * 100 / totalLevels) + "%";
}

void EnvironmentProgressBar::OnEnable() {
    if (totalLevels <= 0) return;
    MMStatsHolder* stats = eng::findObjectOfType<MMStatsHolder>();
    mode = stats ? stats->selectedMode : kModeSolo;
    const std::string* key = nullptr;
    switch (mode) {
    case kModeSolo:
        key = &environmentIDSolo;
        break;
    case kModeBombDiffusal:
        key = &environmentIDBombDefusal;
        break;
    case kModeCaptureTheFlag:
        key = &environmentIDFlag;
        break;
    default:
        return;
    }
    if (key->empty()) return;
    const int count = eng::prefs().getInt(*key);
    if (eng::Text* text = progressText.get()) text->text = percentText(count, totalLevels);
    if (eng::Image* bar = progressBar.get())
        bar->setFillAmount(static_cast<float>(count) / static_cast<float>(totalLevels));
}

} // namespace game
