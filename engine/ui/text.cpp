/*
 * Cuts rich text into runs of uniform style in one pass over the string. Colours and sizes are
 * kept on stacks and bold and italic as depth counters, so nested tags restore the style around
 * them when closed. plainText() joins the same runs, so both agree on what counts as a tag.
 */
#include "engine/ui/text.h"

#include <cstdlib>

namespace eng {
namespace {

// Names must match exactly, including case; out is untouched when nothing matches.
bool namedColor(std::string_view name, Color& out) {
    struct Entry {
        const char* name;
        Color c;
    };
    static const Entry table[] = {{"white", Color::white()},   {"black", Color::black()}, {"red", Color::red()},
                                  {"green", Color::green()},   {"blue", Color::blue()},   {"yellow", Color::yellow()},
                                  {"grey", Color::gray()},     {"gray", Color::gray()},
                                  {"orange", {1.f, 0.65f, 0.f, 1.f}}, {"cyan", {0.f, 1.f, 1.f, 1.f}}};
    for (const auto& e : table)
        if (name == e.name) {
            out = e.c;
            return true;
        }
    return false;
}

bool hexColor(std::string_view s, Color& out) {
    // Accepts # with 6 or 8 digits. Alpha starts at 1 and stays there in the short form: #FF8000
    // gives 1, 128 / 255, 0 and 1.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1; i + 1 < s.size() + 1 && i < s.size(); i += 2) {
        char buf[3] = {s[i], s[i + 1], 0};
        char* end = nullptr;
        const long v = std::strtol(buf, &end, 16);
        // strtol stops at the first character that is not a hex digit, so a pair it did not
        // consume whole rejects the colour.
        if (end != buf + 2) return false;
        c[(i - 1) / 2] = static_cast<float>(v) / 255.f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

std::vector<TextRun> Text::runs() const {
    std::vector<TextRun> out;
    TextRun base{std::string(), color, fontSize, bold, false};
    // With rich text off there is one run even for an empty string; with it on, an empty string
    // yields none.
    if (!richText) {
        base.text = text;
        out.push_back(base);
        return out;
    }
    // The bottom entries are the label's own colour and size. The closing tags below pop only
    // above them, so back() is valid throughout.
    std::vector<Color> colors{color};
    std::vector<int> sizes{fontSize};
    int boldDepth = bold ? 1 : 0, italicDepth = 0;
    TextRun current = base;
    // Emits the text gathered under the old style, then loads the new one from the stacks and
    // counters. Empty text emits nothing, so adjacent tags leave no empty runs.
    auto flush = [&] {
        if (!current.text.empty()) out.push_back(current);
        current.text.clear();
        current.color = colors.back();
        current.size = sizes.back();
        current.bold = boldDepth > 0;
        current.italic = italicDepth > 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") { flush(); ++boldDepth; }
                else if (tag == "/b") { flush(); boldDepth = std::max(0, boldDepth - 1); }
                else if (tag == "i") { flush(); ++italicDepth; }
                else if (tag == "/i") { flush(); italicDepth = std::max(0, italicDepth - 1); }
                else if (tag.starts_with("color=")) {
                    Color c;
                    std::string_view v = tag.substr(6);
                    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
                    known = hexColor(v, c) || namedColor(v, c);
                    if (known) { flush(); colors.push_back(c); }
                } else if (tag == "/color" && colors.size() > 1) { flush(); colors.pop_back(); }
                else if (tag.starts_with("size=")) {
                    // atoi gives 0 for text that is not a number, so such a tag is treated as
                    // unknown.
                    const int s = std::atoi(std::string(tag.substr(5)).c_str());
                    known = s > 0;
                    if (known) { flush(); sizes.push_back(s); }
                } else if (tag == "/size" && sizes.size() > 1) { flush(); sizes.pop_back(); }
                else known = false;
                if (known) {
                    // The branches flushed before changing the style; this second flush has no
                    // text to emit and just makes the changed style current.
                    flush();
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown or unclosed tag only the < is copied and the scan goes on at the next
        // character, so in "<<b>x" the first < is shown and <b> still applies.
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
    return out;
}

std::string Text::plainText() const {
    std::string s;
    for (const auto& r : runs()) s += r.text;
    return s;
}

}  // namespace eng
