/*
 * Converts collected UI items into draw calls in one pass per frame. Each build takes the current
 * fonts and the frame-to-screen scale, then turns images into tinted, optionally filled rects, and
 * sends text down a plain or a rich path. The plain path leaves line breaking to the renderer,
 * while the rich path measures words, places them on lines and emits one draw per stretch. Font
 * families and parsed runs persist between frames, and the piece and line lists are scratch
 * storage refilled for each rich text. World and font pointers are set by the build, so the
 * helpers must run inside it.
 */
#include "engine/render/ui_list_builder.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <filesystem>

namespace eng {
namespace {

glm::vec4 rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

gfx::TextAlign horizontalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return gfx::TextAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return gfx::TextAlign::Right;
    default:
        return gfx::TextAlign::Left;
    }
}

gfx::TextVAlign verticalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return gfx::TextVAlign::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return gfx::TextVAlign::Bottom;
    default:
        return gfx::TextVAlign::Top;
    }
}

// Fills as the UI describes them: origins and directions of each method, mapped onto the
// renderer's bars and sweeps (angles clockwise from 12 o'clock, rect y down).
void setFill(const Image& im, gfx::UiImage& out) {
    out.fillAmount = im.fillAmount;
    // Clamping keeps the table lookups below in bounds: -1 becomes 0 and 7 becomes 3.
    const int origin = std::clamp(im.fillOrigin, 0, 3);
    float clockwiseStart = 0.f, range = 360.f;
    switch (im.fillMethod) {
    case FillMethod::Horizontal:
        out.fill = gfx::FillMethod::Horizontal;
        out.fillReversed = origin == 1; // from the right
        return;
    case FillMethod::Vertical:
        out.fill = gfx::FillMethod::Vertical;
        out.fillReversed = origin == 1; // from the top
        return;
    case FillMethod::Radial90: {
        // About a corner: bottom-left, top-left, top-right, bottom-right.
        static const glm::vec2 corners[4] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
        out.radialCentre = corners[origin];
        // The quarter turn has to point into the rect: origin 1 is the top-left corner, so it
        // sweeps from 90 (right) to 180 (down).
        clockwiseStart = 90.f * static_cast<float>(origin);
        range = 90.f;
        break;
    }
    case FillMethod::Radial180: {
        // About the middle of an edge: bottom, left, top, right.
        static const glm::vec2 edges[4] = {{0.5f, 1.f}, {0.f, 0.5f}, {0.5f, 0.f}, {1.f, 0.5f}};
        out.radialCentre = edges[origin];
        // The half turn starts along the edge it is centred on. Origin 0, the bottom edge, starts
        // at 270 (left) and passes the top to end at 450, which is 90 (right).
        clockwiseStart = 270.f + 90.f * static_cast<float>(origin);
        range = 180.f;
        break;
    }
    case FillMethod::Radial360:
        // From the bottom, right, top or left.
        out.radialCentre = {0.5f, 0.5f};
        clockwiseStart = 180.f - 90.f * static_cast<float>(origin);
        break;
    }
    // Horizontal and vertical bars have returned by now, so the radial fields are written for
    // sweeps only.
    out.fill = gfx::FillMethod::Radial;
    out.radialRange = range;
    // Reversing needs the other end as its start: a quarter about origin 0 runs 0 to 90 clockwise,
    // and counter-clockwise it starts at 0 + 90 = 90 and runs back to 0.
    out.fillReversed = !im.fillClockwise;
    // A partial sweep runs the other way from the far end of its range; a full turn from the same line.
    out.radialStart = std::fmod(clockwiseStart + (im.fillClockwise || range >= 360.f ? 0.f : range), 360.f);
}

} // namespace

// The cached families hold ids handed out by the current font cache, so they must be dropped
// together with the pointer to it. The next build sets the pointer again.
void UiListBuilder::reset() {
    families_.clear();
    rich_.clear();
    fonts_ = nullptr;
}

