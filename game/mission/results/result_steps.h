#pragma once
// Steps the result screens and the end-of-level sequence share: switching scene objects,
// the level's selections as the screens read them, the progression texts.

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace game {

namespace results {

void setActive(const eng::ObjectHandle& h, bool active);
void setActiveAll(const std::vector<eng::ObjectHandle>& list, bool active);
void setText(const eng::Handle<eng::Text>& text, const std::string& value);

// The selections of the level being played; a scene started without the menu plays Solo,
// environment 0, level 0, as the level manager sets it up.
struct LevelChoice {
    int mode = 0;
    int env = 0;
    int level = 0;
};
LevelChoice currentLevel();

// "<label><env> Level <level + 1> <outcome>", the label glued to the environment id.
std::string progressionText(const std::string& label, int env, int level, const char* outcome);
void sendProgression(const std::string& text);

// The payment both result screens make: "haveCoins" += amount at once, then the counter text
// counts up in ten rounds of 0.05 s real time with the coin sound.
eng::Sequence payCoins(int amount, eng::Handle<eng::Text> counter);

} // namespace results

} // namespace game
