/*
 * Turns UTF-8 text into textured quads with FreeType, packing glyph bitmaps into one square atlas.
 * Measuring and layout share the same line breaking, which needs only glyph advances, so measuring
 * never draws into the atlas; layout rasterises a glyph when it first needs it. Each glyph
 * remembers the atlas generation it was drawn in, so clearing a full atlas makes all of them stale
 * at once. When layout returns false, quads made earlier may point at overwritten texels and the
 * text has to be laid out again. The dirty row range records what changed since markAtlasClean.
 */
#include "engine/render/font_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/internal/utf8.h"

namespace eng::gfx {

namespace {

constexpr int kWhiteBlock = 4; // opaque texels at the atlas corner for untextured quads
// Free texels between neighbours, so filtered sampling at a quad's edge doesn't pick up the next
// glyph.
constexpr int kPadding = 1;

// Whole pixel sizes let close requests share cached glyphs: 12.6 and 13.4 both become 13. The
// upper limit also keeps the size inside its bits in glyphKey.
int pixelSizeFor(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 4, 256);
}

struct Glyph {
    uint32_t index = 0; // FreeType glyph index, for kerning
    float advance = 0;  // pixels
    // `left` runs from the pen to the bitmap's left edge, `top` from the baseline up to its first
    // row. Width and height stay 0 until rasterise runs.
    int left = 0, top = 0, width = 0, height = 0;
    int atlasX = -1, atlasY = -1;
    // 0 never equals a live generation, so a new glyph counts as not drawn.
    uint32_t atlasGeneration = 0;
};

struct Face {
    std::string path;
    FT_Face face = nullptr;
    // A FreeType face holds one active size at a time; 0 means none has been set yet.
    int currentSize = 0;
    bool kerning = false;
};

// Byte offsets into the text, `end` exclusive. The width leaves out the spaces at a wrap, but
// counts trailing spaces before a newline or the end of the text.
struct LineSpan {
    size_t begin, end;
    float width;
};

// A Unicode code point fits in 21 bits, below the size at bit 24, and the font starts at bit 40.
// Font 1, size 16, 'A' gives 0x10010000041.
uint64_t glyphKey(FontId font, int size, uint32_t cp) {
    return (static_cast<uint64_t>(font) << 40) | (static_cast<uint64_t>(size) << 24) | cp;
}

} // namespace

struct FontCache::Impl {
    FT_Library library = nullptr;
    std::vector<Face> faces; // id - 1
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Holds the result of the latest breakLines call; the next call overwrites it.
    std::vector<LineSpan> lines; // scratch, reused
    Image atlas;
    // Glyphs are packed left to right on shelves: next free column, top row of the open shelf, and
    // its tallest glyph so far.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    uint32_t generation = 1;
    // Half-open row range; equal ends mean nothing has changed.
    int dirtyBegin = 0, dirtyEnd = 0;
    FontId defaultId = 0, boldId = 0;
    bool defaultTried = false, boldTried = false;

    // Id 0 and unknown ids give null. The pointer holds only until load adds another face and the
    // vector may move.
    Face* face(FontId id) { return id >= 1 && id <= faces.size() ? &faces[id - 1] : nullptr; }

    bool setSize(Face& f, int px) {
        if (f.currentSize == px) return true;
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        f.currentSize = px;
        return true;
    }

    // Caches metrics without rendering. Entries are never erased and unordered_map keeps
    // references valid when it grows, so callers may hold the result while adding others. A glyph
    // that fails to load is cached too, with zero advance.
    Glyph& glyph(FontId id, Face& f, int px, uint32_t cp) {
        auto [it, inserted] = glyphs.try_emplace(glyphKey(id, px, cp));
        Glyph& g = it->second;
        if (!inserted) return g;
        setSize(f, px);
        g.index = FT_Get_Char_Index(f.face, cp);
        if (FT_Load_Glyph(f.face, g.index, FT_LOAD_TARGET_LIGHT) == 0) {
            // FreeType gives 26.6 fixed point, so 608 means 9.5 pixels.
            g.advance = static_cast<float>(f.face->glyph->advance.x) / 64.0f;
            g.left = static_cast<int>(std::floor(f.face->glyph->metrics.horiBearingX / 64.0f));
            g.top = static_cast<int>(std::ceil(f.face->glyph->metrics.horiBearingY / 64.0f));
        }
        return g;
    }

