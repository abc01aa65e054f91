#pragma once
// What the UI draws this frame, in order, back to front: images and text in screen space.
// The UI module fills it every frame; Renderer::renderUi draws it over the cameras' output.
// Clearing keeps the storage, so a steady UI allocates nothing per frame.
//
// Rects are in canvas units with the origin at the top-left and y pointing down. The canvas is
// stretched over the whole target (setCanvasSize; by default one unit is one pixel). Text is
// rasterised at the target's pixel size, so it stays sharp when the canvas is scaled.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/render_types.h"

namespace eng::gfx {

enum class FillMethod : uint8_t {
    None,
    Horizontal, // grows from the left (reversed: from the right)
    Vertical,   // grows from the bottom (reversed: from the top)
    Radial360,  // sweeps clockwise from 12 o'clock (reversed: counter-clockwise)
    Radial,     // a sweep about radialCentre from radialStart over radialRange degrees
};

struct UiImage {
    Color color{1.0f};                        // tint; multiplies the texture
    TextureHandle texture{};                  // none: plain colour
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height within the texture, 0..1
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f; // 0..1
    bool fillReversed = false;
    // Radial: the sweep's centre in the rect (0..1, y down; a corner or an edge's middle for
    // quarter and half sweeps), where it starts (degrees clockwise from 12 o'clock) and how far
    // a full fill reaches (degrees). Reversed sweeps counter-clockwise from radialStart.
    glm::vec2 radialCentre{0.5f, 0.5f};
    float radialStart = 0.0f;
    float radialRange = 360.0f;
    float rotation = 0.0f; // degrees clockwise about the rect's centre
};

struct UiTextStyle {
    FontId font = 0; // 0: the default font
    float size = 16.0f;
    Color color{1.0f};
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

class UiDrawList {
public:
    enum class Kind : uint8_t { Image, Text };
    struct Command {
        Kind kind = Kind::Image;
        Rect rect;
        Rect clip; // valid when clipped
        bool clipped = false;
        float alpha = 1.0f; // group alpha at the time of the call
        UiImage image;
        UiTextStyle text;
        uint32_t textBegin = 0, textLength = 0;
    };

    void clear();
    void setCanvasSize(glm::vec2 size) { canvasSize_ = size; }
    glm::vec2 canvasSize() const { return canvasSize_; }

    void image(const Rect& rect, const UiImage& image);
    void rect(const Rect& rect, const Color& color);
    void text(const Rect& rect, std::string_view utf8, const UiTextStyle& style);

    // Multiplies the alpha of everything drawn until the matching pop (nested groups multiply).
    void pushAlpha(float alpha);
    void popAlpha();
    float alpha() const { return alphaStack_.empty() ? 1.0f : alphaStack_.back(); }
    // Restricts drawing to rect (intersected with any enclosing clip) until the matching pop.
    void pushClip(const Rect& rect);
    void popClip();

    const std::vector<Command>& commands() const { return commands_; }
    std::string_view textOf(const Command& c) const {
        return std::string_view(text_).substr(c.textBegin, c.textLength);
    }
    bool empty() const { return commands_.empty(); }

private:
    Command& push(Kind kind, const Rect& rect);

    glm::vec2 canvasSize_{0.0f, 0.0f};
    std::vector<Command> commands_;
    std::string text_;
    std::vector<float> alphaStack_;
    std::vector<Rect> clipStack_;
};

} // namespace eng::gfx
