// The UI pass: text lands in its rect, fills cover the right part, alpha and clips apply.

#include "tests/render/render_fixture.h"

namespace eng::gfx::test {
namespace {

// Box around the pixels brighter than a threshold (on a black frame).
struct InkBox {
    // The minima start huge and the maxima at -1, so the first bright pixel sets all four. With
    // count 0 the bounds mean nothing, so tests check for ink before using them.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    bool empty() const { return count == 0; }
    float centreX() const { return (minX + maxX) * 0.5f; }
};
// Scans the whole image and grows the box around each pixel that counts. The bounds are inclusive,
// so a width is maxX - minX + 1.
InkBox inkOf(const Image& image, float threshold = 0.3f) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color c = image.pixelColor(x, y);
            // The brightest channel decides, so strongly coloured pixels count as well as white
            // ones, while the faint edges of glyphs do not.
            if (std::max({c.r, c.g, c.b}) < threshold) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
            ++box.count;
        }
    }
    return box;
}

class UiRenderTest : public RenderTest {
protected:
    Image draw(const UiDrawList& ui) { return renderFrame(&ui); } // no scene: the frame starts black
};

TEST_F(UiRenderTest, TextIsDrawnInsideItsRectAndAsWideAsMeasured) {
    UiDrawList ui;
    const Rect rect{20, 40, 130, 30};
    UiTextStyle style;
    style.size = 18;
    ui.text(rect, "Hello World", style);
    const InkBox ink = inkOf(draw(ui));
    // Stops here when nothing was drawn, since an empty box would make the bounds below
    // meaningless.
    ASSERT_GT(ink.count, 60) << "no text pixels";
    EXPECT_GE(ink.minX, 20);
    // The rect ends at 20 + 130 = 150 across and 40 + 30 = 70 down.
    EXPECT_LE(ink.maxX, 150);
    EXPECT_GE(ink.minY, 40);
    EXPECT_LE(ink.maxY, 70);
    EXPECT_LT(ink.minX, 24) << "left aligned text starts at the left edge";
    const glm::vec2 size = renderer().fonts().measure(0, "Hello World", 18);
    // Measured width includes the small margins around the outer glyphs, which hold no ink, hence
    // the slack of 3 pixels.
    EXPECT_NEAR(ink.maxX - ink.minX + 1, size.x, 3.0f);
    EXPECT_GE(size.y, 18.0f);
    EXPECT_LE(ink.maxY - ink.minY + 1, size.y);
}

TEST_F(UiRenderTest, AlignmentMovesTextWithinTheRect) {
    struct Case {
        TextAlign align;
        TextVAlign valign;
        float expectX, expectY; // where the ink's centre lies, as a fraction of the frame
    };
    const Case cases[] = {{TextAlign::Left, TextVAlign::Top, 0.15f, 0.1f},
                          {TextAlign::Center, TextVAlign::Middle, 0.5f, 0.5f},
                          {TextAlign::Right, TextVAlign::Bottom, 0.85f, 0.9f}};
    for (const Case& c : cases) {
        UiDrawList ui;
        UiTextStyle style;
        style.size = 14;
        style.align = c.align;
        style.valign = c.valign;
        // The rect is the whole frame, so the fractions in the table apply directly: 0.15 of 160
        // puts the centre of left-aligned text near column 24, because the text has a width of its
        // own.
        ui.text({0, 0, kWidth, kHeight}, "Ammo", style);
        const InkBox ink = inkOf(draw(ui));
        ASSERT_FALSE(ink.empty());
        EXPECT_NEAR(ink.centreX() / kWidth, c.expectX, 0.12f) << static_cast<int>(c.align);
        EXPECT_NEAR((ink.minY + ink.maxY) * 0.5f / kHeight, c.expectY, 0.12f) << static_cast<int>(c.valign);
    }
}

TEST_F(UiRenderTest, WrappedTextStaysWithinItsWidthOnSeveralLines) {
    UiDrawList ui;
    UiTextStyle style;
    style.size = 12;
    const Rect rect{10, 10, 60, 100};
    ui.text(rect, "a long sentence that cannot fit on one line", style);
    const InkBox ink = inkOf(draw(ui));
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.maxX, 70);
    const float lineHeight = renderer().fonts().metrics(0, 12).lineHeight;
    // The ink of two lines spans less than two line heights, so a greater span needs a third line.
    EXPECT_GT(ink.maxY - ink.minY, 2.0f * lineHeight) << "at least three lines";

    UiDrawList unwrapped;
    // The rest of the style, the rect and the text stay the same, so the different shape of the
    // ink comes from wrapping alone.
    style.wrap = false;
    unwrapped.text(rect, "a long sentence that cannot fit on one line", style);
    const InkBox one = inkOf(draw(unwrapped));
    EXPECT_GT(one.maxX, 70) << "without wrapping the line runs past the rect";
    EXPECT_LT(one.maxY - one.minY, 1.5f * lineHeight);
}

