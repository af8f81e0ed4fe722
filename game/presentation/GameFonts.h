// GameFonts: the font stack the game's texts are drawn with: the CJK font, then the fonts for the
// signs it lacks, with a glyph for every character of the locale tables.
#pragma once

#include <filesystem>

#include "engine/ui/UiFonts.h"

namespace game {

class GameFonts {
public:
    static engine::UiFontSettings Settings(const std::filesystem::path& contentDir);
};

}  // namespace game
