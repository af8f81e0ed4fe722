#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

bool IsCjk(char32_t c) {
    // The sprite codepoint counts as CJK, so a line may break on either side of an inline picture.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c == TextLayout::kSpriteCodepoint;
}

// Characters a line must not start with (closing punctuation stays with the text before it).
bool NoBreakBefore(char32_t c) {
    static constexpr char32_t kClosing[] = {U'，', U'。', U'！', U'？', U'：', U'；', U'、', U'）', U'」', U'』', U'》',
                                            U'】', U'”',  U'’',  U',',  U'.',  U'!',  U'?',  U':',  U';',  U')',  U'%'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Exact match against lower-case names, so the caller lowers the text first.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", Color::White()},   {"black", Color::Black()},       {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must carry the same quote mark, and the size check stops a lone quote from
    // matching itself.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseFloat(std::string_view v, float& out) {
    // strtof needs a terminated string, which a view into a longer one does not give.
    const std::string s(v);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole text must be used up, so "12px" is refused.
    return !s.empty() && end == s.c_str() + s.size();
}

bool ParseInt(std::string_view v, int& out) {
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // Overflow sets an error code, and leftover characters such as in "3x" fail the pointer check.
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

}  // namespace

bool TextLayout::DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    bool ok = true;
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out.push_back(kReplacement);
            ok = false;
            ++i;
            continue;
        }
        bool good = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (good && (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
        if (!good) {
            out.push_back(kReplacement);
            ok = false;
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return ok;
}

// The codepoint is not validated, so the caller must pass a valid one. U+20AC takes the three-byte
// branch and gives E2 82 AC.
void TextLayout::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Each malformed byte counts as one, just as it decodes to one replacement character.
size_t TextLayout::CodepointCount(std::string_view text) {
    std::u32string decoded;
    DecodeUtf8(text, decoded);
    return decoded.size();
}

std::vector<TextGlyph> TextLayout::Parse(std::string_view text, bool richText, const Color& baseColor, float baseSize) {
    std::u32string cps;
    DecodeUtf8(text, cps);
    std::vector<TextGlyph> out;
    out.reserve(cps.size());
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    size_t i = 0;
    while (i < cps.size()) {
        const char32_t c = cps[i];
        if (richText && c == U'<') {
            const size_t close = cps.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                // Tags are ASCII; a non-ASCII character inside means it is not a tag.
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (cps[k] >= 0x80) ascii = false;
                    tag.push_back(static_cast<char>(cps[k] & 0x7F));
                }
                bool handled = false;
                if (ascii) {
                    std::string lower = tag;
                    std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) {
                        return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
                    });
                    const std::string_view t(lower);
                    const std::string_view original(tag);
                    if (t == "b" || t == "/b" || t == "i" || t == "/i" || t == "u" || t == "/u") {
                        handled = true;
                    } else if (t == "br") {
                        out.push_back({U'\n', colors.back(), sizes.back(), -1});
                        handled = true;
                    } else if (t == "/color") {
                        if (colors.size() > 1) colors.pop_back();
                        handled = true;
                    } else if (t == "/size") {
                        if (sizes.size() > 1) sizes.pop_back();
                        handled = true;
                    } else if (t.starts_with("color=")) {
                        const std::string_view value = Unquote(original.substr(6));
                        std::string lowerValue = lower.substr(6);
                        auto parsed = Color::FromHex(value);
                        if (!parsed) parsed = NamedColor(Unquote(lowerValue));
                        if (parsed) {
                            colors.push_back(*parsed);
                            handled = true;
                        }
                    } else if (t.starts_with("size=")) {
                        std::string_view value = Unquote(t.substr(5));
                        bool percent = false;
                        if (!value.empty() && value.back() == '%') {
                            percent = true;
                            value.remove_suffix(1);
                        }
                        float v = 0;
                        if (ParseFloat(value, v) && v > 0) {
                            sizes.push_back(percent ? sizes.back() * v / 100.0f : v);
                            handled = true;
                        }
                    } else if (t.starts_with("sprite")) {
                        std::string_view rest = t.substr(6);
                        if (rest.starts_with("=")) rest.remove_prefix(1);
                        else if (rest.starts_with(" index=")) rest.remove_prefix(7);
                        else rest = {};
                        int index = -1;
                        if (ParseInt(Unquote(rest), index) && index >= 0) {
                            out.push_back({kSpriteCodepoint, colors.back(), sizes.back(), index});
                            handled = true;
                        }
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back({c, colors.back(), sizes.back(), -1});
        ++i;
    }
    return out;
}

std::vector<TextLine> TextLayout::BreakLines(const std::vector<TextGlyph>& glyphs,
                                             const std::function<float(const TextGlyph&)>& advance, float maxWidth,
                                             float lineSpacing, float emptyLineSize, float sizeScale) {
    std::vector<TextLine> lines;
    const size_t n = glyphs.size();
    std::vector<float> adv(n, 0.0f);
    for (size_t i = 0; i < n; ++i)
        if (glyphs[i].codepoint != U'\n') adv[i] = advance(glyphs[i]);

    auto finish = [&](size_t begin, size_t end) {
        TextLine line{begin, end, 0.0f, 0.0f};
        size_t last = end;
        while (last > begin && IsSpace(glyphs[last - 1].codepoint)) --last;
        float tallest = 0.0f;
        bool chinese = false;
        for (size_t k = begin; k < end; ++k) {
            tallest = std::max(tallest, glyphs[k].size * sizeScale);
            chinese = chinese || IsCjk(glyphs[k].codepoint);
        }
        for (size_t k = begin; k < last; ++k) line.width += adv[k];
        const float spacing = chinese ? std::max(lineSpacing, kCjkLineSpacing) : lineSpacing;
        line.height = (tallest > 0.0f ? tallest : emptyLineSize) * spacing;
        lines.push_back(line);
    };

    size_t lineStart = 0;
    size_t lastBreak = 0;  // a position where a new line may begin (0: none yet in this line)
    float x = 0.0f;
    size_t i = 0;
    while (i < n) {
        const char32_t c = glyphs[i].codepoint;
        if (c == U'\n') {
            finish(lineStart, i);
            lineStart = i + 1;
            lastBreak = 0;
            x = 0.0f;
            ++i;
            continue;
        }
        if (i > lineStart) {
            const char32_t prev = glyphs[i - 1].codepoint;
            const bool breakable = !IsSpace(c) && (IsSpace(prev) || ((IsCjk(c) || IsCjk(prev)) && !NoBreakBefore(c)));
            if (breakable) lastBreak = i;
        }
        if (maxWidth > 0.0f && !IsSpace(c) && x + adv[i] > maxWidth && i > lineStart) {
            const size_t at = lastBreak > lineStart ? lastBreak : i;
            finish(lineStart, at);
            lineStart = at;
            lastBreak = 0;
            x = 0.0f;
            for (size_t k = lineStart; k < i; ++k) x += adv[k];
        }
        x += adv[i];
        ++i;
    }
    finish(lineStart, n);
    return lines;
}

}  // namespace engine
