// The settings panel (music, sound, sensitivity, language flags) and the hub's smaller
// handlers: profile, exit, links, pop-ups, the demo unlock.

#include "menu_fixture.h"

#include "engine/ui/slider.h"
#include "game/shell/sound_handler_script.h"

using game::MMHandler;
using menutest::Menu;

namespace {

eng::AssetRef<eng::Sprite> sprite(const char* name) {
    auto s = std::make_shared<eng::Sprite>();
    s->path = name;
    return eng::AssetRef<eng::Sprite>(name, s);
}

} // namespace

TEST(MenuSettings, MusicAndSoundToggleTheirStoredValuesSourcesAndIcons) {
    Menu m;
    MMHandler& h = m.menu();
    h.onSprite = sprite("on");
    h.offSprite = sprite("off");
    m.tap("Canvas/Home/Settings");
    ASSERT_EQ(m.shownScreen(), MMHandler::kSettings);
    game::SoundHandlerScript* shs = game::SoundHandlerScript::Insatnce.get();
    auto icon = [&](const char* path) { return m.s.component<eng::Image>(path).sprite.path(); };

    EXPECT_EQ(m.text("Canvas/Settings/Music/State"), "ON");
    m.tap("Canvas/Settings/Music");
    EXPECT_EQ(m.store().getInt("MUSICVAL"), 0);
    EXPECT_FLOAT_EQ(m.store().getFloat("music"), 0.f);
    EXPECT_FLOAT_EQ(shs->bgSource->volume, 0.f);
    EXPECT_EQ(icon("Canvas/Settings/Music/Icon"), "off");
    EXPECT_EQ(m.text("Canvas/Settings/Music/State"), "OFF");
    m.tap("Canvas/Settings/Music");
    EXPECT_EQ(m.store().getInt("MUSICVAL"), 1);
    EXPECT_FLOAT_EQ(m.store().getFloat("music"), 0.5f);
    EXPECT_FLOAT_EQ(shs->bgSource->volume, 1.f);
    EXPECT_EQ(icon("Canvas/Settings/Music/Icon"), "on");

    m.tap("Canvas/Settings/Sound");
    EXPECT_EQ(m.store().getInt("SOUNDVAL"), 0);
    EXPECT_FLOAT_EQ(m.store().getFloat("sound"), 0.f);
    EXPECT_FLOAT_EQ(shs->otherSource->volume, 0.f);
    EXPECT_EQ(icon("Canvas/Settings/Sound/Icon"), "off");
    m.tap("Canvas/Settings/Sound");
    EXPECT_FLOAT_EQ(m.store().getFloat("sound"), 1.f);
    EXPECT_EQ(icon("Canvas/Settings/Sound/Icon"), "on");

    // A value other than 0 or 1 is left alone, and its icon too.
    m.store().setInt("MUSICVAL", 7);
    m.tap("Canvas/Settings/Music");
    EXPECT_EQ(m.store().getInt("MUSICVAL"), 7);
    EXPECT_FLOAT_EQ(m.store().getFloat("music"), 0.5f);
}

TEST(MenuSettings, OpeningSettingsShowsTheIconsOfTheStoredState) {
    Menu m;
    MMHandler& h = m.menu();
    h.onSprite = sprite("on");
    h.offSprite = sprite("off");
    m.store().setInt("MUSICVAL", 0);
    m.store().setInt("SOUNDVAL", 2);
    m.s.component<eng::Image>("Canvas/Settings/Sound/Icon").sprite = sprite("as before");
    m.tap("Canvas/Home/Settings");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/Settings/Music/Icon").sprite.path(), "off");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/Settings/Sound/Icon").sprite.path(), "as before");
    m.tap("Canvas/Settings/Back");
    EXPECT_EQ(m.shownScreen(), MMHandler::kHome);
}

TEST(MenuSettings, TheSensitivitySliderWritesTheStoreAsItMoves) {
    Menu m;
    m.tap("Canvas/Home/Settings");
    auto& slider = m.s.component<eng::Slider>("Canvas/Settings/Sensitivity/Slider");
    slider.setValue(4.f);
    EXPECT_FLOAT_EQ(m.store().getFloat("sensitivity"), 4.f);
    m.tap("Canvas/Settings/Sensitivity/Slider"); // a press in the middle of the track
    EXPECT_NEAR(m.store().getFloat("sensitivity"), 2.6f, 0.05f);
    m.menu().ToSetSensitivity(eng::ObjectHandle(&slider.object()));
    EXPECT_FLOAT_EQ(m.store().getFloat("sensitivity"), slider.value);
}

