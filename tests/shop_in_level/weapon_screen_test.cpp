// The in-level weapon screen in the first gameplay scene: opening nearly stops the game and
// closing restarts it, paging, buying with the stored coins, the not-enough-coins dialog,
// drawing a weapon from each page.

#include "level_fixture.h"

#include "engine/store/store_module.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/weapons/weapon_table.h"
#include "game/shell/saved_data.h"
#include "game/shell/time_manager_script.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using game::InGAmeWeaponSelectionHandler;
using inlevelshoptest::kScreen;
using inlevelshoptest::Level;

namespace {

// Turns a path inside the weapon screen into a full scene path.
std::string at(std::string_view path) {
    return std::string(kScreen) + "/" + std::string(path);
}

// The stored balance, which drops at once on a purchase, unlike the counter on the screen, which
// runs down over several frames.
int coins() {
    return eng::prefs().getInt(game::keys::kHaveCoins);
}

} // namespace

TEST(InLevelWeaponScreen, OpeningNearlyStopsTheGameAndClosingRestoresNormalTime) {
    Level l;
    ASSERT_FALSE(l.shown(kScreen));
    // With a scale other than 1 before opening, the check after closing can tell a reset to normal
    // time from a return to the earlier scale.
    l.s.setTimeScale(0.3f); // a slow-motion moment
    eng::prefs().setInt(game::keys::kHaveCoins, 4321);
    l.tap(inlevelshoptest::kOpenButton);
    ASSERT_TRUE(l.shown(kScreen));
    EXPECT_FLOAT_EQ(l.s.clock().timeScale(), InGAmeWeaponSelectionHandler::kOpenTimeScale);
    EXPECT_TRUE(game::UIManagerScript::Insatnce->isGamePause);
    EXPECT_TRUE(game::TimeManagerScript::inLevelUiPaused);
    EXPECT_EQ(l.text(at("Panel/Header/Coins/Count")), "4321");
    EXPECT_EQ(l.text(at("Panel/Header/Title")), "PISTOLS");
    EXPECT_TRUE(l.shown(at("Panel/Pages/Pistols")));
    // 120 frames at 1/60 s are 2 s of real time. Staying within 0.001 s of game time means the
    // open screen's scale can be at most about 0.0005.
    const double frozen = l.s.clock().time();
    l.s.step(120);
    EXPECT_NEAR(l.s.clock().time(), frozen, 1e-3) << "two seconds of frames barely move the game";

    l.tap(at("Panel/Exit"));
    EXPECT_FALSE(l.shown(kScreen));
    EXPECT_FLOAT_EQ(l.s.clock().timeScale(), 1.f) << "normal time, not the slowed moment";
    EXPECT_FALSE(game::UIManagerScript::Insatnce->isGamePause);
    EXPECT_FALSE(game::TimeManagerScript::inLevelUiPaused);
}

TEST(InLevelWeaponScreen, PagesWrapBothWaysAndEveryOpeningStartsOnThePistols) {
    Level l;
    l.tap(inlevelshoptest::kOpenButton);
    l.tap(at("Panel/Header/Back"));
    EXPECT_EQ(l.screen().currentListID, 5) << "Back from the first page goes to the last";
    EXPECT_EQ(l.text(at("Panel/Header/Title")), "RPGS");
    // The title and page number change at once, but the old page needs some frames to fade before
    // it is hidden.
    l.s.step(20);
    EXPECT_TRUE(l.shown(at("Panel/Pages/Rpgs")));
    EXPECT_FALSE(l.shown(at("Panel/Pages/Pistols"))) << "the page turned away from fades out and hides";
    l.tap(at("Panel/Header/Next"));
    EXPECT_EQ(l.screen().currentListID, 0);
    // Two presses from page 0 lead to page 2, the SMGs, and the screen is closed there. The next
    // opening therefore has to reset the page rather than find it already at 0.
    l.tap(at("Panel/Header/Next"));
    l.tap(at("Panel/Header/Next"));
    l.tap(at("Panel/Exit"));

    l.tap(inlevelshoptest::kOpenButton);
    l.s.step(20);
    EXPECT_EQ(l.screen().currentListID, 0);
    EXPECT_TRUE(l.shown(at("Panel/Pages/Pistols")));
    EXPECT_FALSE(l.shown(at("Panel/Pages/Smgs")));
    EXPECT_EQ(l.text(at("Panel/Header/Title")), "PISTOLS");
}

