// LanguageSetting: the player's choice of language, kept under "language" in the preferences store.
// A stored choice wins over the system language; with none, Chinese on a Chinese system, English
// otherwise. Static; the app applies it at start, the settings panel changes it.
#pragma once

#include <string>

namespace game {

class LanguageSetting {
public:
    // Picks the language for the current localization: the stored choice, else the system's.
    static void Apply();
    // Switches at once (every LocalizedText follows) and remembers the choice.
    static void Set(const std::string& language);
    static std::string Current();
};

}  // namespace game
