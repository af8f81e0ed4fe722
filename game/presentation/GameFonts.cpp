#include "game/presentation/GameFonts.h"

#include <string>
#include <string_view>

#include "engine/locale/Localization.h"
#include "game/net/ComplianceScreen.h"

namespace game {

engine::UiFontSettings GameFonts::Settings(const std::filesystem::path& contentDir) {
    engine::UiFontSettings fonts;
    // The content's own fonts/ first: a phone's package carries them there; a desktop build falls back
    // to the copies it made of the system's fonts.
    fonts.fontDirs.insert(fonts.fontDirs.begin(), (contentDir / "fonts").string());
    // Named one by one: a phone's package cannot be listed.
    for (std::string_view language : {engine::Localization::kEnglish, engine::Localization::kChinese})
        fonts.glyphSources.push_back((contentDir / "locale" / (std::string(language) + ".json")).string());
    // The compliance form's messages are written in code.
    fonts.glyphTexts = ComplianceScreen::Texts();
    return fonts;
}

}  // namespace game
