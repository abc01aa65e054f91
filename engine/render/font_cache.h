#pragma once
// Fonts through FreeType: loading, measuring and laying out UTF-8 text, and the glyph atlas the
// renderer draws text from. Usable without a GPU (the UI lays out with it in tests).
//
// Sizes are pixel heights (the em size), rounded to whole pixels and clamped to 4..256.
// Glyphs are rasterised on first use into one RGBA atlas (white, coverage in alpha). When the
// atlas fills up it is cleared and refilled with what is drawn next.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/render_types.h"

namespace eng::gfx {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct TextLayoutOptions {
    float size = 16.0f;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;         // break lines at spaces (or inside words longer than the width)
    float lineSpacing = 1.0f; // multiple of the font's line height
};

struct FontMetrics {
    float ascender = 0;   // baseline to the top of the tallest glyphs (pixels, positive)
    float descender = 0;  // baseline to the bottom (pixels, positive down)
    float lineHeight = 0; // baseline to baseline
};

// One glyph to draw: where (pixels, y down) and which part of the atlas (u0, v0, u1, v1).
struct GlyphQuad {
    Rect rect;
    glm::vec4 uv;
};

class FontCache {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit FontCache(int atlasSize = 1024);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Loads a TrueType/OpenType file; the same path twice gives the same id. 0 on failure.
    FontId load(const std::string& path, std::string* error = nullptr);
    // DejaVu Sans (regular / bold), loaded on first use; 0 if the font package is missing.
    FontId defaultFont();
    FontId boldFont();

    // Font 0 means the default font in every call below.
    FontMetrics metrics(FontId font, float size);
    // Width of the widest line and height of all lines; wrapWidth 0 means no wrapping.
    glm::vec2 measure(FontId font, std::string_view text, float size, float wrapWidth = 0.0f,
                      float lineSpacing = 1.0f);
    // Lays the text out inside rect (pixels, y down) and appends a quad per visible glyph.
    // Returns false if the atlas had to be cleared meanwhile: quads laid out before this call
    // (earlier in the same frame) are stale then and must be laid out again.
    bool layout(FontId font, std::string_view text, const Rect& rect, const TextLayoutOptions& options,
                std::vector<GlyphQuad>& out);

    const Image& atlas() const;
    // Rows [dirtyBegin, dirtyEnd) changed since markAtlasClean(); begin == end when none did.
    int atlasDirtyBegin() const;
    int atlasDirtyEnd() const;
    void markAtlasClean();
    // A texture coordinate inside a block of opaque white, so plain rectangles batch with text.
    glm::vec2 whiteUv() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::gfx
