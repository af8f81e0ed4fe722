// CharacterCurrencyLoader and CharacterUpgradeLoader: move the currency and upgrade records
// between the save and the live holders and counters.
#pragma once

#include "game/flow/SaveRecords.h"

namespace game {

class CharacterCurrencyLoader {
public:
    // Pushes a stored currency record into the live state (each holder notifies as it is set).
    // The live oil and gem arrays take the lengths of the oil and gem tables; stored entries past
    // them are kept here and written back unchanged.
    static void LoadDataCharacter(CharacterCurrency data);
    // A record of the live state: the live Oil and GemsIndex arrays (then the entries kept past the
    // tables), and the pick shown now.
    static CharacterCurrency GetDataCharacter();
    // A new game (debug clear, tests): nothing kept from an earlier record.
    static void Reset();

    static inline std::vector<double> oilBeyondTables;
    static inline std::vector<int32_t> gemsBeyondTables;

private:
    static inline int32_t loadedPick_ = 0;
};

class CharacterUpgradeLoader {
public:
    static void LoadDataCharacter(const CharacterUpgrade& data);
    static CharacterUpgrade GetDataCharacter();
};

// Pads with zeros to the table length; entries past it move to `beyond` (logged), never dropped.
template <class T>
void FitToTable(std::vector<T>& values, size_t length, std::vector<T>& beyond, const char* what);

}  // namespace game
