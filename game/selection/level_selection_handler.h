#pragma once
// The level choice screen of the main menu for Solo, Bomb Diffusal and Capture The Flag: the
// seven environment buttons and the level grid (up to 42 buttons on two pages) built from the
// saved progress ladders, the newest playable level preselected, the difficulty screen before
// the first level of an install, the Capture The Flag team preview and the loading bar. Every
// activation rebuilds locks and highlights from the store; the choice goes to MMStatsHolder.

#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class MMStatsHolder;

class LevelSelectionHandler : public eng::Component {
public:
    // The highest level index a ladder can open (42 levels per environment).
    static constexpr int kLastLevelIndex = 41;

    // Level buttons, index = level index.
    std::vector<eng::Handle<eng::Button>> btnLevels;
    std::vector<eng::ObjectHandle> btnLocks;
    std::vector<eng::ObjectHandle> isSelectedLevels;
    std::vector<eng::AssetRef<eng::Sprite>> btnLevelSprites; // 0 locked, 1 unlocked
    eng::Handle<eng::Text> levelDesText;                     // not used
    std::vector<eng::ObjectHandle> levels;                   // the button objects, for the CTF layout
    eng::Handle<eng::RectTransform> levelHolderContent;
    eng::ObjectHandle content1, content2; // the two pages
    eng::Handle<eng::Button> nextbtn, prevbtn;
    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::RectTransform> content, contentPos;

    // Environment buttons, index = environment (0..6).
    std::vector<eng::Handle<eng::Button>> btnEnv;
    std::vector<eng::ObjectHandle> envLocks;
    std::vector<eng::ObjectHandle> envHighter;
    std::vector<eng::Handle<eng::Image>> EnvCheck;
    std::vector<eng::AssetRef<eng::Sprite>> checksSprites; // 0 plain, 1 ticked
    eng::Handle<eng::Text> envText;
    std::vector<std::string> envDescription;
    std::vector<std::string> envName;
    eng::Handle<eng::Text> SelectedEnv;
    std::vector<eng::ObjectHandle> soloEnvLocks; // not used
    // The shine effect of each environment button; only the first one shines.
    std::vector<eng::ObjectHandle> envShine;

    // Ladder keys per environment, in environment order.
    std::vector<std::string> soloEnvStatusTag; // "isEnv_1" .. "isEnv_7"
    std::vector<std::string> soloModeEnvTags;  // "Env_1" .. "Env_7"
    std::vector<std::string> bombDiffusalTags; // "Env_11" .. "Env_77"
    std::vector<std::string> captureFlagTags;  // "Env_111" .. "Env_777"
    std::vector<std::string> squadModeEnvTags; // not used

    eng::ObjectHandle difficultyScreen, loadingScreen;
    eng::ObjectHandle loadingScreen2; // the Capture The Flag team preview
    eng::Handle<eng::Image> loadingBar;
    std::vector<eng::ObjectHandle> teams; // one team preview per CTF level
    std::vector<float> CTFwaitTime;       // seconds of game time per CTF level
    eng::ObjectHandle levelSelection, bg; // not used

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnEnvClickByID(int env_ID);
    void BtnOnLevelClick(int levelID);
    void TriggerGameplyaScene();
    void OnDifficulty(int id);
    void Next();
    void Prev();
    eng::Sequence LoadLevel(std::string sceneName);
    eng::Sequence CTFLoading();

    void UnlockLevel(const std::string& key);
    void HighlightedCurrentLevelIcon(int count);

    // The level index preselected for a ladder value: the newest playable level (41 for 42
    // and for 43, the value after the last level is won), kept inside the grid.
    static int preselectedLevelIndex(int ladderValue, int buttonCount);

    ENG_COMPONENT(LevelSelectionHandler, eng::Component,
                  ENG_FIELDS(btnLevels, btnLocks, isSelectedLevels, btnLevelSprites, levelDesText, levels,
                             levelHolderContent, content1, content2, nextbtn, prevbtn, scrollRect, content,
                             contentPos, btnEnv, envLocks, envHighter, EnvCheck, checksSprites, envText,
                             envDescription, envName, SelectedEnv, soloEnvLocks, envShine, soloEnvStatusTag,
                             soloModeEnvTags, bombDiffusalTags, captureFlagTags, squadModeEnvTags,
                             difficultyScreen, loadingScreen, loadingScreen2, loadingBar, teams, CTFwaitTime,
                             levelSelection, bg),
                  ENG_OPS(OnEnvClickByID, BtnOnLevelClick, TriggerGameplyaScene, OnDifficulty, Next, Prev,
                          LoadLevel, CTFLoading))

private:
    void startLevelForSelectedMode();
    void lockAllLevels();
    void applyLayoutForMode(int mode);
    void setLevelButtonSprite(int index, int spriteIndex);

    eng::Handle<MMStatsHolder> msh;
    glm::vec2 contentHome{0.f}; // where `content` sits outside the Capture The Flag layout
};

} // namespace game
