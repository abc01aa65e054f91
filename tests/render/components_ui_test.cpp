// The UI drawn through the RenderSystem: fills as the UI describes them, text placed by its
// rect and alignment, rich text on one baseline, group alpha, sprites and preserved aspect.

#include "tests/render/component_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <filesystem>

namespace eng::test {
namespace {

class UiComponentTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        if (HasFatalFailure()) return;
        canvas_ = world().createObject("Canvas");
        canvas_->addComponent<Canvas>()->referenceResolution = {kWidth, kHeight}; // one unit, one pixel
        canvas_->addComponent<RectTransform>();
    }
    // An element at min (canvas units, from the bottom-left) of the given size.
    RectTransform* element(glm::vec2 min, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = world().createObject("Element", parent ? parent : canvas_);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return rt;
    }
    SceneObject* canvas_ = nullptr;
};

bool lit(const glm::vec4& c) {
    return c.r + c.g + c.b > 1.5f;
}

TEST_F(UiComponentTest, FillsGrowFromTheirOriginInTheirDirection) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 filled, empty; // points in the image, 0..1 from its top-left
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"a quarter turn clockwise from the bottom",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {0.25f, 0.75f},
         {0.75f, 0.75f}},
        {"a quarter turn clockwise from the top",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"a quarter turn counter-clockwise from the top",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {0.25f, 0.25f},
         {0.75f, 0.25f}},
        {"half of a half turn about the bottom edge",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {0.25f, 0.6f},
         {0.75f, 0.6f}},
        {"half of a quarter turn about the bottom-left corner",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         {0.15f, 0.3f},
         {0.85f, 0.9f}},
        {"the same counter-clockwise", FillMethod::Radial90, 0, false, 0.5f, {0.85f, 0.9f}, {0.15f, 0.3f}},
    };
    Image* image = element({60, 40}, {40, 40})->object().addComponent<Image>();
    image->imageType = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const gfx::Image f = frame();
        // The image covers frame pixels x 60..100, y 40..80 from the top.
        auto at = [&](glm::vec2 p) {
            return f.pixelColor(60 + static_cast<int>(p.x * 40), 40 + static_cast<int>(p.y * 40));
        };
        EXPECT_TRUE(lit(at(c.filled))) << at(c.filled);
        EXPECT_FALSE(lit(at(c.empty))) << at(c.empty);
    }
}