    // Takes glyph indices, not code points, with 0 for no previous glyph at a line start. The
    // result depends on the face's current size, so the caller must have set it.
    float kerning(Face& f, uint32_t previous, uint32_t current) {
        if (!f.kerning || previous == 0 || current == 0) return 0.0f;
        FT_Vector k;
        if (FT_Get_Kerning(f.face, previous, current, FT_KERNING_DEFAULT, &k) != 0) return 0.0f;
        return static_cast<float>(k.x) / 64.0f;
    }

    void clearAtlas() {
        uint8_t* p = atlas.data();
        // Colour is white everywhere and only alpha varies, so blended glyph edges don't darken.
        for (size_t i = 0; i < atlas.sizeBytes(); i += 4) {
            p[i] = p[i + 1] = p[i + 2] = 255;
            p[i + 3] = 0;
        }
        for (int y = 0; y < kWhiteBlock; ++y)
            for (int x = 0; x < kWhiteBlock; ++x)
                atlas.setPixel(x, y, 0xffffffffu);
        // The first shelf starts beside the white block and is already as tall as it, so the next
        // shelf begins at row 5 or lower and can't overwrite it.
        shelfX = kWhiteBlock + kPadding;
        shelfY = 0;
        shelfHeight = kWhiteBlock;
        ++generation;
        dirtyBegin = 0;
        dirtyEnd = atlas.height();
    }

    void markDirty(int y0, int y1) {
        // An empty range is replaced, not merged, or its 0 would stretch the result up to row 0.
        // Otherwise one range covers both: rows 10-20 and 40-50 become 10-50.
        if (dirtyBegin == dirtyEnd) {
            dirtyBegin = y0;
            dirtyEnd = y1;
        } else {
            dirtyBegin = std::min(dirtyBegin, y0);
            dirtyEnd = std::max(dirtyEnd, y1);
        }
    }

