// BoosterController: runs the boosters the player starts (scene singleton on the level). Each
// frame it counts every running booster down and drops the ones that ended.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/Booster.h"
#include "game/flow/Singleton.h"

#include <vector>

namespace game {

class BoosterController : public Singleton<BoosterController> {
public:
    std::vector<engine::Ref<engine::GameObject>> speed;  // the speed effects on the miner
    std::vector<engine::Ref<engine::GameObject>> power;  // the power effects on the miner
    std::vector<Booster*> boosters;                      // running; the settings' records
    std::vector<Booster*> removeItems;                   // ended this frame

    // Starts a booster of that kind, or adds one use's time to the one already running.
    static void AddNewBooster(BoosterType booster);
    static bool IsRunning(BoosterType booster);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