void UiListBuilder::build(World& world, RenderSystem& system, gfx::UiDrawList& out) {
    world_ = &world;
    fonts_ = &system.renderer()->fonts();
    // Advanced before any text is visited, so runs used in this build carry the new number. An
    // entry last used in frame 10 becomes removable in frame 13, since 10 + 2 < 13.
    ++frame_;
    const float screenH = static_cast<float>(Screen::height());
    // A 2160-pixel frame over a 1080-unit screen gives 2. Both heights are held to at least 1, so
    // a zero height neither divides by zero nor yields a zero scale that the rich layout would
    // later invert.
    pixelScale_ = std::max(system.renderer()->frameSize().y, 1.f) / std::max(screenH, 1.f);
    out.clear();
    out.setCanvasSize({static_cast<float>(Screen::width()), screenH});
    UiSystem::of(world).collectDrawList(items_);
    for (const UiDrawItem& item : items_) {
        if (!item.graphic) continue;
        // The type test is what makes the static casts valid. Graphics that are neither images nor
        // texts add nothing to the list.
        if (item.graphic->type().isA(Image::staticType()))
            addImage(static_cast<const Image&>(*item.graphic), item, system, out);
        else if (item.graphic->type().isA(Text::staticType()))
            addText(static_cast<const Text&>(*item.graphic), item, out);
    }
    // Forget the runs of texts that are gone (rarely: only when many have piled up).
    if (rich_.size() > 64)
        std::erase_if(rich_, [&](const auto& entry) { return entry.second.lastFrame + 2 < frame_; });
}

void UiListBuilder::addImage(const Image& im, const UiDrawItem& item, RenderSystem& system,
                             gfx::UiDrawList& out) {
    // Flips the y axis: on a 1080-high screen, an item spanning y 100 to 300 from the bottom gets
    // its top edge at 1080 - 300 = 780.
    gfx::Rect rect{item.rect.min.x, static_cast<float>(Screen::height()) - item.rect.max().y,
                   item.rect.size.x, item.rect.size.y};
    gfx::UiImage g;
    Color c = im.color * im.tint;
    c.a *= item.alpha;
    g.color = rgba(c);
    // Without an active sprite the texture stays at its default and the rect keeps its full size,
    // but the image is still emitted.
    if (const Sprite* sprite = im.activeSprite().get()) {
        g.texture = system.texture(sprite->path);
        // The size checks keep both ratios below finite; a sprite or rect with a zero side is left
        // unfitted.
        if (im.preserveAspect && sprite->width > 0 && sprite->height > 0 && rect.width > 0 &&
            rect.height > 0) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            // The rect is too wide for the sprite, so its width shrinks. A square sprite in a
            // 200x100 rect gets width 100 and moves right by 50.
            if (rect.width / rect.height > aspect) {
                const float w = rect.height * aspect;
                rect.x += (rect.width - w) * 0.5f;
                rect.width = w;
            } else {
                // Too tall or an exact match: a square sprite in a 100x200 rect gets height 100
                // and moves down by 50.
                const float h = rect.width / aspect;
                rect.y += (rect.height - h) * 0.5f;
                rect.height = h;
            }
        }
    }
    if (im.imageType == ImageType::Filled) setFill(im, g);
    out.image(rect, g);
}

// Returns a reference into a vector, so a later call that adds another family may invalidate it.
// Callers finish with one family before asking for the next.
const UiListBuilder::FontFamily& UiListBuilder::family(const std::string& name) {
    for (const FontFamily& f : families_)
        if (f.name == name) return f;
    FontFamily f;
    f.name = name;
    const std::filesystem::path file = world_->assets().resolve(name);
    std::error_code ec;
    // The error code overload makes a failed file query count as "not a file" instead of throwing.
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
        std::string error;
        f.regular = fonts_->load(file.string(), &error);
        if (!f.regular) logError("render: font '", name, "': ", error);
        // A content font is a single file, so its one face serves all four styles.
        f.bold = f.italic = f.boldItalic = f.regular;
    } else if (std::filesystem::path(name).stem() != "DejaVuSans") {
        logWarning("render: font '", name, "' is not in the content folder; using DejaVu Sans");
    }
    // Reached both when no file was found and when the file failed to load.
    if (!f.regular) {
        // The system's DejaVu family, which the renderer falls back on anyway.
        const std::filesystem::path dir =
            std::filesystem::path(gfx::FontCache::kDefaultFontPath).parent_path();
        f.regular = fonts_->defaultFont();
        f.bold = fonts_->boldFont();
        f.italic = fonts_->load((dir / "DejaVuSans-Oblique.ttf").string());
        f.boldItalic = fonts_->load((dir / "DejaVuSans-BoldOblique.ttf").string());
    }
    // Fallbacks are cached under the requested name too, so a missing font is looked up and
    // reported once until the next reset, not every frame.
    families_.push_back(std::move(f));
    return families_.back();
}

