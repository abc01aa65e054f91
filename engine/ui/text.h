#pragma once
// A text label. Rich text supports a small subset: <b>, <i>, <color=#RRGGBB[AA]> or
// <color=name>, <size=N>, each with its closing tag. Unknown tags are shown as typed.

#include "engine/core/color.h"
#include "engine/ui/graphic.h"

#include <string>
#include <vector>

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENG_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
               "LowerLeft", "LowerCenter", "LowerRight")

struct TextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool italic = false;
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = "fonts/DejaVuSans.ttf";
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool bold = false;

    void setText(std::string t) { text = std::move(t); }
    // The text cut into styled runs (one run when rich text is off).
    std::vector<TextRun> runs() const;
    // The text without rich-text tags.
    std::string plainText() const;

    ENG_COMPONENT(Text, Graphic, ENG_FIELDS(text, font, fontSize, alignment, wrap, richText, bold))
};

}  // namespace eng
