#include "game/flow/CharacterLoaders.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/mining/PickVisualController.h"
#include "game/presentation/Vibration.h"

namespace game {

template <class T>
void FitToTable(std::vector<T>& values, size_t length, std::vector<T>& beyond, const char* what) {
    beyond.clear();
    if (values.size() > length) {
        // Entries past the table are no kind the game knows today (a shorter table, another build):
        // they are kept, untouched, and written back after the live ones at every save.
        beyond.assign(values.begin() + static_cast<std::ptrdiff_t>(length), values.end());
        engine::Log::Warning("Saved {} has {} entries for a table of {}; the {} beyond it are kept for later saves: {}",
                             what, values.size(), length, beyond.size(),
                             engine::Log::Cut(fmt::format("{}", fmt::join(beyond, ", "))));
        values.resize(length);
    } else if (values.size() < length) {
        values.resize(length, T{});
    }
}
template void FitToTable<double>(std::vector<double>&, size_t, std::vector<double>&, const char*);
template void FitToTable<int32_t>(std::vector<int32_t>&, size_t, std::vector<int32_t>&, const char*);

// The record is taken by value because FitToTable edits its arrays in place.
void CharacterCurrencyLoader::LoadDataCharacter(CharacterCurrency data) {
    const GameSettingsData& settings = GameSettings::Data();
    FitToTable(data.Oil, settings.StartOil().size(), oilBeyondTables, "Oil");
    FitToTable(data.GemsIndex, settings.GemsUtil().size(), gemsBeyondTables, "GemsIndex");
    InventoryController::Money.Value(data.Money);
    InventoryController::Oil.Value(data.Oil);
    InventoryController::Gems.Value(data.GemsIndex);
    InventoryController::TeleportStone.Value(data.Teleport);
    InventoryController::PowerBonus.Value(data.BoosterPower);
    InventoryController::SpeedBonus.Value(data.BoosterSpeed);
    // Remembered so that a save in a scene without pick models still writes this index instead of
    // 0.
    loadedPick_ = data.IndexPickOpen;
    PickVisualController::SetActiveNewPick(data.IndexPickOpen);
    GameController::CountFloor = data.countFloors;
    Vibration::Enable = data.vibrationEnable;
    InventoryController::OpenPower.Value(data.OpenPower);
    InventoryController::OpenSpeed.Value(data.OpenSpeed);
}

void CharacterCurrencyLoader::Reset() {
    oilBeyondTables.clear();
    gemsBeyondTables.clear();
    loadedPick_ = 0;
}

CharacterCurrency CharacterCurrencyLoader::GetDataCharacter() {
    CharacterCurrency c;
    c.Money = InventoryController::Money.Value();
    c.Oil = InventoryController::Oil.Value();
    // Live {3, 4} with 9 kept aside is saved as {3, 4, 9}. If the table has three entries at the
    // next load, 9 becomes a live value.
    c.Oil.insert(c.Oil.end(), oilBeyondTables.begin(), oilBeyondTables.end());
    c.GemsIndex = InventoryController::Gems.Value();
    c.GemsIndex.insert(c.GemsIndex.end(), gemsBeyondTables.begin(), gemsBeyondTables.end());
    c.Teleport = InventoryController::TeleportStone.Value();
    c.BoosterPower = InventoryController::PowerBonus.Value();
    c.BoosterSpeed = InventoryController::SpeedBonus.Value();
    // The pick shown in his hand; a scene without the pick models keeps the one loaded.
    c.IndexPickOpen = PickVisualController::HasInstance() ? PickVisualController::CurrentIndex() : loadedPick_;
    // A negative index is never written; it is saved as pick 0.
    if (c.IndexPickOpen < 0) c.IndexPickOpen = 0;
    c.countFloors = GameController::CountFloor;
    c.vibrationEnable = Vibration::Enable;
    c.OpenPower = InventoryController::OpenPower.Value();
    c.OpenSpeed = InventoryController::OpenSpeed.Value();
    c.FixIdleIncome = 0;
    return c;
}

// These are plain counters, so setting them changes nothing in the scene; StartUpLevel applies
// them afterwards.
void CharacterUpgradeLoader::LoadDataCharacter(const CharacterUpgrade& data) {
    GameController::GameFloorLevel = data.FloorLevel;
    GameController::GameBalonLevel = data.BalonLevel;
    GameController::GamePickLevel = data.PickLevel;
}

CharacterUpgrade CharacterUpgradeLoader::GetDataCharacter() {
    CharacterUpgrade u;
    u.FloorLevel = GameController::GameFloorLevel;
    u.BalonLevel = GameController::GameBalonLevel;
    u.PickLevel = GameController::GamePickLevel;
    return u;
}

}  // namespace game
