// UiFonts: the Dear ImGui font atlas every UI text draws from: a stack of fonts (the CJK font first,
// then fonts for the signs it lacks) baked at a few pixel sizes with only the glyphs the game's texts
// need; a character comes from the first font of the stack that has it. Shared by all UiSystems of a process with the
// same settings (built once, on the first draw); main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

struct UiFontSettings {
    // The fonts the build copies beside its content (a phone's package carries them in its assets).
    static std::vector<std::string> BuildFontDirs();

    // Folders a relative font path is looked up in, in order; the first that reads wins. Every file is
    // read through the installed FileReader, so a folder may be inside a phone's package.
    std::vector<std::string> fontDirs = BuildFontDirs();
    // Relative to one of `fontDirs`, or absolute (read as given).
    std::string fontPath = "wqy-microhei.ttc";
    int fontIndex = 0;  // face inside a .ttc collection
    // Fonts for the characters the first one lacks (arrows, shapes, symbols), in order; found like
    // `fontPath`; a missing file is skipped with a warning.
    std::vector<std::string> fallbackFontPaths{"DejaVuSans.ttf"};
    // Every character of these UTF-8 files (for example the locale tables) gets a glyph. A folder on
    // the file system means every .json file in it; a phone's package cannot be listed, so name files there.
    // ASCII, Latin-1 and CJK punctuation are always included.
    std::vector<std::string> glyphSources;
    // Extra strings written in code.
    std::vector<std::string> glyphTexts;
    // Also the ~2500 common simplified-Chinese characters (a bigger atlas, slower start).
    bool commonChinese = false;
    // Pixel sizes the font is rasterised at; a text uses the smallest one not below its size.
    std::vector<float> bakeSizes{24.0f, 48.0f};

    bool operator==(const UiFontSettings&) const = default;
};

class UiFonts {
public:
    explicit UiFonts(const UiFontSettings& settings);
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // The process-wide atlas for these settings, built if the cached one was made with others.
    static std::shared_ptr<UiFonts> Shared(const UiFontSettings& settings);

    ImFontAtlas* atlas() const { return atlas_.get(); }
    // The baked font to draw `pixelSize` text with, and the factor to scale its glyphs by.
    ImFont* Pick(float pixelSize, float& scale) const;
    bool HasGlyph(char32_t codepoint) const;
    // Logs one warning per character that a text asked for and the atlas lacks.
    void NoteMissing(char32_t codepoint);
    // The wanted font file was missing or unusable and ImGui's built-in Latin font stands in.
    bool usingFallbackFont() const { return fallback_; }
    size_t glyphCount() const { return glyphCount_; }
    const UiFontSettings& settings() const { return settings_; }

private:
    // Gives the atlas a border and its red channel the distance outside the glyphs, for outlined
    // text drawn in one pass.
    void BakeRims();

    UiFontSettings settings_;
    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<std::pair<float, ImFont*>> fonts_;  // ascending bake size
    // The atlas reads the font files' bytes in place (it does not own them): they live as long as it.
    std::string fontData_;
    std::vector<std::string> fallbackData_;
    std::vector<unsigned short> ranges_;
    std::set<char32_t> warned_;
    size_t glyphCount_ = 0;
    bool fallback_ = false;
};

}  // namespace engine
