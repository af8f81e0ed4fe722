// CharacterCurrencyLoader and CharacterUpgradeLoader: move the currency and upgrade records
// between the save and the live holders and counters.
#pragma once

#include "game/flow/SaveRecords.h"

namespace game {

class CharacterCurrencyLoader {
public:
    // Pushes a stored currency record into the live state (each holder notifies as it is set).
    // Oil and gem arrays are first brought to the lengths of the oil and gem tables.
    static void LoadDataCharacter(CharacterCurrency data);
    // A record of the live state; Oil and GemsIndex are the live arrays as they are now.
    static CharacterCurrency GetDataCharacter();
};

class CharacterUpgradeLoader {
public:
    static void LoadDataCharacter(const CharacterUpgrade& data);
    static CharacterUpgrade GetDataCharacter();
};

// Pads with zeros or cuts to the table length; what is cut is logged so nothing vanishes unseen.
template <class T>
void FitToTable(std::vector<T>& values, size_t length, const char* what);

}  // namespace game
