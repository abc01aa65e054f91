#pragma once
// The loading sequence every loading screen runs, and the coin counting animation every
// screen that pays or charges uses.

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

#include <string>

namespace eng {
class SceneObject;
class Image;
class Text;
}  // namespace eng

namespace game {

// Shows the loading screen (when given), starts an asynchronous load of the scene and waits
// frame by frame until it is done; with a bar, its fill follows progress / 0.9.
eng::Sequence loadLevelSequence(std::string sceneName, eng::ObjectHandle loadingScreen,
                                eng::Handle<eng::Image> progressBar = {});

// Counts a text field up (sign +1) or down (-1) by amount in rounds of amount / 10, one every
// 0.05 s of real time, with the coin sound on each round. The text must hold a plain integer;
// without a text only the sound plays. Amounts of 1 to 9 count in steps of 1, so the loop
// always ends.
eng::Sequence countCoinsSequence(int amount, eng::Handle<eng::Text> text, int sign);

// The round size of a coin count.
int coinCountStep(int amount);

}  // namespace game
