// BoosterSettings: the authored record of each booster (time of one use, factor), read from
// content/settings/boosters.json. Scene singleton; its records double as the running boosters.
#pragma once

#include "engine/json/Json.h"
#include "game/economy/PowerBonus.h"
#include "game/economy/SpeedBonus.h"
#include "game/flow/Singleton.h"

#include <string>
#include <vector>

namespace game {

class BoosterSettings : public Singleton<BoosterSettings> {
public:
    SpeedBonus speed;
    PowerBonus power;

    // The record of that kind; the power record for a booster without a type.
    Booster& GetBooster(BoosterType type);

    // Reads the booster settings; fields missing or refused keep their defaults (logged).
    void Load(const engine::json::Json& settings);
    void LoadFromContent();
    // Every problem of the booster settings; empty when they are fine. A factor of 0 or less would
    // freeze the miner or his pick, a time of 0 or less would end a booster before it shows.
    static std::vector<std::string> Check(const engine::json::Json& settings);

    void Awake() override { LoadFromContent(); }
};

}  // namespace game