TEST(InLevelWeaponScreen, BuyingWithExactlyThePriceLeavesNoCoinsAndStoresTheWeapon) {
    Level l;
    const int price = l.screen().riflesAmount.at(1);
    ASSERT_EQ(l.screen().riflesTag.at(1), "CQ16");
    // The count-down takes off price / 10 coins a round in whole numbers, so a price below 10
    // would give rounds of nothing.
    ASSERT_GE(price, 10);
    ASSERT_EQ(eng::prefs().getInt("CQ16"), 0);
    // A balance equal to the price is the smallest that may buy, so this pins the comparison as
    // inclusive.
    eng::prefs().setInt(game::keys::kHaveCoins, price);
    l.openAt(1);
    EXPECT_TRUE(l.shown(at("Panel/Pages/Rifles/CQ16/Lock")));
    const int inHand = l.carousel().currentweapon;

    l.tapCard("Rifles", "CQ16");
    EXPECT_EQ(coins(), 0) << "charged at once";
    EXPECT_EQ(eng::prefs().getInt("CQ16"), 1);
    EXPECT_FALSE(l.shown(at("Panel/Pages/Rifles/CQ16/Lock")));
    EXPECT_TRUE(l.shown(kScreen)) << "buying does not draw the weapon";
    // 60 frames are 1 s. With a price of at least 10 the count-down takes at most 19 rounds, for a
    // price of 19, which is about 57 frames at 0.05 s a round.
    l.s.stepReal(60);
    EXPECT_EQ(l.text(at("Panel/Header/Coins/Count")), "0") << "the count-down runs in real time";
    EXPECT_EQ(l.carousel().currentweapon, inHand);

    // The second press draws it.
    l.tapCard("Rifles", "CQ16");
    EXPECT_FALSE(l.shown(kScreen));
    l.settle();
    EXPECT_EQ(l.carousel().currentweapon, l.screen().rifleInGameID.at(1));
    EXPECT_EQ(coins(), 0);
}

TEST(InLevelWeaponScreen, TheCountDownEndsOnTheStoredBalance) {
    // Rounds of amount / 10: 100 counts 10 rounds of 10; 95 counts 11 rounds of 9, which alone
    // would show 4 coins fewer than are left.
    struct Case {
        int amount;
        int rounds;
    };
    // The amounts cover an even division, one with a remainder, and zero, where a round is worth
    // nothing and the sequence still has to end.
    for (const Case c : {Case{100, 10}, Case{95, 11}, Case{0, 0}}) {
        Level l;
        eng::prefs().setInt(game::keys::kHaveCoins, 200);
        l.tap(inlevelshoptest::kOpenButton);
        InGAmeWeaponSelectionHandler& h = l.screen();
        // Started directly, without a purchase, so that the amount can be chosen freely. The
        // balance is checked before any frame runs, so the sequence must store it before its first
        // wait.
        h.startSequence(h.ReductCash(c.amount));
        EXPECT_EQ(coins(), 200 - c.amount) << c.amount;
        // Three frames make one round: 31 frames for 100, 34 for 95 and 1 for 0.
        l.s.stepReal(3 * c.rounds + 1); // 0.05 s a round at 1/60 s a frame
        // An amount of 0 rightly leaves the label at 200, so it is left out of this check.
        if (c.rounds > 1) {
            EXPECT_NE(l.text(at("Panel/Header/Coins/Count")), "200") << c.amount;
        }
        // The extra second lets the label come to rest at 100, 105 and 200 for the three cases.
        l.s.stepReal(60);
        EXPECT_EQ(l.text(at("Panel/Header/Coins/Count")), std::to_string(200 - c.amount)) << c.amount;
    }
}

