// Every text the player can read, in both languages, has its glyphs in the game's font stack: each
// locale string and each message written in code is broken into the characters the screen would
// draw, and a character the atlas lacks fails the test (a booster once read "? Power" for a missing
// play mark).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/locale/Localization.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"
#include "game/net/ComplianceScreen.h"
#include "game/presentation/GameFonts.h"

namespace {

bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == 0x3000; }

TEST(FontGlyphTest, EveryLocaleStringAndCodeMessageHasAllItsGlyphs) {
    engine::Localization localization;
    ASSERT_TRUE(localization.LoadDirectory(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "locale"));
    engine::UiFonts fonts(game::GameFonts::Settings(DEEPISLE_CONTENT_DIR));
    ASSERT_FALSE(fonts.usingFallbackFont()) << "the game's font is not installed";

    std::vector<std::pair<std::string, std::string>> texts;  // where, what
    for (std::string_view language : {engine::Localization::kEnglish, engine::Localization::kChinese}) {
        localization.SetLanguage(language);
        for (const std::string& term : localization.Terms(language))
            texts.emplace_back(std::string(language) + ":" + term, localization.Get(term));
    }
    for (const std::string& message : game::ComplianceScreen::Texts()) texts.emplace_back("code", message);
    ASSERT_GT(texts.size(), 100u);

    for (const auto& [where, text] : texts)
        for (const engine::TextGlyph& g : engine::TextLayout::Parse(text, true, engine::Color::White(), 40)) {
            if (g.sprite >= 0 || Blank(g.codepoint)) continue;
            EXPECT_TRUE(fonts.HasGlyph(g.codepoint))
                << where << " \"" << text << "\" lacks U+" << std::hex << static_cast<uint32_t>(g.codepoint);
        }
}

}  // namespace