// An id of 0 means the face did not load; the regular face then stands in for it.
gfx::FontId UiListBuilder::fontFor(const FontFamily& f, bool bold, bool italic) const {
    const gfx::FontId id = bold ? (italic ? f.boldItalic : f.bold) : (italic ? f.italic : f.regular);
    return id ? id : f.regular;
}

void UiListBuilder::addText(const Text& t, const UiDrawItem& item, gfx::UiDrawList& out) {
    if (t.text.empty()) return;
    const gfx::Rect rect{item.rect.min.x, static_cast<float>(Screen::height()) - item.rect.max().y,
                         item.rect.size.x, item.rect.size.y};
    // Text without a '<' cannot hold a tag, so it skips run parsing and the layout work.
    if (t.richText && t.text.find('<') != std::string::npos) {
        addRichText(runsOf(t), t, item, rect, out);
        return;
    }
    Color c = t.color * t.tint;
    c.a *= item.alpha;
    gfx::UiTextStyle style;
    style.font = fontFor(family(t.font), t.bold, false);
    // Given in canvas units, without the frame pixel scale: font size 20 at canvas scale 1.5 and
    // content scale 1 gives 30.
    style.size = static_cast<float>(t.fontSize) * item.canvasScale * item.contentScale;
    style.color = rgba(c);
    style.align = horizontalOf(t.alignment);
    style.valign = verticalOf(t.alignment);
    style.wrap = t.wrap;
    out.text(rect, t.text, style);
}

const std::vector<TextRun>& UiListBuilder::runsOf(const Text& t) {
    // A text seen for the first time gets an empty entry here, and its empty run list forces the
    // parse below. The returned reference stays valid while other texts are added, because
    // unordered_map does not move its elements.
    CachedRuns& cached = rich_[t.serial()];
    cached.lastFrame = frame_;
    // The key covers the text's own colour, size and boldness as well as its source. Tint, alpha,
    // alignment and wrapping are left out because they are applied at layout or drawing, after the
    // runs are cut.
    if (cached.runs.empty() || cached.source != t.text || cached.color != t.color ||
        cached.size != t.fontSize || cached.bold != t.bold) {
        cached.source = t.text;
        cached.color = t.color;
        cached.size = t.fontSize;
        cached.bold = t.bold;
        cached.runs = t.runs();
    }
    return cached.runs;
}