TEST_F(UiComponentTest, TextSitsInItsRectByItsAlignment) {
    struct Case {
        TextAnchor anchor;
        glm::vec2 centre; // of the ink, as a fraction of the rect from its top-left
    };
    const Case cases[] = {{TextAnchor::UpperLeft, {0.2f, 0.12f}},
                          {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                          {TextAnchor::LowerRight, {0.8f, 0.88f}},
                          {TextAnchor::MiddleRight, {0.8f, 0.5f}}};
    // Rect: x 10..150, y 10..110 from the top.
    Text* text = element({10, 10}, {140, 100})->object().addComponent<Text>();
    text->text = "Ready";
    text->fontSize = 20;
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        const PixelBlob ink = blobOf(frame(), lit);
        ASSERT_GT(ink.count, 30);
        const glm::vec2 expected{10 + c.centre.x * 140, 10 + c.centre.y * 100};
        EXPECT_NEAR(ink.centre().x, expected.x, 8.f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(ink.centre().y, expected.y, 6.f) << static_cast<int>(c.anchor);
        EXPECT_GE(ink.minX, 10);
        EXPECT_LE(ink.maxX, 150);
        EXPECT_GE(ink.minY, 10);
        EXPECT_LE(ink.maxY, 110);
    }
}

// A scaled element's text grows and shrinks with it, as its rect does (a countdown's "GO" at
// half scale, a panel popping in).
TEST_F(UiComponentTest, TextScalesWithItsObject) {
    RectTransform* holder = element({10, 10}, {300, 120});
    Text* text = element({0, 0}, {300, 120}, &holder->object())->object().addComponent<Text>();
    text->text = "GO GO";
    text->fontSize = 40;
    text->alignment = TextAnchor::LowerLeft;
    const PixelBlob full = blobOf(frame(), lit);
    ASSERT_GT(full.count, 50);
    holder->object().transform().setLocalScale({0.5f, 0.5f, 5.f});
    const PixelBlob half = blobOf(frame(), lit);
    ASSERT_GT(half.count, 10);
    EXPECT_NEAR(half.maxY - half.minY, (full.maxY - full.minY) * 0.5f, 3.f);
    EXPECT_NEAR(half.maxX - half.minX, (full.maxX - full.minX) * 0.5f, 4.f);
}

TEST_F(UiComponentTest, RichTextRunsShareALineAndWrapTogether) {
    Text* text = element({0, 30}, {160, 60})->object().addComponent<Text>();
    text->fontSize = 18;
    text->alignment = TextAnchor::MiddleCenter;
    text->text = "<color=#FF0000>RED</color> <color=#00FF00>GREEN</color>";
    const gfx::Image one = frame();
    const PixelBlob red = blobOf(one, reddish), green = blobOf(one, greenish);
    ASSERT_GT(red.count, 20);
    ASSERT_GT(green.count, 20);
    EXPECT_LT(red.maxX, green.minX) << "the runs follow each other";
    EXPECT_GT(green.minX - red.maxX, 2) << "with the space between them";
    EXPECT_LT(green.minX - red.maxX, 12);
    EXPECT_NEAR(red.maxY, green.maxY, 1) << "on one baseline";
    EXPECT_NEAR((red.minX + green.maxX) * 0.5f, 80.f, 3.f) << "centred as one line";
    EXPECT_NEAR((red.minY + red.maxY) * 0.5f, 60.f, 4.f);

    // Narrower than both words: the second run goes to the next line.
    text->object().getComponent<RectTransform>()->sizeDelta = {70, 60};
    const gfx::Image two = frame();
    const PixelBlob red2 = blobOf(two, reddish), green2 = blobOf(two, greenish);
    ASSERT_GT(green2.count, 20);
    EXPECT_GT(green2.minY, red2.maxY) << "wrapped below";
    EXPECT_NEAR((green2.minX + green2.maxX) * 0.5f, 35.f, 4.f) << "each line centred";

    // Sizes: a bigger run is taller and keeps the baseline.
    text->object().getComponent<RectTransform>()->sizeDelta = {160, 60};
    text->text = "<color=#FF0000>A</color><size=36><color=#00FF00>A</color></size>";
    const gfx::Image sized = frame();
    const PixelBlob small = blobOf(sized, reddish), big = blobOf(sized, greenish);
    EXPECT_GT(big.maxY - big.minY, 1.6f * (small.maxY - small.minY));
    EXPECT_NEAR(small.maxY, big.maxY, 1);
}

TEST_F(UiComponentTest, GroupAlphaTintAndSpritesApply) {
    RectTransform* panel = element({0, 0}, {80, 60});
    panel->object().addComponent<CanvasGroup>()->alpha = 0.5f;
    panel->object().addComponent<Image>()->color = Color::white();
    const float grey = frame().pixelColor(40, 90).r;
    EXPECT_NEAR(grey, 0.5f, 0.05f);

    // A 2 x 1 sprite, red then blue, kept at its aspect inside a 40 x 40 rect: a 40 x 20 band.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ui_component_sprite.png";
    gfx::Image pixels(2, 1);
    pixels.setPixel(0, 0, 0xff0000ffu);
    pixels.setPixel(1, 0, 0xffff0000u);
    ASSERT_TRUE(pixels.writePng(file.string()));
    auto sprite = std::make_shared<Sprite>(Sprite{file.string(), 2, 1});
    Image* image = element({100, 40}, {40, 40})->object().addComponent<Image>();
    image->sprite = AssetRef<Sprite>("ui_component_sprite.png", sprite);
    image->preserveAspect = true;
    const gfx::Image f = frame();
    // The rect is x 100..140, y 40..80 from the top; the band y 50..70.
    EXPECT_TRUE(reddish(f.pixelColor(104, 60))) << f.pixelColor(104, 60);
    EXPECT_GT(f.pixelColor(136, 60).b, 0.6f) << f.pixelColor(136, 60);
    EXPECT_LT(f.pixelColor(120, 44).r + f.pixelColor(120, 44).b, 0.1f) << "above the band";
    std::filesystem::remove(file);
}

} // namespace
} // namespace eng::test