    // Puts the glyph's bitmap in the atlas. Returns false if the atlas had to be cleared first.
    bool rasterise(Face& f, int px, Glyph& g) {
        if (g.atlasGeneration == generation) return true;
        setSize(f, px);
        bool kept = true;
        // A failed glyph is stamped with the current generation as blank, so it isn't tried again
        // until the atlas is cleared.
        if (FT_Load_Glyph(f.face, g.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) {
            g.width = g.height = 0;
            g.atlasGeneration = generation;
            return true;
        }
        const FT_Bitmap& bm = f.face->glyph->bitmap;
        g.left = f.face->glyph->bitmap_left;
        g.top = f.face->glyph->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        // Spaces have no bitmap, and an oversized glyph is treated the same way: layout emits no
        // quad but still moves the pen.
        if (g.width == 0 || g.height == 0 || g.width + 2 * kPadding > atlas.width() ||
            g.height + 2 * kPadding > atlas.height()) {
            g.width = g.height = 0;
            g.atlasGeneration = generation;
            return true;
        }
        // In an atlas 1024 wide, a glyph of 30 at column 1000 needs 1031, so it opens a new shelf
        // below the tallest glyph of this one.
        if (shelfX + g.width + kPadding > atlas.width()) {
            shelfX = 0;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (shelfY + g.height + kPadding > atlas.height()) {
            clearAtlas();
            kept = false;
        }
        g.atlasX = shelfX;
        g.atlasY = shelfY;
        for (int y = 0; y < g.height; ++y) {
            // Rows are `pitch` bytes apart, which can differ from the glyph's width.
            const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            uint8_t* dst = atlas.data() + (static_cast<size_t>(shelfY + y) * atlas.width() + shelfX) * 4;
            for (int x = 0; x < g.width; ++x)
                dst[x * 4 + 3] = src[x];
        }
        markDirty(shelfY, shelfY + g.height);
        shelfX += g.width + kPadding;
        shelfHeight = std::max(shelfHeight, g.height);
        // Stamped after any clear, since clearing raises the generation.
        g.atlasGeneration = generation;
        return kept;
    }

    // Splits text into lines no wider than wrapWidth (0: only at newlines).
    void breakLines(FontId id, Face& f, int px, std::string_view text, float wrapWidth) {
        lines.clear();
        if (text.empty()) return;
        setSize(f, px); // kerning is read at the face's current size
        size_t lineStart = 0, i = 0;
        float width = 0.0f;
        // The latest place to break: the end of the word before a run of spaces and the start of
        // the word after it. The width at each is kept so a break needs no second measuring.
        size_t wordEnd = std::string_view::npos, nextWord = std::string_view::npos;
        float widthAtWordEnd = 0.0f, widthAtNextWord = 0.0f;
        bool previousWasSpace = false;
        uint32_t previous = 0;
        while (i < text.size()) {
            const size_t charStart = i;
            const uint32_t cp = decodeUtf8(text, i);
            if (cp == '\n') {
                lines.push_back({lineStart, charStart, width});
                lineStart = i;
                width = 0.0f;
                wordEnd = nextWord = std::string_view::npos;
                previousWasSpace = false;
                previous = 0;
                continue;
            }
            // Takes no width, so CRLF text measures like LF text; layout skips it too.
            if (cp == '\r') continue;
            const Glyph& g = glyph(id, f, px, cp);
            const float advance = g.advance + kerning(f, previous, g.index);
            previous = g.index;
            // Spaces never start a new line themselves. Only the first of a run moves `wordEnd`,
            // so a wrap drops the whole run.
            if (cp == ' ' || cp == '\t') {
                if (!previousWasSpace) {
                    wordEnd = charStart;
                    widthAtWordEnd = width;
                }
                previousWasSpace = true;
                width += advance;
                nextWord = i;
                widthAtNextWord = width;
                continue;
            }
            previousWasSpace = false;
            // The last condition puts at least one character on each line, even if it is wider
            // than the wrap width.
            if (wrapWidth > 0.0f && width + advance > wrapWidth && charStart > lineStart) {
                if (nextWord != std::string_view::npos && nextWord > lineStart) {
                    lines.push_back({lineStart, wordEnd, widthAtWordEnd});
                    lineStart = nextWord;
                    // Keeps the width of the part of the word already measured. With 10-pixel
                    // characters and a limit of 80, "hello world" breaks at the 'r': 80 - 60
                    // leaves 20 for "wo".
                    width -= widthAtNextWord;
                } else {
                    // One word wider than the line: break inside it.
                    lines.push_back({lineStart, charStart, width});
                    lineStart = charStart;
                    width = 0.0f;
                }
                wordEnd = nextWord = std::string_view::npos;
            }
            width += advance;
        }
        // Text ending in a newline therefore gets an empty last line.
        lines.push_back({lineStart, text.size(), width});
    }
};

FontCache::FontCache(int atlasSize) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
    impl_->atlas = Image(std::max(atlasSize, 64), std::max(atlasSize, 64));
    impl_->clearAtlas();
}

FontCache::~FontCache() {
    // Faces go before the library, because FT_Done_FreeType frees those still open.
    for (Face& f : impl_->faces)
        FT_Done_Face(f.face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

FontId FontCache::load(const std::string& path, std::string* error) {
    // Loading the same path string again returns the existing id.
    for (size_t i = 0; i < impl_->faces.size(); ++i)
        if (impl_->faces[i].path == path) return static_cast<FontId>(i + 1);
    if (!impl_->library) {
        if (error) *error = "FreeType did not start";
        return 0;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->library, path.c_str(), 0, &face) != 0) {
        if (error) *error = path + ": cannot load font";
        return 0;
    }
    impl_->faces.push_back({path, face, 0, FT_HAS_KERNING(face) != 0});
    return static_cast<FontId>(impl_->faces.size());
}

FontId FontCache::defaultFont() {
    if (!impl_->defaultTried) {
        // Set before loading, so a missing font is reported once and not looked up on each call.
        impl_->defaultTried = true;
        std::string error;
        impl_->defaultId = load(kDefaultFontPath, &error);
        if (!impl_->defaultId)
            std::fprintf(stderr, "render: %s (install fonts-dejavu-core)\n", error.c_str());
    }
    return impl_->defaultId;
}

FontId FontCache::boldFont() {
    if (!impl_->boldTried) {
        impl_->boldTried = true;
        std::string error;
        impl_->boldId = load(kBoldFontPath, &error);
        if (!impl_->boldId) std::fprintf(stderr, "render: %s (install fonts-dejavu-core)\n", error.c_str());
    }
    return impl_->boldId;
}

FontMetrics FontCache::metrics(FontId font, float size) {
    // Resolved before the face lookup, as loading the default font can move the face vector.
    if (font == 0) font = defaultFont();
    Face* f = impl_->face(font);
    const int px = pixelSizeFor(size);
    if (!f || !impl_->setSize(*f, px)) return {};
    const FT_Size_Metrics& m = f->face->size->metrics;
    // FreeType's descender is negative below the baseline; it is negated here to give a positive
    // depth.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

glm::vec2 FontCache::measure(FontId font, std::string_view text, float size, float wrapWidth,
                             float lineSpacing) {
    if (font == 0) font = defaultFont();
    Face* f = impl_->face(font);
    if (!f || text.empty()) return {0.0f, 0.0f};
    const int px = pixelSizeFor(size);
    impl_->breakLines(font, *f, px, text, wrapWidth);
    float width = 0.0f;
    for (const LineSpan& l : impl_->lines)
        width = std::max(width, l.width);
    const float lh = metrics(font, size).lineHeight;
    // Spacing stretches only the steps between lines: three lines of 20 at 1.5 give 20 + 60 = 80.
    // The early return for empty text keeps `size() - 1` from wrapping.
    const float height = lh + lh * lineSpacing * static_cast<float>(impl_->lines.size() - 1);
    return {width, height};
}

bool FontCache::layout(FontId font, std::string_view text, const Rect& rect, const TextLayoutOptions& o,
                       std::vector<GlyphQuad>& out) {
    if (font == 0) font = defaultFont();
    Face* f = impl_->face(font);
    if (!f || text.empty()) return true;
    const int px = pixelSizeFor(o.size);
    impl_->breakLines(font, *f, px, text, o.wrap ? rect.width : 0.0f);
    const FontMetrics m = metrics(font, o.size);
    const float step = m.lineHeight * o.lineSpacing;
    const float total = m.lineHeight + step * static_cast<float>(impl_->lines.size() - 1);
    float top = rect.y;
    // Text taller than the rectangle gives a negative offset and starts above it; nothing is
    // clipped here.
    if (o.valign == TextVAlign::Middle) top += (rect.height - total) * 0.5f;
    if (o.valign == TextVAlign::Bottom) top += rect.height - total;
    // Glyph rows of the line box sit between ascender and descender; centre the line box on
    // the font's line height so Middle looks centred.
    const float lead = (m.lineHeight - (m.ascender + m.descender)) * 0.5f;

    // Stays false once any glyph forced a clear, though the remaining quads are still added to
    // `out`.
    bool kept = true;
    // One factor serves both axes because the atlas is square.
    const float inv = 1.0f / static_cast<float>(impl_->atlas.width());
    for (size_t li = 0; li < impl_->lines.size(); ++li) {
        const LineSpan line = impl_->lines[li];
        float x = rect.x;
        if (o.align == TextAlign::Center) x += (rect.width - line.width) * 0.5f;
        if (o.align == TextAlign::Right) x += rect.width - line.width;
        x = std::round(x);
        const float baseline = std::round(top + lead + m.ascender + step * static_cast<float>(li));
        uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t cp = decodeUtf8(text, i);
            if (cp == '\n' || cp == '\r') continue;
            Glyph& g = impl_->glyph(font, *f, px, cp);
            x += impl_->kerning(*f, previous, g.index);
            previous = g.index;
            // Must come before the size test, since this call fills in the glyph's size and atlas
            // position.
            if (!impl_->rasterise(*f, px, g)) kept = false;
            if (g.width > 0) {
                GlyphQuad q;
                // Only the drawn position is rounded; the pen keeps its fraction, so rounding
                // errors don't add up along the line.
                q.rect = {std::round(x) + static_cast<float>(g.left), baseline - static_cast<float>(g.top),
                          static_cast<float>(g.width), static_cast<float>(g.height)};
                q.uv = {g.atlasX * inv, g.atlasY * inv, (g.atlasX + g.width) * inv,
                        (g.atlasY + g.height) * inv};
                out.push_back(q);
            }
            x += g.advance;
        }
    }
    return kept;
}

const Image& FontCache::atlas() const {
    return impl_->atlas;
}
int FontCache::atlasDirtyBegin() const {
    return impl_->dirtyBegin;
}
int FontCache::atlasDirtyEnd() const {
    return impl_->dirtyEnd;
}
void FontCache::markAtlasClean() {
    impl_->dirtyBegin = impl_->dirtyEnd = 0;
}

glm::vec2 FontCache::whiteUv() const {
    // The middle of the white block, two texels from its edges, so filtering sees only opaque
    // white.
    const float c = kWhiteBlock * 0.5f / static_cast<float>(impl_->atlas.width());
    return {c, c};
}

} // namespace eng::gfx
