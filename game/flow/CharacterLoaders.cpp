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
void FitToTable(std::vector<T>& values, size_t length, const char* what) {
    if (values.size() > length) {
        const std::vector<T> extra(values.begin() + static_cast<std::ptrdiff_t>(length), values.end());
        engine::Log::Warning("Saved {} has {} entries for a table of {}; extra entries set aside: {}", what,
                             values.size(), length, fmt::join(extra, ", "));
        values.resize(length);
    } else if (values.size() < length) {
        values.resize(length, T{});
    }
}
template void FitToTable<double>(std::vector<double>&, size_t, const char*);
template void FitToTable<int32_t>(std::vector<int32_t>&, size_t, const char*);

void CharacterCurrencyLoader::LoadDataCharacter(CharacterCurrency data) {
    const GameSettingsData& settings = GameSettings::Data();
    FitToTable(data.Oil, settings.StartOil().size(), "Oil");
    FitToTable(data.GemsIndex, settings.GemsUtil().size(), "GemsIndex");
    InventoryController::Money.Value(data.Money);
    InventoryController::Oil.Value(data.Oil);
    InventoryController::Gems.Value(data.GemsIndex);
    InventoryController::TeleportStone.Value(data.Teleport);
    InventoryController::PowerBonus.Value(data.BoosterPower);
    InventoryController::SpeedBonus.Value(data.BoosterSpeed);
    PickVisualController::SetActiveNewPick(data.IndexPickOpen);
    GameController::CountFloor = data.countFloors;
    Vibration::Enable = data.vibrationEnable;
    InventoryController::OpenPower.Value(data.OpenPower);
    InventoryController::OpenSpeed.Value(data.OpenSpeed);
}

CharacterCurrency CharacterCurrencyLoader::GetDataCharacter() {
    CharacterCurrency c;
    c.Money = InventoryController::Money.Value();
    c.Oil = InventoryController::Oil.Value();
    c.GemsIndex = InventoryController::Gems.Value();
    c.Teleport = InventoryController::TeleportStone.Value();
    c.BoosterPower = InventoryController::PowerBonus.Value();
    c.BoosterSpeed = InventoryController::SpeedBonus.Value();
    c.IndexPickOpen = PickVisualController::CurrentIndex();
    c.countFloors = GameController::CountFloor;
    c.vibrationEnable = Vibration::Enable;
    c.OpenPower = InventoryController::OpenPower.Value();
    c.OpenSpeed = InventoryController::OpenSpeed.Value();
    c.FixIdleIncome = 0;
    return c;
}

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
