#pragma once
// Small helpers the menu screens share: progression events, ad requests, the menu's sound
// cues and calls to components of other screens by their type name (so this library does
// not need their headers).

#include "engine/core/name.h"
#include "engine/core/value.h"

#include <string_view>

namespace eng {
class Component;
}

namespace game {

class SoundHandlerScript;

// Sends a progression event with status Start; a run without analytics sends nothing.
void progressionStart(std::string_view text);

// The ad service's placement for one of the game's interstitial numbers: 0 main menu (1),
// 1 selection scene (2), 2 pause (6), 3 failure (5), 4 success (4); -1 for any other number.
int interstitialPlacement(int interstitialNumber);
// Asks for an interstitial by the game's number: through the ad manager when the scene has
// one, otherwise straight from the service (shown when ready, else loaded for next time).
// Does nothing without a running ad service.
void requestInterstitial(int interstitialNumber);
// Shows the banner at the main menu placement, when there is an ad service.
void showMenuBanner();

// The audio manager, or nullptr in a scene that runs without one.
SoundHandlerScript* audioManager();
// Plays a cue of the audio manager by its operation name, when there is one.
void playCue(eng::Name cue, const eng::Value& arg = {});

// The first active component of the type with that registered name, or nullptr.
eng::Component* findComponentByTypeName(std::string_view typeName);
// Calls an operation on it; false when there is no such component or operation.
bool callOnComponentOfType(std::string_view typeName, eng::Name op, const eng::Value& arg = {});

} // namespace game
