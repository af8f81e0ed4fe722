// InventoryController: what the miner owns (money, oil per kind, gems per kind, teleport stone,
// boosters) as static observable holders, the balloon capacity and the shops' batch rules.
// Reset at every level start-up, before any other component of the scene starts.
#pragma once

#include "game/flow/GameSettingsData.h"
#include "game/flow/Singleton.h"
#include "game/flow/ValueDTO.h"

#include <cstdint>
#include <vector>

namespace game {

class InventoryController : public Singleton<InventoryController> {
public:
    // Starts before every other component of the level scene: fresh holders, then the save's
    // currencies (or the start values on a very first start).
    int ExecutionOrder() const override { return -100; }
    void Awake() override;

    static inline ValueDTO<double> Money{};
    static inline ValueDTO<std::vector<double>> Oil{};    // index = oil kind
    static inline ValueDTO<std::vector<int32_t>> Gems{};  // index = position in the gem table
    static inline ValueDTO<bool> TeleportStone{};
    static inline ValueDTO<int32_t> PowerBonus{};
    static inline ValueDTO<int32_t> SpeedBonus{};
    static inline ValueDTO<bool> OpenSpeed{};
    static inline ValueDTO<bool> OpenPower{};

    // Fresh holders with zero values, dropping every subscriber of the previous scene.
    static void ResetHolders();
    // Very first start: start money, start oil, and one zero count per gem kind.
    static void SetStartValues(const GameSettingsData& settings);

    // Balloon capacity: GetBalon(GameBalonLevel).ProductionUpgrade, set at start-up and per upgrade.
    static double MaxOilVolume() { return maxOilTankValue; }
    static void MaxOilVolume(double value) { maxOilTankValue = value; }

    // Sum of the oil amounts of at least 1; smaller remainders neither fill the balloon nor sell.
    static double GetOilValue();
    // At least one more unit fits.
    static bool OilTake() { return MaxOilVolume() - GetOilValue() >= 1.0; }
    static double GetUnusedOil() { return MaxOilVolume() - GetOilValue(); }
    // 0 for a balloon without capacity.
    static float OilValueFullness();
    static double CountGems();

    // Money value of everything carried (oil remainders included), at shop prices.
    static double GetCostInInventory(const GameSettingsData& settings);

    // One gem-shop step: takes from the first gem kind held, at most one kind per call, and
    // notifies Gems. Returns the kind, or -1 with value 0 when no gem is held.
    static int32_t GetIndexGem(int32_t& value, const GameSettingsData& settings);
    // One oil-shop step: takes MaxOilVolume / ((1 / ShopCost) * maxTime) (at least 1, at most the
    // amount) from the first kind holding at least 1, and notifies Oil. Returns the kind, or -1
    // with value -1 when nothing sellable is held.
    static int32_t GetIndexOil(double& value, double maxTime, const GameSettingsData& settings);

private:
    static inline double maxOilTankValue = 0.0;
};

}  // namespace game