TEST(InLevelWeaponScreen, NotEnoughCoinsShowsTheDialogAndChangesNothing) {
    Level l;
    const int price = l.screen().rpgAmount.at(0);
    ASSERT_EQ(l.screen().rpgsTag.at(0), "RPG");
    // One coin short, the closest balance that must be refused.
    eng::prefs().setInt(game::keys::kHaveCoins, price - 1);
    l.openAt(5);
    l.tapCard("Rpgs", "RPG");
    EXPECT_TRUE(l.shown(at("Panel/NotEnoughCash")));
    EXPECT_EQ(l.text(at("Panel/NotEnoughCash/Dialog/Message")), "You Don't Have Enough Cash!");
    EXPECT_TRUE(l.shown(at("Panel/NotEnoughCash/Back")));
    EXPECT_FALSE(l.shown(at("Panel/Exit"))) << "the dialog's back button replaces the exit";
    EXPECT_FALSE(l.shown(at("Panel/FreeCoins")));
    EXPECT_EQ(coins(), price - 1);
    EXPECT_EQ(eng::prefs().getInt("RPG"), 0);
    EXPECT_TRUE(l.shown(at("Panel/Pages/Rpgs/RPG/Lock")));
    // Gives a count-down time to show itself, had the refused purchase started one.
    l.s.stepReal(60);
    EXPECT_EQ(l.text(at("Panel/Header/Coins/Count")), std::to_string(price - 1));

    l.tap(at("Panel/NotEnoughCash/Back"));
    EXPECT_FALSE(l.shown(at("Panel/NotEnoughCash")));
    EXPECT_TRUE(l.shown(at("Panel/Exit")));
    EXPECT_TRUE(l.shown(at("Panel/FreeCoins")));
    EXPECT_TRUE(l.shown(kScreen));
}

// Each case gets a fresh level, so the weapon drawn and the icon shown come from that case alone.
// The index is the weapon's place in its page's arrays, and hudIcons is ordered by page number.
TEST(InLevelWeaponScreen, AnOwnedWeaponOfEveryPageIsDrawnAndClosesTheScreen) {
    struct Case {
        int page;
        const char* name;
        const char* key;
        int index;
    };
    const Case cases[] = {
        {0, "Pistols", "DoublePistol", 1}, {1, "Rifles", "M4", 2},   {2, "Smgs", "UZI", 3},
        {3, "Shotguns", "SG", 0},          {4, "Snipers", "M64", 1}, {5, "Rpgs", "thumper", 1}};
    const char* hudIcons[] = {"pistolsSprites", "riflesSprites",  "smgSprites",
                              "shotgunSprites", "snipersSprites", "rpgsSprites"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Level l;
        // Ownership is stored before the screen opens, so the card is already unlocked and the
        // first press draws the weapon instead of buying it.
        eng::prefs().setInt(c.key, 1);
        l.openAt(c.page);
        EXPECT_FALSE(l.shown(at(std::string("Panel/Pages/") + c.name + "/" + c.key + "/Lock")));
        l.tapCard(c.name, c.key);
        EXPECT_FALSE(l.shown(kScreen));
        EXPECT_FLOAT_EQ(l.s.clock().timeScale(), 1.f);
        // The draw runs on game time, which is back at full speed only because the screen has
        // closed.
        l.settle();
        const int slot = l.carousel().currentweapon;
        EXPECT_EQ(eng::prefs().getInt(game::keys::kEquipWeapon), slot);
        // The weapon in hand is the one on the card.
        const game::WeaponStats* row = game::WeaponTable::of(l.s.world()).slot(slot);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->key, c.key);
        EXPECT_TRUE(l.carousel().weaponObject(slot)->activeSelf());
        // Its icon, alone, on the HUD button.
        const auto icons = l.s.fieldJson(kScreen, "InGAmeWeaponSelectionHandler", hudIcons[c.page]);
        // Guards the index below. The field comes back as JSON, with each icon given as its object
        // path.
        ASSERT_GT(icons.size(), static_cast<size_t>(c.index));
        EXPECT_TRUE(l.shown(icons[static_cast<size_t>(c.index)].get<std::string>()));
        EXPECT_FALSE(l.shown("InLevelUI/HUD/WeaponButton/Hand/Pistol_1"));
    }
}

