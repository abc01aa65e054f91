// The weapon shop as a player meets it: the real "WeaponSelection" scene on a hand-driven
// clock, buttons tapped by path, the store read back.

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_module.h"
#include "engine/services/device.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"
#include "game/shop/weapon_catalog.h"
#include "game/shop/weapon_selection_handler.h"

#include <gtest/gtest.h>

namespace {

// Shop entries of the scene, by ownership key.
int entryOf(std::string_view key) {
    // Works only for keys the shop sells, since the lookup result is dereferenced directly.
    return game::catalogEntryForKey(key)->entry;
}
// The key must have a rig slot, but unlike in entryOf it need not be sold. Slots and entry numbers
// are different things: the pistol is entry 0 and sits in slot 17.
int slotOf(std::string_view key) {
    return *game::rigSlotForKey(key);
}

// Opens the real shop scene for one test and reaches its objects by path. Everything the scene
// reads on opening has to be in the store before the constructor loads it, which is why tests pass
// such changes in as beforeOpening instead of making them afterwards. A scene that does not load
// is reported by an exception, because the fatal gtest assertions cannot be used in a constructor.
struct Shop {
    eng::test::Scenario s;
    int vibrations = 0;

    explicit Shop(const std::function<void()>& beforeOpening = {}) {
        // The handler is shared by the whole process and captures this object, so the destructor
        // has to take it out again. Only the number of calls is counted; the argument is ignored.
        eng::Device::setVibrateHandler([this](int) { ++vibrations; });
        game::writeFirstRunValues(eng::prefs(), s.world().random());
        // Runs after the first-run values, so that what a test sets here is not overwritten by
        // them.
        if (beforeOpening) beforeOpening();
        if (!s.loadScene("WeaponSelection")) throw eng::test::ScenarioError("the shop scene does not load");
        s.step();
    }
    ~Shop() { eng::Device::setVibrateHandler({}); }

    game::WeaponSelectionHandler& shop() { return s.component<game::WeaponSelectionHandler>("Shop"); }
    std::string text(const std::string& path) { return s.component<eng::Text>(path).text; }
    bool shown(const std::string& path) { return s.object(path).activeInHierarchy(); }
    bool interactable(const std::string& path) { return s.component<eng::Button>(path).interactable; }
    // The step lets the shop react before the test looks. A failed assertion leaves only this
    // helper, so the test itself goes on with the failure recorded. A tap on a disabled button
    // still has to count as delivered, which the arrow test relies on.
    void tap(const std::string& path) {
        ASSERT_TRUE(eng::UiSystem::of(s.world()).tap(s.object(path))) << path;
        s.step();
    }
    // The tiles are numbered from 1 and the entries from 0, so entry 15 is "Tile 16".
    void showEntry(std::string_view key) { tap("Canvas/Strip/Tile " + std::to_string(entryOf(key) + 1)); }
    // Returns the index of the active model, or -1 when none is active. The loop does not stop at
    // the first hit, so a second active model is reported too.
    int shownModel() {
        int found = -1;
        for (size_t i = 0; i < shop().weaponModels.size(); ++i)
            if (shop().weaponModels[i]->activeSelf()) {
                EXPECT_EQ(found, -1) << "one model at a time";
                found = static_cast<int>(i);
            }
        return found;
    }
    // These three read the store and not the scene, so they show what has been saved. The two
    // equip values can differ: buying moves EquipedWeaponID at once, while EquipWeapon waits until
    // the weapon is equipped by the button or by browsing.
    static int equiped() { return eng::prefs().getInt("EquipedWeaponID"); }
    static int equip() { return eng::prefs().getInt("EquipWeapon"); }
    static int coins() { return eng::prefs().getInt("haveCoins"); }
};

const std::string kInfo = "Canvas/Info";

} // namespace

