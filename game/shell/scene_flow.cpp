/*
 * Advances a scene load and a coin count as coroutines; each round looks its widget handle up
 * again, because the bar or text may be destroyed while the sequence waits.
 */
#include "game/shell/scene_flow.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/sound_handler_script.h"

#include <charconv>

namespace game {

eng::Sequence loadLevelSequence(std::string sceneName, eng::ObjectHandle loadingScreen,
                                eng::Handle<eng::Image> progressBar) {
    if (eng::SceneObject* screen = loadingScreen.get()) screen->setActive(true);
    auto load = eng::World::require().scenes().loadSceneAsync(sceneName);
    while (!load->isDone()) {
        // Progress of 0.9 fills the bar, so 0.45 shows as half.
        if (eng::Image* bar = progressBar.get()) bar->setFillAmount(load->progress() / 0.9f);
        co_await eng::NextFrame();
    }
    if (load->failed()) eng::logError("loading '", sceneName, "' failed: ", load->error());
}

int coinCountStep(int amount) {
    // Integer division: 250 gives 25, while 7 gives 0 and is raised to 1, since a zero step would
    // never end the count.
    const int step = amount / 10;
    return step > 0 ? step : 1;
}

eng::Sequence countCoinsSequence(int amount, eng::Handle<eng::Text> text, int sign) {
    const int step = coinCountStep(amount);
    // An amount of zero or less plays nothing; 250 runs ten rounds of 25.
    for (int running = 0; running < amount; running += step) {
        co_await eng::WaitForRealSeconds(0.05f);
        if (eng::Text* t = text.get()) {
            int shown = 0;
            const std::string& s = t->text;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), shown);
            // Text that is not wholly an integer counts as 0: "1,200" would otherwise go on from
            // 1.
            if (ec != std::errc() || end != s.data() + s.size()) shown = 0;
            t->text = std::to_string(shown + sign * step);
        }
        if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->CoinsAdOnSFX();
    }
}

}  // namespace game
