// The menu as a finger and an eye meet it, on a 16:9 screen, a 4:3 tablet and a 20:9 phone:
// on every panel each button can be pressed where it is drawn (not covered, not off screen,
// not overlapping another button, big enough for a thumb), and every text fits its box.
// Keyboard and gamepad reach the same buttons.

#include "menu_fixture.h"

#include "engine/input/input_module.h"
#include "engine/render/font_cache.h"
#include "engine/ui/slider.h"
#include "game/menu/menu_key_navigation.h"

#include <functional>
#include <sstream>

using game::MMHandler;
using menutest::Menu;

namespace {

constexpr float kMinTouchSize = 48.f; // canvas units

struct ScreenSize {
    int width, height;
    const char* name;
};
const ScreenSize kSizes[] = {{1280, 720, "16:9"}, {2048, 1536, "4:3 tablet"}, {2400, 1080, "20:9 phone"}};

eng::gfx::FontCache& fonts() {
    static eng::gfx::FontCache cache;
    return cache;
}

// Buttons and sliders shown below `root`.
std::vector<eng::Selectable*> controlsUnder(eng::SceneObject& root) {
    std::vector<eng::Selectable*> out;
    root.getComponentsInChildren(out);
    std::erase_if(out, [](eng::Selectable* s) { return !s->isActiveAndEnabled(); });
    return out;
}

bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f &&
           b.min.y < a.max().y - 0.5f;
}

// The level selection's screens come from a template of their own, checked by its own tests.
bool fromLevelSelection(const std::string& path) {
    return path.starts_with("Canvas/LevelSelection/");
}

// Checks the controls of the layers in front (each one's buttons, none overlapping another)
// and every visible text of the menu's own.
void checkLayout(Menu& m, const std::vector<std::string>& front, const std::string& what) {
    SCOPED_TRACE(what);
    eng::SceneObject& canvasObject = m.s.object("Canvas");
    const glm::vec2 canvas = canvasObject.getComponent<eng::Canvas>()->size();
    std::vector<std::pair<std::string, eng::UiRect>> placed;
    for (const std::string& layer : front) {
        for (eng::Selectable* c : controlsUnder(m.s.object(layer))) {
            eng::SceneObject& o = c->object();
            const eng::UiRect r = o.getComponent<eng::RectTransform>()->rect();
            const std::string path = o.path();
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= canvas.x + 0.5f &&
                        r.max().y <= canvas.y + 0.5f)
                << path << " leaves the screen (" << r.min.x << ", " << r.min.y << ") + (" << r.size.x << ", "
                << r.size.y << ") on a canvas of " << canvas.x << " x " << canvas.y;
            EXPECT_GE(std::min(r.size.x, r.size.y), kMinTouchSize) << path << " is too small for a finger";
            if (c->type().isA(eng::Button::staticType())) {
                EXPECT_TRUE(m.reachable(o)) << path << " is covered where it is drawn";
            }
            for (const auto& [other, rect] : placed)
                EXPECT_FALSE(overlap(r, rect)) << path << " overlaps " << other;
            placed.emplace_back(path, r);
        }
    }
    std::vector<eng::Text*> texts;
    canvasObject.getComponentsInChildren(texts);
    for (eng::Text* t : texts) {
        if (!t->isActiveAndEnabled() || t->text.empty() || fromLevelSelection(t->object().path())) continue;
        const glm::vec2 box = t->getComponent<eng::RectTransform>()->size();
        int size = t->fontSize;
        for (const eng::TextRun& run : t->runs())
            size = std::max(size, run.size);
        const eng::gfx::FontId font = t->bold ? fonts().boldFont() : fonts().defaultFont();
        const glm::vec2 need =
            fonts().measure(font, t->plainText(), static_cast<float>(size), t->wrap ? box.x : 0.f);
        EXPECT_TRUE(need.x <= box.x + 1.f && need.y <= box.y + 1.f)
            << t->object().path() << ": \"" << t->plainText() << "\" needs " << need.x << " x " << need.y
            << " in a box of " << box.x << " x " << box.y;
        // Lines break at spaces only: a word wider than the box would be cut in two.
        if (!t->wrap) continue;
        std::istringstream words(t->plainText());
        for (std::string word; words >> word;) {
            const float w = fonts().measure(font, word, static_cast<float>(size)).x;
            EXPECT_LE(w, box.x + 1.f) << t->object().path() << ": the word \"" << word << "\" is cut in two";
        }
    }
}

} // namespace