TEST(WeaponShop, OpensOnEntryOneAndEquipsItOnlyWhenOwned) {
    const std::string_view entryOne = game::weaponCatalog()[1].key;
    for (bool owned : {false, true}) {
        Shop shop([&] {
            if (owned) eng::prefs().setInt(std::string(entryOne), 1);
        });
        SCOPED_TRACE(owned ? "owned" : "locked");
        EXPECT_EQ(shop.shop().selectedWeaponID, 1);
        EXPECT_EQ(shop.shownModel(), 1);
        EXPECT_EQ(shop.text(kInfo + "/Name"), shop.shop().weaponsName[1]);
        EXPECT_EQ(shop.text(kInfo + "/Description"), shop.shop().weaponsInfo[1]);
        EXPECT_EQ(shop.text("Canvas/Header/Coins/Value"), "1000");
        EXPECT_EQ(shop.shown(kInfo + "/Owned"), owned);
        EXPECT_EQ(shop.shown(kInfo + "/Buy"), !owned);
        // Opening on an owned entry equips it without any tap. When it is locked, both values keep
        // the pistol's 17 from the first-run table.
        EXPECT_EQ(Shop::equiped(), owned ? slotOf(entryOne) : 17);
        EXPECT_EQ(Shop::equip(), owned ? slotOf(entryOne) : 17);
    }
}

TEST(WeaponShop, BrowsingEquipsOwnedEntriesAndLeavesLockedOnesAlone) {
    Shop shop;
    shop.showEntry("Pistol_1");
    EXPECT_EQ(Shop::equiped(), slotOf("Pistol_1"));
    EXPECT_EQ(Shop::equip(), slotOf("Pistol_1"));
    // Showing a locked entry changes the model and offers the purchase, but the pistol must stay
    // equipped in both values.
    for (std::string_view locked : {"CQ16", "pdr", "BFG"}) {
        shop.showEntry(locked);
        EXPECT_EQ(shop.shownModel(), entryOf(locked));
        EXPECT_TRUE(shop.shown(kInfo + "/Buy")) << locked;
        EXPECT_EQ(Shop::equiped(), slotOf("Pistol_1")) << locked;
        EXPECT_EQ(Shop::equip(), slotOf("Pistol_1")) << locked;
    }
    // With the arrows as well: from the pistol, Next twice reaches the carbine.
    shop.showEntry("Pistol_1");
    // The pistol is entry 0 and the carbine entry 2. The first Next passes entry 1, which is
    // locked and equips nothing; the second lands on the carbine, which equips because it is
    // owned.
    shop.tap("Canvas/Showcase/Next");
    shop.tap("Canvas/Showcase/Next");
    ASSERT_EQ(shop.shop().selectedWeaponID, entryOf("Carbin"));
    EXPECT_EQ(Shop::equiped(), slotOf("Carbin"));
    EXPECT_EQ(Shop::equip(), slotOf("Carbin"));
}

TEST(WeaponShop, BuyingWithExactlyThePriceLeavesNoCoinsAndTheEquipButtonFinishesTheEquip) {
    Shop shop;
    // The price is read from the scene's own list, so the test keeps working when prices change.
    const int price = shop.shop().weaponsAmountInGame[static_cast<size_t>(entryOf("CQ16"))];
    eng::prefs().setInt("haveCoins", price);
    shop.showEntry("CQ16");
    EXPECT_EQ(shop.text(kInfo + "/Buy/Price/Value"), std::to_string(price));
    shop.tap(kInfo + "/Buy/Button");
    EXPECT_EQ(Shop::coins(), 0) << "charged at once";
    EXPECT_EQ(eng::prefs().getInt("CQ16"), 1);
    // The purchase itself stores the slot of the new weapon, without a tap on Equip.
    EXPECT_EQ(Shop::equiped(), game::kFirstGiftSlot);
    EXPECT_EQ(Shop::equip(), 17) << "buying alone leaves the kit's weapon";
    EXPECT_TRUE(shop.shown(kInfo + "/Owned"));
    EXPECT_FALSE(shop.shown(kInfo + "/Buy"));
    EXPECT_FALSE(shop.shown(kInfo + "/NotEnoughCoins"));

    // 40 steps of 0.02 s give the count-down 0.8 s of real time to finish, after which the header
    // must agree with the stored balance.
    shop.s.stepReal(40, 0.02);
    EXPECT_EQ(shop.text("Canvas/Header/Coins/Value"), "0");
    // The equip button then equips the weapon just bought, not the last owned one shown.
    shop.tap(kInfo + "/Owned/Equip");
    EXPECT_EQ(Shop::equip(), game::kFirstGiftSlot);
    shop.showEntry("Pistol_1");
    EXPECT_EQ(Shop::equip(), slotOf("Pistol_1"));
    shop.showEntry("CQ16");
    EXPECT_EQ(Shop::equiped(), game::kFirstGiftSlot) << "an owned entry now equips by browsing";
    EXPECT_EQ(Shop::equip(), game::kFirstGiftSlot);
}

