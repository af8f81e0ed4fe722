#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

std::u32string Codepoints(const std::vector<TextGlyph>& glyphs) {
    std::u32string out;
    for (const auto& g : glyphs) out.push_back(g.codepoint);
    return out;
}

// Every glyph 10 units wide, so widths are easy to reason about.
std::vector<std::u32string> Lines(const std::string& text, float width) {
    const auto glyphs = TextLayout::Parse(text, true, Color::White(), 10);
    const auto lines = TextLayout::BreakLines(
        glyphs, [](const TextGlyph&) { return 10.0f; }, width, 1.0f, 10);
    std::vector<std::u32string> out;
    for (const auto& l : lines) {
        // Line ranges are half-open indexes into glyphs. Spaces at both ends are trimmed, so the
        // cases do not depend on which line keeps the space at a break.
        std::u32string s;
        for (size_t i = l.begin; i < l.end; ++i) s.push_back(glyphs[i].codepoint);
        while (!s.empty() && s.back() == U' ') s.pop_back();
        while (!s.empty() && s.front() == U' ') s.erase(s.begin());
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    std::u32string out;
    EXPECT_TRUE(TextLayout::DecodeUtf8("a金币\xF0\x9F\x92\x8E", out));
    EXPECT_EQ(out, (std::u32string{U'a', U'金', U'币', 0x1F48E}));
    const char* bad[] = {"\xff", "\xe9\x87", "\xc0\xaf" /* overlong */, "\xed\xa0\x80" /* surrogate */};
    for (const char* b : bad) {
        // On the first pass out still holds the valid text from above, so a replacement character
        // at index 0 also shows that old content is dropped.
        EXPECT_FALSE(TextLayout::DecodeUtf8(b, out)) << b;
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0], TextLayout::kReplacement);
    }
    EXPECT_EQ(TextLayout::CodepointCount("ab金币"), 4u);
    std::string back;
    for (char32_t c : std::u32string{U'金', U'x', 0x1F48E}) TextLayout::AppendUtf8(back, c);
    EXPECT_EQ(back, "金x\xF0\x9F\x92\x8E");
}

TEST(TextLayout, RichTagsSetColourSizeAndSpritesAndUnknownTagsStayText) {
    const Color base = Color::White();
    // c inherits red from the enclosing tag and takes 50% of the base size 40, giving 20. The
    // sprite becomes one U+FFFC glyph, which puts d at index 4.
    const auto glyphs =
        TextLayout::Parse("a<color=#FF0000>b<size=50%>c</size></color><sprite index=2>d<x>", true, base, 40);
    EXPECT_EQ(Codepoints(glyphs), U"abc\uFFFCd<x>");
    EXPECT_EQ(glyphs[0].color, base);
    EXPECT_EQ(glyphs[1].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(glyphs[2].size, 20.0f);
    EXPECT_EQ(glyphs[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(glyphs[3].sprite, 2);
    EXPECT_FLOAT_EQ(glyphs[3].size, 40.0f);
    EXPECT_EQ(glyphs[4].color, base);

    EXPECT_EQ(Codepoints(TextLayout::Parse("<b>x</b><br><color=red>y</color>", true, base, 10)), U"x\ny");
    // A tag left open applies to the text after it.
    EXPECT_EQ(TextLayout::Parse("<color=red>y", true, base, 10)[0].color, Color(1, 0, 0, 1));
    // Plain text mode and a tag with Chinese inside keep every character.
    EXPECT_EQ(Codepoints(TextLayout::Parse("<b>x</b>", false, base, 10)), U"<b>x</b>");
    EXPECT_EQ(Codepoints(TextLayout::Parse("<金币>", true, base, 10)), U"<金币>");
    EXPECT_EQ(Codepoints(TextLayout::Parse("1 < 2 <color=nope>", true, base, 10)), U"1 < 2 <color=nope>");
}

// At 10 units a glyph, width 20 has room for 金币, but the comma may not start a line, so 币 moves
// down with it. A width of 0 turns wrapping off.
TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndNeverBeforeClosingPunctuation) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"hello world", 60, {U"hello", U"world"}},
        {"hello world", 0, {U"hello world"}},
        {"hi there you", 90, {U"hi there", U"you"}},
        {"abcdefgh", 30, {U"abc", U"def", U"gh"}},  // a word longer than the line is cut
        {"金币金币金", 20, {U"金币", U"金币", U"金"}},
        {"金币，好", 20, {U"金", U"币，", U"好"}},
        {"Level 3：金币", 80, {U"Level 3：", U"金币"}},
        {"a\n\nb", 100, {U"a", U"", U"b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

// Each glyph is as wide as its size. The two spaces before the newline are not counted, but the
// one between b and c is. Heights are the tallest size times 1.5: 30 gives 45.
TEST(TextLayout, LineWidthSkipsTrailingSpacesAndHeightFollowsTheTallestGlyph) {
    const auto glyphs = TextLayout::Parse("ab <size=30>c</size>  \nd", true, Color::White(), 10);
    const auto lines = TextLayout::BreakLines(
        glyphs, [](const TextGlyph& g) { return g.size; }, 0, 1.5f, 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 10 + 10 + 10 + 30);
    EXPECT_FLOAT_EQ(lines[0].height, 45.0f);
    EXPECT_FLOAT_EQ(lines[1].height, 15.0f);
}

// On a screen at half the reference size a line is as tall as its glyphs are drawn there, not as
// their reference size (that made every wrapped label's gaps wide); Chinese lines are set more open.
TEST(TextLayout, LineHeightsFollowTheDrawnSizeAndChineseLinesAreSetOpen) {
    const auto glyphs = TextLayout::Parse("金币\nab", true, Color::White(), 40);
    const auto lines = TextLayout::BreakLines(
        glyphs, [](const TextGlyph& g) { return g.size * 0.5f; }, 0, 1.1f, 20, 0.5f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].height, 20.0f * TextLayout::kCjkLineSpacing);
    EXPECT_FLOAT_EQ(lines[1].height, 20.0f * 1.1f);
}