// Rich text: the runs are cut into words and spaces, filled into lines (breaking at spaces
// when wrapping), and each stretch of one run on one line is drawn as its own text, with every
// stretch of a line on the line's baseline. Sizes are measured at the pixel size the renderer
// rasterises them at, so the stretches meet without gaps or overlaps.
void UiListBuilder::addRichText(const std::vector<TextRun>& runs, const Text& t, const UiDrawItem& item,
                                const gfx::Rect& rect, gfx::UiDrawList& out) {
    const FontFamily& fam = family(t.font);
    const float toCanvas = 1.f / pixelScale_;
    // Measuring happens in frame pixels and the result is scaled back: size 20 with canvas scale
    // 1.5 and pixel scale 2 is measured at 60, and a measured width of 90 becomes 45 canvas units.
    auto pixelSize = [&](const TextRun& r) {
        return static_cast<float>(r.size) * item.canvasScale * item.contentScale * pixelScale_;
    };
    pieces_.clear();
    lines_.clear();
    lines_.push_back({});
    float x = 0.f, trailingSpace = 0.f;
    bool wrapped = false; // the current line began at a wrap
    // Takes the maximum over the runs on a line, so one large run makes room for the whole line.
    auto lineMetrics = [&](Line& line, const TextRun& r) {
        const gfx::FontMetrics m = fonts_->metrics(fontFor(fam, r.bold, r.italic), pixelSize(r));
        line.ascender = std::max(line.ascender, m.ascender * toCanvas);
        line.descender = std::max(line.descender, m.descender * toCanvas);
        line.height = std::max(line.height, m.lineHeight * toCanvas);
    };
    // Closes the current line without its trailing spaces, which would otherwise shift centred and
    // right-aligned text. The new line begins at the next piece index, so each line owns one
    // contiguous range of pieces.
    auto newLine = [&](bool atWrap) {
        wrapped = atWrap;
        lines_.back().width = x - trailingSpace;
        lines_.push_back({static_cast<uint32_t>(pieces_.size()), 0, 0.f, 0.f, 0.f, 0.f});
        x = trailingSpace = 0.f;
    };
    for (uint32_t ri = 0; ri < runs.size(); ++ri) {
        const TextRun& r = runs[ri];
        const gfx::FontId font = fontFor(fam, r.bold, r.italic);
        const float px = pixelSize(r);
        const std::string& s = r.text;
        for (size_t i = 0; i < s.size();) {
            if (s[i] == '\n') {
                // Measured before the line closes, so a blank line between two newlines still has
                // a height.
                lineMetrics(lines_.back(), r);
                newLine(false);
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            size_t end = i;
            while (end < s.size() && s[end] != '\n' && (s[end] == ' ') == space)
                ++end;
            const float w = fonts_->measure(font, std::string_view(s).substr(i, end - i), px).x * toCanvas;
            // Only a word can wrap, and only after another word on the line, so an overlong word
            // stays whole on its own line. In a width of 100, a word of 30 at x 80 wraps because
            // 110 exceeds 100.5; the half unit absorbs rounding.
            if (!space && t.wrap && x - trailingSpace > 0.f && x + w > rect.width + 0.5f) newLine(true);
            if (space && x == 0.f && wrapped) {
                i = end; // a wrapped line does not start with the space it broke at
                continue;
            }
            Line& line = lines_.back();
            lineMetrics(line, r);
            // Joins neighbouring tokens of one run, so "ab cd" becomes one piece covering bytes 0
            // to 5. The piece count check stops a new line from extending the last piece of the
            // line before.
            const bool extend = line.pieceCount > 0 && pieces_.back().run == ri && pieces_.back().end == i;
            if (extend) {
                pieces_.back().end = static_cast<uint32_t>(end);
                pieces_.back().width += w;
            } else {
                pieces_.push_back({ri, static_cast<uint32_t>(i), static_cast<uint32_t>(end), x, w});
                ++line.pieceCount;
            }
            x += w;
            trailingSpace = space ? trailingSpace + w : 0.f;
            i = end;
        }
    }
    lines_.back().width = x - trailingSpace;
    // Text ending in a newline leaves an empty last line, which takes its height from the last run
    // so vertical alignment counts it.
    if (lines_.back().height == 0.f && !runs.empty()) lineMetrics(lines_.back(), runs.back());

    float total = 0.f;
    for (const Line& l : lines_)
        total += l.height;
    float top = rect.y;
    const gfx::TextVAlign valign = verticalOf(t.alignment);
    // Text taller than the rect gets a negative offset and spills equally over both ends.
    if (valign == gfx::TextVAlign::Middle) top += (rect.height - total) * 0.5f;
    if (valign == gfx::TextVAlign::Bottom) top += rect.height - total;
    const gfx::TextAlign align = horizontalOf(t.alignment);

    for (const Line& line : lines_) {
        float left = rect.x;
        if (align == gfx::TextAlign::Center) left += (rect.width - line.width) * 0.5f;
        if (align == gfx::TextAlign::Right) left += rect.width - line.width;
        const float baseline = top + (line.height - (line.ascender + line.descender)) * 0.5f + line.ascender;
        for (uint32_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p) {
            const Piece& piece = pieces_[p];
            const TextRun& r = runs[piece.run];
            gfx::UiTextStyle style;
            style.font = fontFor(fam, r.bold, r.italic);
            style.size = static_cast<float>(r.size) * item.canvasScale * item.contentScale;
            Color c = r.color * t.tint;
            c.a *= item.alpha;
            style.color = rgba(c);
            style.wrap = false;
            // The renderer puts the baseline at top + lead + ascender of this run's font.
            const gfx::FontMetrics m = fonts_->metrics(style.font, pixelSize(r));
            // Undoes that placement to reach the shared baseline. With the baseline at 17, a run
            // with ascender 9, descender 3 and line height 14 has a lead of 1, so its rect starts
            // at 17 - 1 - 9 = 7.
            const float lead = (m.lineHeight - (m.ascender + m.descender)) * 0.5f * toCanvas;
            const gfx::Rect at{left + piece.x, baseline - lead - m.ascender * toCanvas, piece.width + 1.f,
                               m.lineHeight * toCanvas};
            out.text(at, std::string_view(r.text).substr(piece.begin, piece.end - piece.begin), style);
        }
        top += line.height;
    }
}

} // namespace eng