TEST(WeaponShop, NotEnoughCoinsIsShownAndNothingIsBought) {
    Shop shop;
    const int price = shop.shop().weaponsAmountInGame[static_cast<size_t>(entryOf("RPG"))];
    // One coin short is the closest case that must be refused, as the exact price is accepted in
    // the test above.
    eng::prefs().setInt("haveCoins", price - 1);
    shop.showEntry("RPG");
    EXPECT_FALSE(shop.shown(kInfo + "/NotEnoughCoins"));
    shop.tap(kInfo + "/Buy/Button");
    EXPECT_TRUE(shop.shown(kInfo + "/NotEnoughCoins"));
    EXPECT_EQ(shop.text(kInfo + "/NotEnoughCoins"), "Not Enough Coins!");
    EXPECT_EQ(Shop::coins(), price - 1);
    EXPECT_EQ(eng::prefs().getInt("RPG"), 0);
    EXPECT_EQ(Shop::equiped(), 17);
    shop.s.stepReal(40, 0.02);
    // The header still shows the 1000 from opening, because changing the store directly does not
    // refresh it and a refused purchase starts no count-down.
    EXPECT_EQ(shop.text("Canvas/Header/Coins/Value"), "1000") << "nothing counts down";
    shop.tap("Canvas/Showcase/Next");
    EXPECT_FALSE(shop.shown(kInfo + "/NotEnoughCoins")) << "the next entry clears the message";
}

TEST(WeaponShop, ArrowsStopAtBothEnds) {
    Shop shop;
    // The shop opens on entry 1, so a single Prev reaches the lower end.
    shop.tap("Canvas/Showcase/Prev");
    EXPECT_EQ(shop.shop().selectedWeaponID, 0);
    EXPECT_FALSE(shop.interactable("Canvas/Showcase/Prev"));
    shop.tap("Canvas/Showcase/Prev");
    EXPECT_EQ(shop.shop().selectedWeaponID, 0) << "a disabled arrow does nothing";
    shop.tap("Canvas/Showcase/Next");
    EXPECT_TRUE(shop.interactable("Canvas/Showcase/Prev"));

    shop.tap("Canvas/Strip/Tile 16"); // entry 15
    EXPECT_TRUE(shop.interactable("Canvas/Showcase/Next"));
    // Two steps from entry 15 reach entry 17, the last of the 18.
    shop.tap("Canvas/Showcase/Next");
    shop.tap("Canvas/Showcase/Next");
    EXPECT_EQ(shop.shop().selectedWeaponID, 17);
    EXPECT_EQ(shop.shownModel(), 17);
    EXPECT_FALSE(shop.interactable("Canvas/Showcase/Next"));
    shop.tap("Canvas/Showcase/Prev");
    EXPECT_EQ(shop.shop().selectedWeaponID, 16);
    EXPECT_TRUE(shop.interactable("Canvas/Showcase/Next"));
    // Picked directly, entry 16 also closes the Next arrow.
    shop.tap("Canvas/Strip/Tile 17");
    EXPECT_FALSE(shop.interactable("Canvas/Showcase/Next"));
}

