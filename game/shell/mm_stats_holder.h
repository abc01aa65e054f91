#pragma once
// The cross-scene state: the player's selections on the way from the menu to a level, the
// TDM rosters and a few flags. One instance lives from the first menu visit to the end of the
// app; copies that come with a reloaded menu destroy themselves. Never saved.

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class SoundHandlerScript;

// Game modes, as selectedMode numbers them.
enum GameMode { kModeSolo = 0, kModeTdm = 1, kModeBombDiffusal = 2, kModeCaptureTheFlag = 3, kModeSurvival = 4 };

class MMStatsHolder : public eng::Component {
public:
    static inline eng::Handle<MMStatsHolder> Instance;

    int selectedLevelID = 0;
    int selectedTDMLevel = 0;
    int selectedEnvID = 0;
    int selectedMode = 0;
    int selectedDifficulty = 0;
    bool isPlayerCaptured = false;
    bool isEnemyCaptured = false;
    bool pickUpGun = false;
    bool isModeSelection = false;
    std::vector<std::string> envSceneName;
    bool isDTM = false;
    std::vector<std::string> TeamANames;
    std::vector<eng::AssetRef<eng::Sprite>> TeamAFlagSprites;
    std::vector<std::string> TeamBNames;
    std::vector<eng::AssetRef<eng::Sprite>> TeamBFlagSprites;
    int totalPlayer = 0;

    void Awake() override;

    // Adds amount to "haveCoins" at once, then counts the text up; run it on the caller's own
    // component (startSequence) so it stops with the caller's screen.
    eng::Sequence AddTotalCoins(int amount, eng::Handle<eng::Text> achievedCoinsTM);
    // Counts the text down on this object; the caller has already charged "haveCoins".
    void ReductAmountM(int amount, eng::Handle<eng::Text> achievedCoinsTM);
    eng::Sequence ReductCash(int amount, eng::Handle<eng::Text> achievedCoinsTM);

    ENG_COMPONENT(MMStatsHolder, eng::Component,
                  ENG_FIELDS(selectedLevelID, selectedTDMLevel, selectedEnvID, selectedMode, selectedDifficulty,
                             isPlayerCaptured, isEnemyCaptured, pickUpGun, isModeSelection, envSceneName, isDTM,
                             TeamANames, TeamAFlagSprites, TeamBNames, TeamBFlagSprites, totalPlayer))

private:
    eng::Handle<SoundHandlerScript> shs;
};

}  // namespace game
