/*
 * Records images and text as commands in call order, which is also the drawing order. Each command
 * stores the group alpha and clip in force when it was added, so later pushes and pops do not
 * affect it. Text bytes share one buffer.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>

namespace eng::gfx {

void UiDrawList::clear() {
    commands_.clear();
    text_.clear();
    alphaStack_.clear();
    clipStack_.clear();
}

UiDrawList::Command& UiDrawList::push(Kind kind, const Rect& rect) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.alpha = alpha();
    if (!clipStack_.empty()) {
        c.clipped = true;
        c.clip = clipStack_.back();
    }
    return c;
}

void UiDrawList::image(const Rect& rect, const UiImage& image) {
    if (image.color.a * alpha() <= 0.0f) return;
    push(Kind::Image, rect).image = image;
}

void UiDrawList::rect(const Rect& r, const Color& color) {
    UiImage image;
    image.color = color;
    this->image(r, image);
}

void UiDrawList::text(const Rect& rect, std::string_view utf8, const UiTextStyle& style) {
    if (utf8.empty() || style.color.a * alpha() <= 0.0f) return;
    Command& c = push(Kind::Text, rect);
    c.text = style;
    // An offset stays valid when text_ reallocates. It is read before the append: "ab" then "cde"
    // gives begin 0, length 2, then begin 2, length 3.
    c.textBegin = static_cast<uint32_t>(text_.size());
    c.textLength = static_cast<uint32_t>(utf8.size());
    text_.append(utf8);
}

void UiDrawList::pushAlpha(float a) {
    // Entries hold the running product, so 0.5 inside 0.5 stores 0.25 and a pop restores 0.5.
    alphaStack_.push_back(alpha() * std::clamp(a, 0.0f, 1.0f));
}

void UiDrawList::popAlpha() {
    if (!alphaStack_.empty()) alphaStack_.pop_back();
}

void UiDrawList::pushClip(const Rect& r) {
    Rect clip = r;
    if (!clipStack_.empty()) {
        const Rect& outer = clipStack_.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // Clips that don't overlap give zero size rather than a negative one, and are still pushed
        // so that pops stay matched.
        clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    clipStack_.push_back(clip);
}

void UiDrawList::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

} // namespace eng::gfx
