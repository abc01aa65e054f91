#pragma once
// The TDM map screen: ten map buttons opened by "TDMID", each with a coin entry fee. A map
// the player cannot afford is refused with a message; the fee of the chosen map is charged
// when the choice is confirmed and the coin read-out counts down.

#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class EnvSelectionScript : public eng::Component {
public:
    std::vector<eng::Handle<eng::Button>> btnEnv;
    eng::Handle<eng::Text> envNameT;
    std::vector<std::string> envName; // not used
    std::vector<eng::Handle<eng::Image>> isSelectedImg;
    std::vector<eng::ObjectHandle> btnBorder;
    std::vector<eng::AssetRef<eng::Sprite>> isSelectedOrNot; // 0 normal, 1 selected
    std::vector<int> envAmount;                              // entry fee per map, coins
    eng::ObjectHandle notEnoughCoins;
    int playAmount = 0; // fee of the chosen map
    eng::Handle<eng::Text> coinText;
    std::vector<eng::Handle<eng::Button>> tdmBtns;      // index = map
    std::vector<eng::AssetRef<eng::Sprite>> lockUnlock; // 0 locked, 1 unlocked
    // The lock overlay of each map button, shown while the map is not yet open.
    std::vector<eng::ObjectHandle> mapLocks;

    void OnEnable() override;

    void BtnOnEnvClick(int envID);
    void AmountTDMReduct();
    void UnlockBtns();
    void CloseNotEnoughCoins();

    ENG_COMPONENT(EnvSelectionScript, eng::Component,
                  ENG_FIELDS(btnEnv, envNameT, envName, isSelectedImg, btnBorder, isSelectedOrNot, envAmount,
                             notEnoughCoins, playAmount, coinText, tdmBtns, lockUnlock, mapLocks),
                  ENG_OPS(BtnOnEnvClick, AmountTDMReduct, UnlockBtns, CloseNotEnoughCoins))

private:
    void markSelected(int envID);
};

} // namespace game
