/*
 * Turns the saved ladder values into the state of the environment buttons and the level grid, and
 * the player's clicks into a scene load. Activation selects environment 0, which opens its levels
 * and preselects one. A level click stores the index and hands over to the hub;
 * TriggerGameplyaScene then shows the difficulty screen or starts the level, and OnDifficulty
 * resumes the start once a choice is made. The choices pass through the MMStatsHolder behind msh,
 * so msh has to be found before an environment is selected.
 */
#include "game/selection/level_selection_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "game/selection/list_access.h"
#include "game/selection/menu_hub.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_handler_script.h"

#include <algorithm>

namespace game {

namespace {

// An absent key reads 0, which means the difficulty screen has not been shown yet.
constexpr const char* kShowingDifficultyFirst = "ShowingDifficultyFirst";
constexpr const char* kDifficultySet = "DifficultySet";

void clickCue(int id) {
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->BtnClickSFX(id);
}

void setInteractable(const eng::Handle<eng::Button>& button, bool on) {
    if (eng::Button* b = button.get()) b->interactable = on;
}

} // namespace

// Captured before the first OnEnable can move the content; read any later, the Capture The Flag
// position could be taken for the normal one.
void LevelSelectionHandler::Awake() {
    if (eng::RectTransform* c = content.get()) contentHome = c->anchoredPosition;
}

void LevelSelectionHandler::OnEnable() {
    // Looked up before the environment click below, which stops short of the level grid when there
    // is no holder.
    msh = eng::Handle<MMStatsHolder>(eng::findObjectOfType<MMStatsHolder>());
    OnEnvClickByID(0);

    eng::SettingsStore& store = eng::prefs();
    // Has to run before the loop reads the flags, or environments opened by this call would still
    // look locked until the next activation.
    unlockEnvironmentsOnLevelSelection(store);
    for (int i = 0; i < static_cast<int>(btnEnv.size()); ++i) {
        const std::string* key = lists::at(soloEnvStatusTag, i);
        // A zero flag leaves the button and its lock as the scene set them; this loop only opens.
        if (!key || store.getInt(*key) == 0) continue;
        setInteractable(btnEnv[static_cast<size_t>(i)], true);
        lists::showAt(envLocks, i, false);
    }

    for (int i = 0; i < static_cast<int>(btnLevels.size()); ++i) {
        eng::Button* button = btnLevels[static_cast<size_t>(i)].get();
        // The caption is looked for on the button's second child, and index 0 reads "LEVEL 1".
        eng::Transform* label = button ? button->object().transform().child(1) : nullptr;
        if (eng::Text* text = label ? label->object().getComponent<eng::Text>() : nullptr)
            text->text = "LEVEL " + std::to_string(i + 1);
    }

    applyLayoutForMode(msh ? msh->selectedMode : kModeSolo);
}

void LevelSelectionHandler::OnDisable() {
    // A later activation in a mode without a ladder returns before UnlockLevel, so the locked grid
    // it shows is the one left here.
    lockAllLevels();
}

void LevelSelectionHandler::applyLayoutForMode(int mode) {
    eng::ScrollRect* scroll = scrollRect.get();
    if (mode == kModeCaptureTheFlag) {
        // Capture The Flag has ten levels per environment, laid out on a fixed page.
        lists::showAll(levels, false);
        // Everything is hidden first, so only indices 0 to 9 stay visible; a list shorter than ten
        // is covered by the bounds check in showAt.
        for (int i = 0; i < 10; ++i)
            lists::showAt(levels, i, true);
        if (eng::RectTransform* c = content.get())
            if (eng::RectTransform* target = contentPos.get()) c->anchoredPosition = target->anchoredPosition;
        if (scroll) scroll->setEnabled(false);
    } else {
        lists::showAll(levels, true);
        // Undoes the position a previous Capture The Flag activation may have left on the content.
        if (eng::RectTransform* c = content.get()) c->anchoredPosition = contentHome;
        if (scroll) scroll->setEnabled(true);
    }
}

void LevelSelectionHandler::OnEnvClickByID(int env_ID) {
    for (size_t i = 0; i < envShine.size(); ++i)
        lists::show(envShine[i], i == 0);
    clickCue(1);

    // Clearing all marks before setting one keeps at most one environment highlighted; an index
    // outside the lists leaves none.
    lists::showAll(envHighter, false);
    for (eng::Handle<eng::Image>& check : EnvCheck)
        if (eng::Image* image = check.get())
            if (const auto* plain = lists::at(checksSprites, 0)) image->sprite = *plain;
    lists::showAt(envHighter, env_ID, true);
    if (eng::Handle<eng::Image>* check = lists::at(EnvCheck, env_ID))
        if (eng::Image* image = check->get())
            if (const auto* ticked = lists::at(checksSprites, 1)) image->sprite = *ticked;
    if (eng::Text* text = envText.get())
        if (const std::string* description = lists::at(envDescription, env_ID)) text->text = *description;

    MMStatsHolder* stats = msh.get();
    // The visuals above work without the holder, but the ladder depends on its selected mode.
    if (!stats) return;
    stats->selectedEnvID = env_ID;
    if (eng::RectTransform* holder = levelHolderContent.get()) holder->anchoredPosition = glm::vec2(0.f);

    const std::vector<std::string>* ladder = nullptr;
    switch (stats->selectedMode) {
    case kModeSolo:
        ladder = &soloModeEnvTags;
        break;
    case kModeBombDiffusal:
        ladder = &bombDiffusalTags;
        break;
    case kModeCaptureTheFlag:
        ladder = &captureFlagTags;
        break;
    default:
        return; // TDM and Survival have no level grid
    }
    const std::string* key = lists::at(*ladder, env_ID);
    if (!key) return;
    UnlockLevel(*key);
    // One ladder value serves both steps: 5 opens indices 0 to 4 and preselects index 4.
    HighlightedCurrentLevelIcon(eng::prefs().getInt(*key));
}

// The index is used unchecked and must lie inside btnLevels, as it does in both loops that call
// this. A missing sprite or button leaves the picture unchanged.
void LevelSelectionHandler::setLevelButtonSprite(int index, int spriteIndex) {
    const auto* sprite = lists::at(btnLevelSprites, spriteIndex);
    eng::Button* button = btnLevels[static_cast<size_t>(index)].get();
    if (!sprite || !button) return;
    if (eng::Image* image = button->getComponent<eng::Image>()) image->sprite = *sprite;
}

void LevelSelectionHandler::lockAllLevels() {
    for (int i = 0; i < static_cast<int>(btnLevels.size()); ++i) {
        setInteractable(btnLevels[static_cast<size_t>(i)], false);
        setLevelButtonSprite(i, 0);
    }
    lists::showAll(btnLocks, true);
}

// Locks the whole grid first, because the environment shown before may have had more levels open
// than this one.
void LevelSelectionHandler::UnlockLevel(const std::string& key) {
    lockAllLevels();
    const int playable = eng::prefs().getInt(key);
    // Stops at index 41 or at the last button, whichever comes first: a value of 43 with 42
    // buttons opens 0 to 41. With no buttons this is -1 and the loop does nothing.
    const int last = std::min(kLastLevelIndex, static_cast<int>(btnLevels.size()) - 1);
    for (int i = 0; i < playable && i <= last; ++i) {
        setInteractable(btnLevels[static_cast<size_t>(i)], true);
        setLevelButtonSprite(i, 1);
        lists::showAt(btnLocks, i, false);
    }
}

int LevelSelectionHandler::preselectedLevelIndex(int ladderValue, int buttonCount) {
    const int index = ladderValue == kLastLevelIndex + 2 ? kLastLevelIndex : ladderValue - 1;
    // A ladder value the grid cannot show (an absent key reads 0) picks the nearest button.
    const int last = std::min(kLastLevelIndex, buttonCount - 1);
    // An absent key gives index -1, raised to 0, and a value of 20 with 10 buttons gives 19,
    // lowered to 9. With no buttons last is -1, and the inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    return std::clamp(index, 0, std::max(last, 0));
}

// Also stores the preselected index, so a level can be started without a click on the grid. The
// limit comes from the number of markers, not of buttons.
void LevelSelectionHandler::HighlightedCurrentLevelIcon(int count) {
    lists::showAll(isSelectedLevels, false);
    const int index = preselectedLevelIndex(count, static_cast<int>(isSelectedLevels.size()));
    lists::showAt(isSelectedLevels, index, true);
    if (MMStatsHolder* stats = msh.get()) stats->selectedLevelID = index;
}

void LevelSelectionHandler::BtnOnLevelClick(int levelID) {
    MMStatsHolder* stats = msh.get();
    // Stored before the hub is called, since that call can lead to the level start, which reads
    // it.
    if (stats) stats->selectedLevelID = levelID;
    clickCue(2);
    lists::showAll(isSelectedLevels, false);
    lists::showAt(isSelectedLevels, levelID, true);
    const int env = stats ? stats->selectedEnvID : 0;
    // The environment is reported from zero and the level from one: environment 2 with index 4
    // becomes "Env 2 Level 5 Clicked".
    eng::ServicesModule::of(eng::World::require())
        .analytics()
        .progressionEvent(eng::ProgressionStatus::Start, "Env " + std::to_string(env) + " Level " +
                                                             std::to_string(levelID + 1) + " Clicked");
    // With the level screen up, the hub's Play walk comes back to TriggerGameplyaScene.
    menu_hub::call("OnBtnPlayClick");
}

void LevelSelectionHandler::TriggerGameplyaScene() {
    eng::SettingsStore& store = eng::prefs();
    if (store.getInt(kShowingDifficultyFirst) == 0) {
        // The first level of an install always asks for the difficulty first.
        lists::show(difficultyScreen, true);
        // Marked as soon as the screen is shown; the level start is then left to OnDifficulty.
        store.setInt(kShowingDifficultyFirst, 1);
        return;
    }
    startLevelForSelectedMode();
}

// Keeps the choice in the holder for this session and in the store for later ones, then starts the
// level directly without going through the first-time check again.
void LevelSelectionHandler::OnDifficulty(int id) {
    if (MMStatsHolder* stats = msh.get()) stats->selectedDifficulty = id;
    eng::prefs().setInt(kDifficultySet, id);
    startLevelForSelectedMode();
}

void LevelSelectionHandler::startLevelForSelectedMode() {
    MMStatsHolder* stats = msh.get();
    if (!stats) return;
    switch (stats->selectedMode) {
    case kModeCaptureTheFlag:
        startSequence(CTFLoading());
        break;
    case kModeSolo:
    case kModeBombDiffusal: {
        const std::string* scene = lists::at(stats->envSceneName, stats->selectedEnvID);
        // Checked before the loading screen appears, so a missing scene name leaves the menu on
        // view.
        if (!scene) {
            eng::logError("level selection: no environment scene for environment ", stats->selectedEnvID);
            return;
        }
        lists::show(loadingScreen, true);
        startSequence(LoadLevel(*scene));
        break;
    }
    default:
        break;
    }
}

// Shows the team preview for the level's wait time, then swaps it for the loading screen and
// continues into LoadLevel as part of the same sequence.
eng::Sequence LevelSelectionHandler::CTFLoading() {
    MMStatsHolder* stats = msh.get();
    if (!stats) co_return;
    const int level = stats->selectedLevelID;
    lists::show(loadingScreen2, true);
    lists::showAll(teams, false);
    lists::showAt(teams, level, true);
    const float* wait = lists::at(CTFwaitTime, level);
    // A level without a configured time waits 0 seconds.
    co_await eng::WaitForSeconds(wait ? *wait : 0.f);
    lists::show(loadingScreen2, false);
    lists::show(loadingScreen, true);
    // Resolved again because the holder may have been destroyed during the wait, which would leave
    // the earlier pointer dangling.
    stats = msh.get();
    const std::string* scene = stats ? lists::at(stats->envSceneName, stats->selectedEnvID) : nullptr;
    if (!scene) {
        eng::logError("level selection: no environment scene for the chosen environment");
        co_return;
    }
    co_await LoadLevel(*scene);
}

// Takes the name by value so that the sequence owns its copy while suspended, whatever happens to
// the list it came from.
eng::Sequence LevelSelectionHandler::LoadLevel(std::string sceneName) {
    co_await loadLevelSequence(std::move(sceneName), {}, loadingBar);
}

// Does nothing unless the first page is showing, so a repeated click is harmless. Prev mirrors it,
// and after either one only the button leading to the other page can be pressed.
void LevelSelectionHandler::Next() {
    eng::SceneObject* first = content1.get();
    if (!first || !first->activeSelf()) return;
    first->setActive(false);
    lists::show(content2, true);
    setInteractable(nextbtn, false);
    setInteractable(prevbtn, true);
}

void LevelSelectionHandler::Prev() {
    eng::SceneObject* second = content2.get();
    if (!second || !second->activeSelf()) return;
    second->setActive(false);
    lists::show(content1, true);
    setInteractable(prevbtn, false);
    setInteractable(nextbtn, true);
}

} // namespace game