TEST(WeaponShop, StatBarsFillInRealTimeToTheShownEntryEvenWhenBrowsedQuickly) {
    Shop shop;
    auto& damage = shop.s.component<eng::Image>(kInfo + "/Damage/Bar/Fill");
    auto& grip = shop.s.component<eng::Image>(kInfo + "/Grip/Bar/Fill");
    // With game time frozen the bars can only fill in real time.
    shop.s.setTimeScale(0.f);
    shop.showEntry("RPG"); // full damage
    // Ten steps of 5 ms leave the bar between 0.1 and 0.5, so the RPG's fill is still under way
    // when the next entry is picked. That is the overlap this test is after.
    shop.s.stepReal(10, 0.005);
    EXPECT_GT(damage.fillAmount, 0.1f);
    EXPECT_LT(damage.fillAmount, 0.5f) << "still filling";
    shop.showEntry("Pistol_1"); // low damage: the RPG's fill must not go on
    shop.s.stepReal(60, 0.005); // 50 steps at most
    const auto& s = shop.shop();
    const auto pistol = static_cast<size_t>(entryOf("Pistol_1"));
    EXPECT_NEAR(damage.fillAmount, s.weaponDamage[pistol], 0.02f);
    // The fill grows in small steps and ends at the target or just past it, so it may lie up to
    // 0.02 above the weapon's value but not below it.
    EXPECT_GE(damage.fillAmount, s.weaponDamage[pistol]);
    EXPECT_NEAR(grip.fillAmount, s.weaponGrip[pistol], 0.02f);
}

TEST(WeaponShop, TestFireVibratesOnceWhileTheAnimationPlays) {
    Shop shop;
    auto* sfx = game::SoundHandlerScript::Insatnce->otherSource.get();
    ASSERT_NE(sfx, nullptr);
    const auto& model = *shop.shop().weaponModels[1];
    auto* firing = model.getComponent<eng::ClipPlayer>();
    ASSERT_NE(firing, nullptr);
    // The source also carries the sounds played on opening. They have to die away first, or the
    // count of 1 below could not be put down to the shot.
    ASSERT_TRUE(shop.s.stepUntil([&] { return sfx->oneShotCount() == 0; }, 600)) << "the opening sounds end";

    shop.tap("Canvas/Showcase/TestFire");
    EXPECT_EQ(shop.vibrations, 1);
    EXPECT_TRUE(firing->isPlaying());
    EXPECT_EQ(sfx->oneShotCount(), 1u) << "the weapon's shot sounds";
    // Kept to tell a running animation from a restarted one: a restart would set the time back, so
    // it must have grown after the second tap.
    const double shotTime = firing->time();
    shop.tap("Canvas/Showcase/TestFire"); // while the shot animates
    EXPECT_EQ(shop.vibrations, 1);
    EXPECT_GT(firing->time(), shotTime) << "the animation goes on, not restarted";
    // Zero is fine here, as the first shot may have ended by now. Two would mean that the second
    // tap fired as well.
    EXPECT_LE(sfx->oneShotCount(), 1u) << "no second shot sound";

    // Once the animation has ended the button must work again, which the second vibration shows.
    ASSERT_TRUE(shop.s.stepUntil([&] { return !firing->isPlaying(); }, 60));
    shop.tap("Canvas/Showcase/TestFire");
    EXPECT_EQ(shop.vibrations, 2);
}

TEST(WeaponShop, BackShowsTheLoadingScreenAndReturnsToTheMenu) {
    Shop shop;
    shop.tap("Canvas/Header/Back");
    // The load takes several frames. Right after the tap it is only in progress, and the menu has
    // up to 30 steps to become the active scene.
    EXPECT_TRUE(shop.s.world().scenes().loading());
    ASSERT_TRUE(shop.s.stepUntil([&] { return shop.s.world().scenes().activeSceneName() == "MM"; }, 30));
}

