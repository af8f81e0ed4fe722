/*
 * Reads and writes the player's language under one preferences key and passes it to the current
 * localization. Apply hands over whatever is stored, Set changes both places, and Current asks the
 * localization itself, not the store, answering English while none exists.
 */
#include "game/presentation/LanguageSetting.h"

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/store/Prefs.h"
#include "game/flow/StoreKeys.h"

namespace game {

void LanguageSetting::Apply() {
    engine::Localization* localization = engine::Localization::Current();
    if (!localization) return;
    localization->SelectLanguage(engine::Prefs::GetString(StoreKeys::Language));
}

void LanguageSetting::Set(const std::string& language) {
    engine::Localization* localization = engine::Localization::Current();
    // Normalised once, so that the live language and the stored one are the same string.
    const std::string normal = engine::Localization::NormalizeLanguage(language);
    if (localization) localization->SetLanguage(normal);
    if (!engine::Prefs::SetString(StoreKeys::Language, normal))
        engine::Log::Warning("LanguageSetting: the language choice '{}' could not be stored", normal);
}

std::string LanguageSetting::Current() {
    const engine::Localization* localization = engine::Localization::Current();
    return localization ? localization->Language() : std::string(engine::Localization::kEnglish);
}

}  // namespace game
