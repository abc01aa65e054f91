/*
 * Handles the map choice in two steps: a click compares the fee with the saved coins and records
 * the map, and a separate call takes the fee. The two are tied together by playAmount, which holds
 * the fee in between. Each activation clears the choice and sets the buttons and locks from saved
 * progress.
 */
#include "game/selection/env_selection_script.h"

#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/selection/list_access.h"
#include "game/selection/menu_hub.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include <algorithm>

namespace game {

namespace {

void setSprite(const eng::Handle<eng::Image>& image, const std::vector<eng::AssetRef<eng::Sprite>>& sprites,
               int index) {
    eng::Image* i = image.get();
    const auto* sprite = lists::at(sprites, index);
    if (i && sprite) i->sprite = *sprite;
}

} // namespace

void EnvSelectionScript::OnEnable() {
    if (MMStatsHolder* stats = eng::findObjectOfType<MMStatsHolder>()) stats->selectedEnvID = 1;
    // The screen opens on its default map, so a fee chosen on an earlier visit is not charged
    // for it: nothing is chosen, nothing is due.
    playAmount = 0;
    // No index equals -1, so every map is drawn as not selected.
    markSelected(-1);
    UnlockBtns();
}

void EnvSelectionScript::UnlockBtns() {
    const int open = eng::prefs().getInt(keys::kTdmId);
    for (int i = 0; i < static_cast<int>(tdmBtns.size()); ++i) {
        // Maps 0 .. "TDMID" - 1 are open.
        const bool playable = i < open;
        if (eng::Button* b = tdmBtns[static_cast<size_t>(i)].get()) {
            b->interactable = playable;
            const auto* sprite = lists::at(lockUnlock, playable ? 1 : 0);
            if (eng::Image* image = b->getComponent<eng::Image>(); image && sprite) image->sprite = *sprite;
        }
        lists::showAt(mapLocks, i, !playable);
    }
}

void EnvSelectionScript::markSelected(int envID) {
    // The two lists may differ in length, so the loop runs to the longer one and each access
    // checks its own bound.
    const size_t maps = std::max(isSelectedImg.size(), btnBorder.size());
    for (size_t i = 0; i < maps; ++i) {
        const bool chosen = static_cast<int>(i) == envID;
        if (i < isSelectedImg.size()) setSprite(isSelectedImg[i], isSelectedOrNot, chosen ? 1 : 0);
        if (i < btnBorder.size()) lists::show(btnBorder[i], chosen);
    }
}

void EnvSelectionScript::BtnOnEnvClick(int envID) {
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->BtnClickSFX(0);
    const int* fee = lists::at(envAmount, envID);
    // A map without a fee entry is ignored before anything changes.
    if (!fee) return;
    // Exactly the fee is enough: 500 coins pay for a 500 map, 499 do not. A refusal returns before
    // the writes below, so an earlier choice and its fee stay in force.
    if (eng::prefs().getInt(keys::kHaveCoins) < *fee) {
        lists::show(notEnoughCoins, true);
        return;
    }
    if (MMStatsHolder* stats = eng::findObjectOfType<MMStatsHolder>()) stats->selectedEnvID = envID;
    markSelected(envID);
    playAmount = *fee;
    // The match index follows the map, through the hub's own writer of it.
    menu_hub::call("TDMID", envID);
}

// The saved balance drops by the fee of the last accepted click: 1000 coins and a fee of 300 store
// 700. With no map chosen since activation the fee is 0 and the balance keeps its value.
void EnvSelectionScript::AmountTDMReduct() {
    eng::SettingsStore& store = eng::prefs();
    store.setInt(keys::kHaveCoins, store.getInt(keys::kHaveCoins) - playAmount);
    if (MMStatsHolder* stats = eng::findObjectOfType<MMStatsHolder>())
        stats->ReductAmountM(playAmount, coinText);
}

void EnvSelectionScript::CloseNotEnoughCoins() {
    lists::show(notEnoughCoins, false);
}

} // namespace game