TEST(MenuSettings, ALanguageFlagIsEnlargedMarkedAndNamedAndComesBackOnReturn) {
    Menu m;
    const std::vector<std::string> flags = {"EN", "ES", "FR", "DE", "PT", "RU"};
    auto flag = [](const std::string& code) { return "Canvas/Settings/Language/Flags/Flag" + code; };
    auto check = [&](int chosen, const char* name) {
        for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
            const float expected = i == chosen ? 1.5f : 1.075269f;
            EXPECT_EQ(m.s.object(flag(flags[i])).transform().localScale(), glm::vec3(expected)) << flags[i];
            EXPECT_EQ(m.s.object(flag(flags[i]) + "/Selected").activeSelf(), i == chosen) << flags[i];
        }
        EXPECT_EQ(m.text("Canvas/Settings/Language/Name"), name);
        EXPECT_EQ(m.menu().selectedFlagID, chosen);
    };
    m.tap("Canvas/Home/Settings");
    check(0, "English");
    m.menu().flagsSprites_ = {sprite("en"), sprite("es"), sprite("fr"),
                              sprite("de"), sprite("pt"), sprite("ru")};
    m.tap(flag("DE"));
    EXPECT_EQ(m.store().getInt("languageID"), 3);
    check(3, "Deutsch");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/Settings/Language/CurrentFlag").overrideSprite.path(), "de");
    m.reload();
    check(3, "Deutsch");
    // A stored language the menu does not have changes no flag and breaks nothing.
    m.store().setInt("languageID", 40);
    m.reload();
    EXPECT_EQ(m.menu().selectedFlagID, 40);
    EXPECT_TRUE(m.s.log().errors().empty()) << m.s.log().dump();
}

TEST(MenuHub, TheProfileShowsCoinsAndNameAndClosesToHome) {
    Menu m;
    m.store().setString("name", "Vega");
    m.store().setInt("haveCoins", 320);
    m.tap("Canvas/TopBar/Avatar");
    EXPECT_EQ(m.shownScreen(), MMHandler::kProfile);
    EXPECT_EQ(m.text("Canvas/Profile/Summary/Coins"), "320");
    EXPECT_EQ(m.text("Canvas/Profile/Summary/Name"), "Vega");
    EXPECT_EQ(m.text("Canvas/TopBar/PlayerName"), "Vega");
    m.tap("Canvas/Profile/Back");
    EXPECT_EQ(m.shownScreen(), MMHandler::kHome);
}

TEST(MenuHub, TheProfileHintOpensTheProfileOnce) {
    Menu m({.firstVisitDone = false});
    m.tap("Canvas/CountrySelection/Close");
    m.tap("Canvas/DailyReward/Close");
    m.menu().TriggerMMProfileT();
    EXPECT_EQ(m.shownScreen(), MMHandler::kProfile);
    EXPECT_EQ(m.store().getInt("MMT"), 1);
    m.menu().BtnHomeClick();
    m.menu().TriggerMMProfileT();
    EXPECT_EQ(m.shownScreen(), MMHandler::kHome);
}

TEST(MenuHub, EachHubButtonOpensItsPanelAndHomeBringsTheHubBack) {
    struct Case {
        const char* button;
        const char* op;
        int screen;
    };
    for (Case c : {Case{"Canvas/Home/Modes", "BtnOnMapClick", MMHandler::kModeChoice},
                   Case{"Canvas/Home/Loadout", "BtnOnWeaponStoreClick", MMHandler::kLoadout},
                   Case{"Canvas/Home/Settings", "BtnOnSettingClick", MMHandler::kSettings},
                   Case{"Canvas/Home/Ranks", "BtnOnRankClick", MMHandler::kRanks},
                   Case{"Canvas/TopBar/AddCoins", "BtnOnFreeCoinsClick", MMHandler::kFreeCoins}}) {
        Menu m;
        m.tap(c.button);
        EXPECT_EQ(m.shownScreen(), c.screen) << c.button;
        EXPECT_FALSE(m.shown("Canvas/Logo")) << c.button;
        // Asked again while its panel is up, nothing happens (the mode panel would reset).
        const size_t events = m.events().size();
        m.s.call("Canvas", c.op);
        EXPECT_EQ(m.shownScreen(), c.screen) << c.button;
        EXPECT_EQ(m.events().size(), events) << c.button;
        m.tap("Canvas/TopBar/Home");
        EXPECT_EQ(m.shownScreen(), MMHandler::kHome) << c.button;
        EXPECT_TRUE(m.shown("Canvas/Logo")) << c.button;
    }
}

