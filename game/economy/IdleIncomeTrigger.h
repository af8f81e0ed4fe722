// IdleIncomeTrigger: the idle-income station's collection volume (the level's IdleIncomeBase). Once
// the station is bought its tank fills by the hour while the game runs and, at the next start, for
// the time the player was away; a miner standing in the volume moves the oil into his balloon.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
}

namespace game {

struct SaveData;
class IdleIncomeTankOil;

class IdleIncomeTrigger : public engine::Behaviour {
public:
    // Authored.
    std::vector<engine::Ref<engine::GameObject>> pumpPartAnimation;  // built up one after another
    engine::Ref<IdleIncomeTankOil> tank;
    float income = 0.0f;  // fractional income not yet in the tank
    int OilIndex = 0;
    bool isPlayer = false;

    static constexpr float kPartBuildSeconds = 0.3f;

    // Hours between `lastQuit` and `now`; never negative, so a clock set back gives nothing.
    static double HoursAway(const engine::DateTime& lastQuit, const engine::DateTime& now);
    // Whole units earned at `perHour` over `hours`, computed in double and capped at `room`.
    static double OfflineUnits(double perHour, double hours, double room);

    // The offline gain since the record's lastQuit, added at once (the offline message may show).
    void SetIncomeValue(const SaveData& data);
    void BuyIncome();
    engine::GameObject* StationRoot() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void BuildNextPart();
    void Collect();

    std::vector<engine::Ref<engine::GameObject>> building_;
    engine::Tween buildTween_;
};

}  // namespace game
