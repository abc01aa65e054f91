#pragma once
// Turns the UI module's draw items (window pixels, origin bottom-left) into the renderer's
// UI draw list (canvas units = Screen pixels, origin top-left, y down) each frame: images with
// their sprite, tint, fills and preserved aspect; text in its rect with its alignment, font
// size and wrapping, rich text laid out run by run on shared baselines.
//
// Steady UI allocates nothing per frame: lists keep their storage, and the runs of a rich
// text are cut again only when its text changes.

#include "engine/core/color.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class RenderSystem;
class World;

class UiListBuilder {
public:
    void build(World& world, RenderSystem& system, gfx::UiDrawList& out);
    // Forgets fonts and cached layouts (the renderer is about to change).
    void reset();

private:
    struct FontFamily {
        std::string name;
        gfx::FontId regular = 0, bold = 0, italic = 0, boldItalic = 0;
    };
    struct CachedRuns {
        std::string source;
        Color color;
        int size = 0;
        bool bold = false;
        std::vector<TextRun> runs;
        uint64_t lastFrame = 0;
    };
    struct Piece { // a stretch of one run placed on one line
        uint32_t run = 0, begin = 0, end = 0;
        float x = 0.f, width = 0.f;
    };
    struct Line {
        uint32_t firstPiece = 0, pieceCount = 0;
        float width = 0.f, ascender = 0.f, descender = 0.f, height = 0.f;
    };

    void addImage(const Image& image, const UiDrawItem& item, RenderSystem& system, gfx::UiDrawList& out);
    void addText(const Text& text, const UiDrawItem& item, gfx::UiDrawList& out);
    void addRichText(const std::vector<TextRun>& runs, const Text& text, const UiDrawItem& item,
                     const gfx::Rect& rect, gfx::UiDrawList& out);
    const std::vector<TextRun>& runsOf(const Text& text);
    const FontFamily& family(const std::string& name);
    gfx::FontId fontFor(const FontFamily& f, bool bold, bool italic) const;

    World* world_ = nullptr;
    gfx::FontCache* fonts_ = nullptr;
    float pixelScale_ = 1.f; // frame pixels per Screen pixel
    uint64_t frame_ = 0;
    std::vector<UiDrawItem> items_;
    std::vector<FontFamily> families_;
    std::unordered_map<uint64_t, CachedRuns> rich_; // by the Text's serial
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
};

} // namespace eng
