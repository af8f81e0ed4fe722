// TextLayout: the font-independent half of text drawing: UTF-8 decoding, the simple rich-text tags and
// line breaking (at spaces, and between CJK characters). Pure functions used by Text and its tests.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

struct TextGlyph {
    char32_t codepoint = 0;
    Color color;
    float size = 0.0f;  // reference pixels
    int sprite = -1;    // index into the text's sprites for an inline sprite, else -1
};

struct TextLine {
    size_t begin = 0;  // glyph range [begin, end)
    size_t end = 0;
    float width = 0.0f;   // without trailing spaces
    float height = 0.0f;  // tallest glyph times the line spacing
};

class TextLayout {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static constexpr char32_t kSpriteCodepoint = 0xFFFC;

    // Malformed bytes become U+FFFD; returns false when any were found.
    static bool DecodeUtf8(std::string_view text, std::u32string& out);
    static void AppendUtf8(std::string& out, char32_t codepoint);
    static size_t CodepointCount(std::string_view text);

    // Rich tags: <color=#RRGGBB[AA]> or a colour name ... </color>, <size=N> or <size=N%> ... </size>,
    // <sprite index=N> (or <sprite=N>), <br>; <b>, <i>, <u> and their ends are accepted and ignored.
    // Anything else that looks like a tag stays literal text.
    static std::vector<TextGlyph> Parse(std::string_view text, bool richText, const Color& baseColor, float baseSize);

    // `advance` gives a glyph's width in the unit of maxWidth (<= 0: never wrap, only at newlines);
    // `sizeScale` turns a glyph's size into that unit too, so line heights match the widths. A line
    // with Chinese in it is spaced at least kCjkLineSpacing, as a typesetter sets Chinese.
    static constexpr float kCjkLineSpacing = 1.3f;
    static std::vector<TextLine> BreakLines(const std::vector<TextGlyph>& glyphs,
                                            const std::function<float(const TextGlyph&)>& advance, float maxWidth,
                                            float lineSpacing, float emptyLineSize, float sizeScale = 1.0f);
};

}  // namespace engine