TEST(MenuLayout, EveryPanelAndPopUpFitsTheScreenAndEveryButtonCanBePressed) {
    ASSERT_NE(fonts().defaultFont(), 0u) << "the DejaVu fonts are needed to measure the texts";
    for (const ScreenSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        Menu m;
        eng::Screen::setSize(size.width, size.height);
        m.s.step();
        checkLayout(m, {"Canvas/TopBar", "Canvas/Home"}, "home");
        for (int i = 1; i < MMHandler::kScreenCount; ++i) {
            const std::string panel = m.screenPath(i);
            m.menu().BtnHomeClick();
            m.s.object(panel).setActive(true);
            m.s.object(m.screenPath(MMHandler::kHome)).setActive(false);
            if (i == MMHandler::kTdmMaps) m.s.object(m.paths().allModes).setActive(true);
            m.s.step();
            // The level selection's screens are full-screen with headers of their own, over the top
            // bar; of those only the menu's shortcut on the TDM maps is the menu's to check.
            std::vector<std::string> front = {"Canvas/TopBar", panel};
            if (fromLevelSelection(panel)) {
                front.clear();
                if (i == MMHandler::kTdmMaps) front.push_back(m.paths().allModes);
            }
            checkLayout(m, front, panel);
        }
        // Everything unlocked, so the cards are shown without their locks.
        m.store().setInt("Env_1", 41);
        m.menu().BtnHomeClick();
        m.menu().BtnOnMapClick();
        m.s.step();
        checkLayout(m, {"Canvas/TopBar", "Canvas/ModeSelection"}, "unlocked modes");
        for (const char* popUp : {"Canvas/DailyReward", "Canvas/CountrySelection", "Canvas/RankPopup",
                                  "Canvas/ExitPanel", "Canvas/LoadingScreen"}) {
            m.s.object(popUp).setActive(true);
            m.s.step();
            checkLayout(m, {popUp}, popUp);
            m.s.object(popUp).setActive(false);
        }
        for (const char* scene : {"MainMenu", "BattlegroundEditor", "WeaponSelection"}) {
            ASSERT_TRUE(m.s.loadScene(scene));
            m.s.step();
            checkLayout(m, {"Canvas"}, scene);
        }
        eng::Screen::setSize(1280, 720);
    }
}

TEST(MenuKeys, ArrowsMoveTheFocusEnterPressesAndEscapeGoesBack) {
    Menu m;
    eng::InputSystem& input = eng::InputModule::of(m.s.world());
    // The app's loop starts each frame of input with beginFrame; the fixture's frames do not.
    auto press = [&](eng::Key key) {
        input.beginFrame();
        input.injectKeyDown(key);
        m.s.step();
        input.beginFrame();
        input.injectKeyUp(key);
        m.s.step();
    };
    auto& nav = m.s.component<game::MenuKeyNavigation>("Canvas");
    auto focusedName = [&] { return nav.focused() ? nav.focused()->object().path() : std::string("none"); };

    press(eng::Key::Return); // the first press only shows where the focus is
    EXPECT_EQ(focusedName(), "Canvas/Home/Play");
    EXPECT_TRUE(m.shown("Canvas/KeyFocus"));
    press(eng::Key::Up);
    EXPECT_EQ(focusedName(), "Canvas/Home/Modes");
    press(eng::Key::Down);
    press(eng::Key::Return);
    EXPECT_EQ(m.shownScreen(), MMHandler::kModeChoice);
    // The focus went with the pressed button's panel; the next push starts on the new panel.
    press(eng::Key::Right);
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->object().parent()->path(), "Canvas/ModeSelection") << focusedName();
    press(eng::Key::Escape);
    EXPECT_EQ(m.shownScreen(), MMHandler::kHome);

    // Only what a finger could press takes the focus: with the exit question up, its two buttons.
    m.tap("Canvas/Home/Exit");
    for (eng::Key key : {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down, eng::Key::Right}) {
        press(key);
        ASSERT_NE(nav.focused(), nullptr);
        EXPECT_EQ(nav.focused()->object().parent()->path(), "Canvas/ExitPanel") << focusedName();
    }
    press(eng::Key::Escape);
    EXPECT_FALSE(m.shown("Canvas/ExitPanel"));
    EXPECT_FALSE(m.s.world().quitRequested());
}

TEST(MenuKeys, AScreenWithItsOwnShortcutsKeepsTheKeysToItself) {
    Menu m;
    if (!m.hasLevelSelectionTemplate()) GTEST_SKIP() << "the level choice screens are not in the content";
    eng::InputSystem& input = eng::InputModule::of(m.s.world());
    auto press = [&](eng::Key key) {
        input.beginFrame();
        input.injectKeyDown(key);
        m.s.step();
        input.beginFrame();
        input.injectKeyUp(key);
        m.s.step();
    };
    m.tap("Canvas/Home/Play");
    m.tap("Canvas/ModeSelection/Next");
    press(eng::Key::Return); // the menu's focus lands on the loadout's Play
    press(eng::Key::Return);
    ASSERT_EQ(m.shownScreen(), MMHandler::kLevelChoice);
    // An arrow and then Submit on the level screen press its Play button once: the first level
    // of an install asks for the difficulty and loads nothing yet.
    press(eng::Key::Up);
    press(eng::Key::Return);
    EXPECT_TRUE(m.shown(m.screenPath(MMHandler::kDifficulty)));
    EXPECT_FALSE(m.missingSceneRequested("GamePlay_Env_1")) << m.s.log().dump();
    EXPECT_EQ(m.activeScene(), "MM");
    EXPECT_FALSE(m.shown("Canvas/KeyFocus")) << "the menu's own focus stands aside";
}
