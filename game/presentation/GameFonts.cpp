#include "game/presentation/GameFonts.h"

#include "game/net/ComplianceScreen.h"

namespace game {

engine::UiFontSettings GameFonts::Settings(const std::filesystem::path& contentDir) {
    engine::UiFontSettings fonts;
    fonts.glyphSources = {(contentDir / "locale").string()};
    // The compliance form's messages are written in code.
    fonts.glyphTexts = ComplianceScreen::Texts();
    return fonts;
}

}  // namespace game
