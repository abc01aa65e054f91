#pragma once
// The difficulty drop-down of the level choice screen: a closed button showing the current
// difficulty, and a list of the three that slides open. The choice is kept in
// "DifficultySet" and in MMStatsHolder.selectedDifficulty.

#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class DifficultyScript : public eng::Component {
public:
    eng::Handle<eng::Text> mainText;
    std::vector<std::string> names{"EASY", "MEDIUM", "HARD"};
    eng::ObjectHandle container; // the open list
    eng::ObjectHandle btn;       // the closed button; its image shows btnSprites[difficulty]
    std::vector<eng::AssetRef<eng::Sprite>> btnSprites;
    eng::Handle<eng::Animator> anim; // bool parameter "slideBack" slides the list away
    std::vector<eng::ObjectHandle> highlighters;

    void Start() override;

    void OnDifficulty(int id);
    void OnDifficultyClick();
    void OnBackClick();
    void CloseContainer();

    ENG_COMPONENT(DifficultyScript, eng::Component,
                  ENG_FIELDS(mainText, names, container, btn, btnSprites, anim, highlighters),
                  ENG_OPS(OnDifficulty, OnDifficultyClick, OnBackClick, CloseContainer))

private:
    void showDifficulty(int id);
};

} // namespace game