TEST(MenuHub, ExitAsksFirstAndQuitsOnYes) {
    Menu m;
    m.tap("Canvas/Home/Exit");
    EXPECT_TRUE(m.shown("Canvas/ExitPanel"));
    m.tap("Canvas/ExitPanel/No");
    EXPECT_FALSE(m.shown("Canvas/ExitPanel"));
    EXPECT_FALSE(m.s.world().quitRequested());
    m.tap("Canvas/Home/Exit");
    m.tap("Canvas/ExitPanel/Yes");
    EXPECT_TRUE(m.s.world().quitRequested());
}

TEST(MenuHub, LinksAreOpenedOnlyWhenTheyAreWebAddresses) {
    Menu m;
    EXPECT_EQ(m.menu().rateUsLink.rfind("https://", 0), 0u);
    EXPECT_EQ(m.menu().moreGameLink.rfind("https://", 0), 0u);
    // A link that is not a web address never reaches the system's opener.
    m.menu().rateUsLink = "file:///etc/passwd";
    m.menu().moreGameLink = "javascript:alert(1)";
    m.tap("Canvas/Home/RateUs");
    m.tap("Canvas/Home/MoreGames");
    EXPECT_EQ(m.s.log().countContaining({"refusing to open"}), 2u);
}

TEST(MenuHub, DailyRewardAndRankPopUp) {
    Menu m;
    m.tap("Canvas/Home/DailyReward");
    EXPECT_TRUE(m.shown("Canvas/DailyReward"));
    m.tap("Canvas/DailyReward/Close");
    EXPECT_FALSE(m.shown("Canvas/DailyReward"));

    m.s.object("Canvas/RankPopup").setActive(true);
    m.tap("Canvas/RankPopup/Close");
    m.s.stepSeconds(1.4);
    EXPECT_TRUE(m.shown("Canvas/RankPopup")) << "it stays for a moment";
    m.s.stepSeconds(0.2);
    EXPECT_FALSE(m.shown("Canvas/RankPopup"));
}

TEST(MenuHub, SelectionsAndTheDemoUnlock) {
    Menu m;
    m.menu().TDMID(6);
    m.menu().OnEnvClick(2);
    EXPECT_EQ(m.holder().selectedTDMLevel, 6);
    EXPECT_EQ(m.holder().selectedEnvID, 2);

    m.menu().AllLevelUnlockdDemo();
    for (const char* key : {"Env_1", "Env_2", "Env_3", "Env_11", "Env_22", "Env_33"})
        EXPECT_EQ(m.store().getInt(key), 41) << key;
    for (const char* key : {"Env_111", "Env_222", "Env_333", "Env_444", "Env_555", "Env_666", "Env_777"})
        EXPECT_EQ(m.store().getInt(key), 9) << key;
    EXPECT_EQ(m.store().getInt("Env_4"), 1) << "the other ladders are untouched";
}

TEST(MenuHub, StoredIconAndFlagIndexesPickFromTheListsAndOutOfRangeOnesChangeNothing) {
    Menu m;
    MMHandler& h = m.menu();
    h.playerIcons = {sprite("icon0"), sprite("icon1"), sprite("icon2"), sprite("icon3")};
    h.flagsSprites.clear();
    for (int i = 0; i < 12; ++i)
        h.flagsSprites.push_back(sprite(("flag" + std::to_string(i)).c_str()));
    h.SetPlayerMIcon();
    h.UpdatedMMPlayerFlag();
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/TopBar/Avatar").sprite.path(), "icon3");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/Profile/Summary/Icon").sprite.path(), "icon3");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/TopBar/Flag").sprite.path(), "flag11");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/Profile/Summary/Flag").sprite.path(), "flag11");
    m.store().setInt("playerIconID", 9);
    m.store().setInt("SelectedFlagID", -1);
    h.SetPlayerMIcon();
    h.UpdatedMMPlayerFlag();
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/TopBar/Avatar").sprite.path(), "icon3");
    EXPECT_EQ(m.s.component<eng::Image>("Canvas/TopBar/Flag").sprite.path(), "flag11");
}