TEST(InLevelWeaponScreen, EveryCardDrawsTheWeaponItShowsAtTheShopsPrice) {
    // The weapon shop's prices, by ownership key.
    std::map<std::string, int> shopPrice;
    {
        std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "scenes" / "WeaponSelection.json");
        const nlohmann::json scene = nlohmann::json::parse(in);
        // Tags and prices in the shop's component are parallel arrays, joined here into a map by
        // key.
        for (const auto& root : scene["objects"])
            for (const auto& c : root.value("components", nlohmann::json::array()))
                if (c["type"] == "WeaponSelectionHandler")
                    for (size_t i = 0; i < c["weaponsTag"].size(); ++i)
                        shopPrice[c["weaponsTag"][i]] = c["weaponsAmountInGame"][i];
    }
    // With an empty map the price comparison further down would be skipped for every card and
    // prove nothing.
    ASSERT_FALSE(shopPrice.empty());
    Level l;
    const InGAmeWeaponSelectionHandler& h = l.screen();
    const game::WeaponTable& table = game::WeaponTable::of(l.s.world());
    // One page's parallel arrays, held by reference into the screen's component, so the level has
    // to outlive them.
    struct Page {
        const std::vector<std::string>& tags;
        const std::vector<int>& prices;
        const std::vector<int>& slots;
        const std::vector<eng::ObjectHandle>& buttons;
    };
    const Page pages[] = {{h.pistolsTag, h.pistolsAmount, h.pistolInGameID, h.btnPistols},
                          {h.riflesTag, h.riflesAmount, h.rifleInGameID, h.btnRifles},
                          {h.smgsTag, h.smgsAmount, h.smgInGameID, h.btnSMG},
                          {h.shotgunsTag, h.shotgunsAmount, h.shotgunInGameID, h.btnShotguns},
                          {h.snipersTag, h.snipersAmount, h.sniperInGameID, h.btnSnipers},
                          {h.rpgsTag, h.rpgAmount, h.rpgInGameID, h.btnRPG}};
    // Shared by the six pages, so a key repeated on another page is caught as well as one repeated
    // within a page.
    std::set<std::string> keys;
    for (const Page& p : pages) {
        // The sizes must match before the loop uses one index for all four arrays.
        ASSERT_EQ(p.prices.size(), p.tags.size());
        ASSERT_EQ(p.slots.size(), p.tags.size());
        ASSERT_EQ(p.buttons.size(), p.tags.size());
        for (size_t i = 0; i < p.tags.size(); ++i) {
            const std::string& key = p.tags[i];
            EXPECT_TRUE(keys.insert(key).second) << key << " is sold twice";
            const game::WeaponStats* row = table.slot(p.slots[i]);
            ASSERT_TRUE(row) << key;
            EXPECT_EQ(row->key, key) << "the card of " << key << " draws slot " << p.slots[i];
            EXPECT_NE(p.slots[i], game::PlayerControllerWrapperScript::kDetonatorSlot);
            // Free, or at least 10: a price of 9 would give count-down rounds of 9 / 10 = 0 coins.
            EXPECT_TRUE(p.prices[i] == 0 || p.prices[i] >= 10) << key;
            // A key the weapon shop does not list has no price to compare and is passed over.
            if (auto it = shopPrice.find(key); it != shopPrice.end()) {
                EXPECT_EQ(p.prices[i], it->second) << key << " costs the same in both shops";
            }
            EXPECT_EQ(p.buttons[i]->name(), key);
        }
    }
    EXPECT_EQ(keys.size(), 19u) << "every ownership key is on sale in the level";
}
