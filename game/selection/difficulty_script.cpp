/*
 * Keeps the saved difficulty, the shared stats holder and the look of the drop-down in step. Start
 * restores the saved choice, and picking an entry stores the new one and redraws through the same
 * helper. Opening shows the list at once, while going back starts the slide and hides the list
 * after a delay.
 */
#include "game/selection/difficulty_script.h"

#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "engine/ui/image.h"
#include "game/selection/list_access.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

namespace game {

namespace {

constexpr const char* kDifficultySet = "DifficultySet";

void clickCue(int id) {
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->BtnClickSFX(id);
}

void setSelectedDifficulty(int id) {
    if (MMStatsHolder* stats = MMStatsHolder::Instance.get()) stats->selectedDifficulty = id;
}

} // namespace

void DifficultyScript::Start() {
    const int d = eng::prefs().getInt(kDifficultySet);
    setSelectedDifficulty(d);
    showDifficulty(d);
}

void DifficultyScript::showDifficulty(int id) {
    if (eng::Text* text = mainText.get())
        if (const std::string* name = lists::at(names, id)) text->text = *name;
    if (eng::SceneObject* closed = btn.get())
        if (eng::Image* image = closed->getComponent<eng::Image>())
            if (const auto* sprite = lists::at(btnSprites, id)) image->sprite = *sprite;
    // Clearing the whole list first means the earlier choice needs no remembering.
    lists::showAll(highlighters, false);
    lists::showAt(highlighters, id, true);
}

void DifficultyScript::OnDifficulty(int id) {
    if (eng::Animator* a = anim.get()) a->SetBool("slideBack", false);
    clickCue(2);
    setSelectedDifficulty(id);
    eng::prefs().setInt(kDifficultySet, id);
    showDifficulty(id);
}

void DifficultyScript::OnDifficultyClick() {
    clickCue(3);
    lists::show(container, true);
}

void DifficultyScript::OnBackClick() {
    clickCue(4);
    lists::show(btn, true);
    if (eng::Animator* a = anim.get()) a->SetBool("slideBack", true);
    // The container stays active for 0.3 seconds so that the slide can be seen. The call goes by
    // name, so renaming CloseContainer means changing this string too.
    invoke("CloseContainer", 0.3f);
}

void DifficultyScript::CloseContainer() {
    lists::show(container, false);
}

} // namespace game
