#include "game/flow/InventoryController.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace game {

void InventoryController::ResetHolders() {
    Money = ValueDTO<double>(0.0);
    Oil = ValueDTO<std::vector<double>>();
    Gems = ValueDTO<std::vector<int32_t>>();
    TeleportStone = ValueDTO<bool>(false);
    OpenSpeed = ValueDTO<bool>(false);
    OpenPower = ValueDTO<bool>(false);
    PowerBonus = ValueDTO<int32_t>(0);
    SpeedBonus = ValueDTO<int32_t>(0);
}

void InventoryController::SetStartValues(const GameSettingsData& settings) {
    Money.Value(static_cast<double>(settings.StartMoney()));
    Oil.Value(settings.StartOil());
    // One zero per gem kind: the vector's length must match the gem table, because its index is
    // the gem kind.
    Gems.Value(std::vector<int32_t>(settings.GemsUtil().size(), 0));
}

double InventoryController::GetOilValue() {
    double sum = 0.0;
    for (const double amount : Oil.Value()) {
        // Remainders below one unit are left out, matching GetIndexOil, which will not sell them.
        if (amount >= 1.0) sum += amount;
    }
    return sum;
}

float InventoryController::OilValueFullness() {
    // Written as a negation so that a NaN capacity also yields 0, as does a capacity of zero.
    if (!(MaxOilVolume() > 0.0)) return 0.0f;
    return static_cast<float>(GetOilValue() / MaxOilVolume());
}

double InventoryController::CountGems() {
    double sum = 0.0;
    for (const int32_t count : Gems.Value()) sum += count;
    return sum;
}

double InventoryController::GetCostInInventory(const GameSettingsData& settings) {
    double total = 0.0;
    const auto& unitPrices = settings.OilShop().CostOneUnit.OilPumpCosts;
    const auto& oil = Oil.Value();
    for (size_t k = 0; k < oil.size(); ++k) {
        if (k >= unitPrices.size()) {
            engine::Log::Error("InventoryController: oil kind {} has no unit price; counted as 0", k);
            continue;
        }
        // Unlike GetOilValue, this also counts fractions below one unit.
        total += oil[k] * unitPrices[k];
    }
    const auto& gemTable = settings.GemsUtil();
    const auto& gems = Gems.Value();
    for (size_t g = 0; g < gems.size(); ++g) {
        if (g >= gemTable.size()) {
            engine::Log::Error("InventoryController: gem kind {} is not in the gem table; counted as 0", g);
            continue;
        }
        total += static_cast<double>(gems[g]) * gemTable[g].Cost;
    }
    return total;
}

int32_t InventoryController::GetIndexGem(int32_t& value, const GameSettingsData& settings) {
    // The batch is a share of all gems, not of one kind: 40 gems at a ShopCost of 0.25 give 10. A
    // kind holding only 3 is then sold out, and the rest waits for the next call.
    const float batch = static_cast<float>(CountGems() * std::clamp(settings.ShopCost(), 0.0f, 1.0f));
    auto& gems = Gems.Edit();
    for (size_t g = 0; g < gems.size(); ++g) {
        int32_t& count = gems[g];
        if (count < 1) continue;
        if (batch < static_cast<float>(count)) {
            // Taking at least one gem keeps small stocks from stalling the sale.
            value = batch < 1.0f ? 1 : static_cast<int32_t>(batch);
            count -= value;
        } else {
            value = count;
            count = 0;
        }
        Gems.InvokeUpdate();
        return static_cast<int32_t>(g);
    }
    value = 0;
    return -1;
}

int32_t InventoryController::GetIndexOil(double& value, double maxTime, const GameSettingsData& settings) {
    // This equals capacity * ShopCost / maxTime: 1000 at 0.25 over a maxTime of 5 gives 50. It
    // depends on capacity, not on the oil held, so the batch does not shrink as the stock runs
    // down.
    const double batch = MaxOilVolume() / ((1.0 / static_cast<double>(settings.ShopCost())) * maxTime);
    auto& oil = Oil.Edit();
    for (size_t k = 0; k < oil.size(); ++k) {
        double& amount = oil[k];
        if (!(amount >= 1.0)) continue;
        if (amount > batch) {
            // The minimum of 1 cannot make the amount negative, since kinds below 1 were skipped
            // above.
            value = batch < 1.0 ? 1.0 : batch;
            amount -= value;
        } else {
            value = amount;
            amount = 0.0;
        }
        Oil.InvokeUpdate();
        return static_cast<int32_t>(k);
    }
    // The empty result differs from GetIndexGem, which sets value to 0.
    value = -1.0;
    return -1;
}

}  // namespace game

#include "game/flow/CharacterLoaders.h"
#include "game/flow/GameSettings.h"
#include "game/flow/SaveDataManager.h"

namespace game {

void InventoryController::Awake() {
    ResetHolders();
    if (SaveDataManager::IsFirstGameStarted())
        CharacterCurrencyLoader::LoadDataCharacter(SaveDataManager::GetSaveGameData().Currency());
    else SetStartValues(GameSettings::Data());
}

}  // namespace game
