// Text measuring and layout on the CPU (what the UI's layout relies on), without a GPU.

#include <gtest/gtest.h>

#include "engine/render/font_cache.h"

namespace eng::gfx {
namespace {

// Tests of text measuring and glyph placement, run directly on a FontCache with no graphics
// device. measure and layout take a font id, UTF-8 text and a pixel size; layout also gives each
// visible glyph a quad whose uv points into the atlas image. The atlas is shared and can be
// emptied when full, which layout reports by returning false.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Zero means failure when a font is loaded, yet the calls below pass 0 as an id and get a
        // usable font.
        ASSERT_NE(fonts_.defaultFont(), 0u) << "DejaVu Sans is missing (fonts-dejavu-core)";
    }
    FontCache fonts_;
};

TEST_F(TextLayoutTest, MeasureGrowsWithTextAndSize) {
    const glm::vec2 short_ = fonts_.measure(0, "Go", 16);
    const glm::vec2 long_ = fonts_.measure(0, "Go go go", 16);
    const glm::vec2 big = fonts_.measure(0, "Go go go", 32);
    EXPECT_GT(short_.x, 0.0f);
    // Eight characters against two would suggest a factor of 4; 2.5 leaves room for narrow spaces
    // and letters.
    EXPECT_GT(long_.x, short_.x * 2.5f);
    EXPECT_NEAR(big.x / long_.x, 2.0f, 0.15f);
    EXPECT_NEAR(long_.y, fonts_.metrics(0, 16).lineHeight, 0.01f);
    // Empty text has no height either, so a caller must not count on one line height.
    EXPECT_EQ(fonts_.measure(0, "", 16), glm::vec2(0.0f));
    EXPECT_GT(fonts_.measure(fonts_.boldFont(), "Go go go", 16).x, long_.x) << "bold is wider";
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesNewlinesAndInsideLongWords) {
    const float line = fonts_.metrics(0, 16).lineHeight;
    struct Case {
        const char* text;
        float wrapWidth;
        int lines;
    };
    // Wrap widths are multiples of a measured word, so the line counts do not depend on the exact
    // font metrics. At 2.6 words, two words and a space fit but three words do not.
    const float word = fonts_.measure(0, "mission", 16).x;
    const Case cases[] = {
        {"mission mission mission", 0.0f, 1},        // no wrapping
        {"mission mission mission", word * 1.5f, 3}, // one word per line
        {"mission mission mission", word * 2.6f, 2}, // two fit on the first
        {"mission\nmission", 0.0f, 2},               // newline always breaks
        {"mission\n\nmission", 0.0f, 3},             // empty line kept
        {"missionmissionmission", word * 1.2f, 3},   // a word too long is split
        {"mission    mission", word * 1.5f, 2},      // spaces do not start a line
    };
    for (const Case& c : cases) {
        const glm::vec2 size = fonts_.measure(0, c.text, 16, c.wrapWidth);
        EXPECT_NEAR(size.y, line * c.lines, 0.5f) << c.text << " at " << c.wrapWidth;
        // A width of 0 turns wrapping off, so there is no limit to check.
        if (c.wrapWidth > 0.0f) {
            EXPECT_LE(size.x, c.wrapWidth + 0.5f) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, LayoutPlacesGlyphsInOrderInsideTheRect) {
    std::vector<GlyphQuad> quads;
    TextLayoutOptions options;
    options.size = 20;
    options.align = TextAlign::Right;
    ASSERT_TRUE(fonts_.layout(0, "ABC", {10, 10, 200, 40}, options, quads));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_LT(quads[0].rect.x, quads[1].rect.x);
    EXPECT_LT(quads[1].rect.x, quads[2].rect.x);
    // The rect's right edge is 10 + 200 = 210; the slack covers the empty margin beside the last
    // glyph.
    EXPECT_NEAR(quads[2].rect.x + quads[2].rect.width, 210.0f, 3.0f) << "right aligned";
    for (const GlyphQuad& q : quads) {
        EXPECT_GE(q.rect.y, 10.0f);
        EXPECT_LE(q.rect.y + q.rect.height, 50.0f);
        EXPECT_GT(q.uv.z, q.uv.x);
        // The glyph's pixels are in the atlas where its uv says.
        const Image& atlas = fonts_.atlas();
        int ink = 0;
        // The uv holds left, top, right and bottom as fractions of the atlas. Multiplying by its
        // size gives the texel range, in which texels with alpha above 0.5 are counted.
        for (int y = static_cast<int>(q.uv.y * atlas.height()); y < static_cast<int>(q.uv.w * atlas.height());
             ++y)
            for (int x = static_cast<int>(q.uv.x * atlas.width());
                 x < static_cast<int>(q.uv.z * atlas.width()); ++x)
                ink += atlas.pixelColor(x, y).a > 0.5f;
        EXPECT_GT(ink, 10);
    }
    quads.clear();
    ASSERT_TRUE(fonts_.layout(0, "a b", {0, 0, 100, 20}, options, quads));
    EXPECT_EQ(quads.size(), 2u) << "spaces take room but draw nothing";
}

TEST_F(TextLayoutTest, BadInputIsSurvived) {
    std::string error;
    EXPECT_EQ(fonts_.load("/nonexistent/font.ttf", &error), 0u);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(fonts_.measure(99, "text", 16), glm::vec2(0.0f)) << "unknown font id";
    // Broken UTF-8 (a lone continuation byte, a truncated sequence) still measures and lays out.
    const std::string broken = "ok\x80\xe2\x82";
    // The bad bytes have to take up room instead of ending the text or vanishing.
    EXPECT_GT(fonts_.measure(0, broken, 16).x, fonts_.measure(0, "ok", 16).x);
    std::vector<GlyphQuad> quads;
    EXPECT_TRUE(fonts_.layout(0, broken, {0, 0, 100, 20}, {}, quads));
    EXPECT_EQ(fonts_.load(FontCache::kDefaultFontPath), fonts_.defaultFont()) << "same file, same id";
}

TEST_F(TextLayoutTest, FullAtlasIsEmptiedAndReportsIt) {
    FontCache small(64);
    std::vector<GlyphQuad> quads;
    TextLayoutOptions options;
    options.size = 40;
    bool cleared = false;
    // Which string overflows the atlas depends on glyph sizes, so the results are gathered over
    // all four. After a clear, quads from earlier calls no longer match the atlas and have to be
    // laid out again.
    for (const char* text : {"ABCD", "EFGH", "IJKL", "MNOP"})
        cleared |= !small.layout(0, text, {0, 0, 400, 60}, options, quads);
    EXPECT_TRUE(cleared) << "40 px glyphs cannot all fit in 64 x 64";
    // The white block for untextured quads survives a clear.
    const glm::vec2 white = small.whiteUv();
    // The uv is a fraction of the 64-texel side, so multiplying by 64 gives back the texel, which
    // has to be opaque white.
    EXPECT_EQ(small.atlas().pixel(static_cast<int>(white.x * 64), static_cast<int>(white.y * 64)),
              0xffffffffu);
}

} // namespace
} // namespace eng::gfx