TEST(WeaponShop, KeyboardAndGamepadReachEveryControl) {
    Shop shop;
    eng::InputSystem& input = eng::InputModule::of(shop.s.world());
    // Frames as the platform loop runs them: the input's frame begins, then the world's.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            shop.s.step();
        }
    };
    const auto press = [&](const char* button) {
        input.setVirtualButton(button, true);
        frames(3); // held: one press only
        // The release gets a frame of its own, otherwise the next press would look like the same
        // button still held.
        input.setVirtualButton(button, false);
        frames(1);
    };
    // The axis is held for three frames but must move the selection by one entry only. Returning
    // it to 0 for a frame lets the next push count as a new one.
    const auto push = [&](float direction) {
        input.setVirtualAxis("Horizontal", direction);
        frames(3);
        input.setVirtualAxis("Horizontal", 0.f);
        frames(1);
    };
    push(+1.f);
    EXPECT_EQ(shop.shop().selectedWeaponID, 2);
    // From entry 2 this goes to 3 and back, so both directions are covered and the selection ends
    // on the carbine, which is equipped in passing.
    push(+1.f);
    push(-1.f);
    EXPECT_EQ(shop.shop().selectedWeaponID, 2);

    push(+1.f); // CQ16, 1500 coins
    eng::prefs().setInt("haveCoins", 5000);
    // Submit buys a locked entry and equips an owned one. The button is held for three frames, so
    // a press that counted twice would buy and equip at once. The carbine still being equipped
    // shows that it did not.
    press("Submit");
    EXPECT_EQ(eng::prefs().getInt("CQ16"), 1);
    EXPECT_EQ(Shop::equip(), slotOf("Carbin")) << "the same press does not also equip";
    press("Submit");
    EXPECT_EQ(Shop::equip(), game::kFirstGiftSlot);

    // Melee stands in for the test fire button, as the single vibration shows.
    press("Melee");
    EXPECT_EQ(shop.vibrations, 1);
    press("Cancel");
    EXPECT_TRUE(shop.s.stepUntil([&] { return shop.s.world().scenes().activeSceneName() == "MM"; }, 30));
}

// The count-down of a purchase, with the animated display and the final balance read-out on
// separate texts so both can be watched.
TEST(WeaponShopCoins, CountsDownInRealTimeWhileTheBalanceIsExact) {
    // steps is how often the animated text changes, and animatedDrop is how much it loses in
    // total. The drop can exceed the price because the steps have a fixed size.
    struct Case {
        int price;
        int steps;
        int animatedDrop;
    };
    // 95 counts in steps of 9 until the running total passes it: 11 steps, 99 off the display.
    for (const Case& c : {Case{100, 10, 100}, Case{95, 11, 99}}) {
        eng::test::Scenario s;
        eng::prefs().setInt("haveCoins", 1000);
        eng::prefs().setInt("Gun", 0);
        auto& animated = s.createWith<eng::Text>("Animated");
        auto& balance = s.createWith<eng::Text>("Balance");
        auto& price = s.createWith<eng::Text>("Price");
        auto& shop = s.createWith<game::WeaponSelectionHandler>("Shop");
        // The handler is built without the scene, so only what a purchase needs is filled in. Each
        // list has two items because the entry bought is index 1.
        shop.weaponsTag = {"Gun", "Gun"};
        shop.weaponsAmountInGame = {c.price, c.price};
        // The two lists hold different numbers, 3 and 4, so that the last check can tell which one
        // ends up in EquipedWeaponID.
        shop.orgWeaponID = {3, 3};
        shop.weaponInGameWeaponID = {4, 4};
        shop.weaponInGameAmountTM = &price;
        shop.coinsCounter = &animated;
        shop.cashCounter = &balance;
        shop.OnBtnClick(1);
        // The display gets its starting number by hand, and the drop checked below is measured
        // from it.
        animated.text = "1000";
        s.step();
        s.setTimeScale(0.f);

        shop.BtnOnBuyClick();
        EXPECT_EQ(eng::prefs().getInt("haveCoins"), 1000 - c.price) << "charged at once";
        std::vector<std::string> seen{animated.text};
        // One step at a time, so that each change of the text is caught as a separate value. 100
        // steps of 0.01 s leave room for the 11 changes of the longer case.
        for (int frame = 0; frame < 100; ++frame) {
            s.stepReal(1, 0.01);
            if (animated.text != seen.back()) seen.push_back(animated.text);
        }
        SCOPED_TRACE("price " + std::to_string(c.price));
        // The list begins with the text as it was right after buying, so it holds one value more
        // than there were steps.
        EXPECT_EQ(static_cast<int>(seen.size()) - 1, c.steps);
        EXPECT_EQ(animated.text, std::to_string(1000 - c.animatedDrop));
        // For a price of 95 the animated text ends at 901 while the balance text shows the true
        // 905, so the second text must come from the store and not from the animation.
        EXPECT_EQ(balance.text, std::to_string(1000 - c.price));
        EXPECT_EQ(eng::prefs().getInt("haveCoins"), 1000 - c.price);
        EXPECT_EQ(eng::prefs().getInt("EquipedWeaponID"), 3);
    }
}