TEST_F(UiRenderTest, ImagesFillTheRightPart) {
    struct Case {
        FillMethod fill;
        float amount;
        bool reversed;
        glm::vec2 inside, outside; // sample points as fractions of the rect (x right, y down)
    };
    // Horizontal fills from the left and vertical from the bottom, unless reversed. Radial starts
    // at the top and runs clockwise: 0.25 covers the top-right quarter. At 0.6 it reaches 216
    // degrees, so (0.4, 0.9), at about 194 degrees, is inside and (0.25, 0.25), at 315, is
    // outside. None ignores the amount, so its outside point lies beyond the rect.
    const Case cases[] = {
        {FillMethod::None, 0.3f, false, {0.9f, 0.9f}, {-0.1f, 0.5f}},
        {FillMethod::Horizontal, 0.25f, false, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {FillMethod::Horizontal, 0.25f, true, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {FillMethod::Vertical, 0.5f, false, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {FillMethod::Vertical, 0.5f, true, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {FillMethod::Radial360, 0.25f, false, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {FillMethod::Radial360, 0.25f, true, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {FillMethod::Radial360, 0.6f, false, {0.4f, 0.9f}, {0.25f, 0.25f}},
        {FillMethod::Horizontal, 0.0f, false, {0.5f, 0.5f}, {0.5f, 0.5f}},
    };
    const Rect rect{40, 20, 80, 80};
    for (const Case& c : cases) {
        UiDrawList ui;
        UiImage image;
        image.color = {1, 0, 0, 1};
        image.fill = c.fill;
        image.fillAmount = c.amount;
        image.fillReversed = c.reversed;
        ui.image(rect, image);
        const Image frame = draw(ui);
        // Fractions may lie outside 0 to 1: -0.1 gives column 40 - 8 = 32, left of the rect but
        // still in the frame.
        auto sample = [&](glm::vec2 f) {
            return frame.pixelColor(static_cast<int>(rect.x + f.x * rect.width),
                                    static_cast<int>(rect.y + f.y * rect.height));
        };
        const std::string what = "fill " + std::to_string(static_cast<int>(c.fill)) + " amount " +
                                 std::to_string(c.amount) + (c.reversed ? " reversed" : "");
        // An amount of 0 draws nothing, so that case has no inside point to test.
        if (c.amount > 0.0f) {
            EXPECT_TRUE(near(sample(c.inside), {1, 0, 0, 1})) << what;
        }
        EXPECT_TRUE(near(sample(c.outside), {0, 0, 0, 1})) << what;
    }
}

TEST_F(UiRenderTest, GroupAlphaAndClipApply) {
    UiDrawList ui;
    // White on black makes the red channel equal to the alpha: 0.5 x 0.5 = 0.25 for the first
    // rect, and 0.5 for the second, drawn after one pop. Each push needs its own pop, or the alpha
    // would carry over to later items.
    ui.pushAlpha(0.5f);
    ui.pushAlpha(0.5f); // nested groups multiply
    ui.rect({0, 0, 40, 40}, {1, 1, 1, 1});
    ui.popAlpha();
    ui.rect({40, 0, 40, 40}, {1, 1, 1, 1});
    ui.popAlpha();
    // The clip keeps columns 100 to 120 of a rect that spans 90 to 150. The samples at 95 and 125
    // are inside the rect, so only the clip can leave them black.
    ui.pushClip({100, 0, 20, 120});
    ui.rect({90, 50, 60, 20}, {0, 1, 0, 1});
    ui.popClip();
    const Image frame = draw(ui);
    EXPECT_NEAR(frame.pixelColor(20, 20).r, 0.25f, 0.02f);
    EXPECT_NEAR(frame.pixelColor(60, 20).r, 0.5f, 0.02f);
    EXPECT_TRUE(near(frame.pixelColor(110, 60), {0, 1, 0, 1}));
    EXPECT_TRUE(near(frame.pixelColor(95, 60), {0, 0, 0, 1})) << "left of the clip";
    EXPECT_TRUE(near(frame.pixelColor(125, 60), {0, 0, 0, 1})) << "right of the clip";
}

TEST_F(UiRenderTest, CanvasIsStretchedOverTheFrame) {
    UiDrawList ui;
    // An 80 x 60 canvas over a 160 x 120 frame doubles all coordinates: the rect from 10 to 30
    // covers pixels 20 to 60. Pixel 15 would be blue if the canvas were not scaled, and 62 is just
    // past the edge.
    ui.setCanvasSize({kWidth / 2.0f, kHeight / 2.0f});
    ui.rect({10, 10, 20, 20}, {0, 0, 1, 1});
    const Image frame = draw(ui);
    EXPECT_TRUE(near(frame.pixelColor(40, 40), {0, 0, 1, 1}));
    EXPECT_TRUE(near(frame.pixelColor(15, 15), {0, 0, 0, 1}));
    EXPECT_TRUE(near(frame.pixelColor(62, 62), {0, 0, 0, 1}));
}

TEST_F(UiRenderTest, PanelsAndTextShareOneDrawCall) {
    UiDrawList ui;
    ui.rect({0, 0, 50, 20}, {0.2f, 0.2f, 0.2f, 0.8f});
    ui.text({0, 0, 50, 20}, "Play", {});
    ui.rect({0, 30, 50, 20}, {0.2f, 0.2f, 0.2f, 0.8f});
    // A second text size puts more glyphs in the same atlas. Panels can use its white block, so no
    // texture change has to split the draw.
    ui.text({0, 30, 50, 20}, "Shop", {.size = 20});
    draw(ui);
    EXPECT_EQ(renderer().stats().uiDrawCalls, 1u);
    // There is no scene, so the total has to equal the UI's own count.
    EXPECT_EQ(renderer().stats().drawCalls, 1u);
}

TEST_F(UiRenderTest, UiDrawsOverTheScene) {
    Camera camera;
    camera.clear = ClearMode::SolidColor;
    camera.clearColor = {0, 0, 1, 1};
    scene().createCamera(camera);
    UiDrawList ui;
    ui.rect({0, 0, 20, 20}, {1, 1, 0, 1});
    // The scene has no objects, so its blue clear is the background. Pixel (50, 50) shows that the
    // UI pass keeps what the scene drew outside its rect.
    const Image frame = renderFrame(&ui);
    EXPECT_TRUE(near(frame.pixelColor(10, 10), {1, 1, 0, 1}));
    EXPECT_TRUE(near(frame.pixelColor(50, 50), {0, 0, 1, 1}));
}

} // namespace
} // namespace eng::gfx::test
