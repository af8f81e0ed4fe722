// BotVoyage: the bot's way from a finished island to the next one (with --bot). Once the island's
// level-complete prompt is up it brings the miner up from the mine, walks him onto the dock and
// presses the dock panel's button, then waits out the voyage. It notes each finished island for
// the run's report and, with --until-island N, ends the run once island N is finished.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/BotLedger.h"
#include "engine/core/Runtime.h"

namespace deepisle {

class BotVoyage : public engine::RuntimeModule {
public:
    // One finished island, as the report gives it.
    struct Island {
        int island = 0;         // 1-based
        double gameTime = 0.0;  // seconds on this island, from its first frame to the passage
        double endTime = 0.0;   // seconds since the run started
        double money = 0.0;     // left unspent at the passage
        double earned = 0.0;    // paid to the player on this island
        double spent = 0.0;     // spent on this island (pumps, floors, tools, the idle station, fares)
        int pumps = 0;
        int floors = 0;
        int pickLevel = 0;
        int balloonLevel = 0;
        // What the island gave the player, counted from his arrival to the passage.
        int64_t secretFloorsVisited = 0;
        int64_t shaftRides = 0;
        int64_t chestsOpened = 0;
        int64_t mineLiftRides = 0;
        int64_t passageUses = 0;
        double gemsDug = 0.0;
        std::vector<std::pair<double, double>> money10s;  // (seconds since the run started, money) every 10 s
    };

    // After the bot (which plays the island) so that its stick wins while it steers.
    int Order() const override { return -890; }
    void BeginFrame() override;

    void SetUntilIsland(int n) { untilIsland_ = n; }
    const std::vector<Island>& Islands() const { return islands_; }
    nlohmann::ordered_json Report() const;
    bool Steering() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, ToLift, Riding, ToStairs, Climbing, ToDock, Sailing };
    void Push(float horizontal, float vertical);
    // A new scene is active: the island (or the loader) is started over, and the run ends once
    // the last island asked for is finished.
    void ArriveIn(engine::Runtime& runtime, const std::string& scene, double now);
    // The ledger and the money samples of the island's record (not while sailing).
    void WatchMoney(double now);
    // On the way to the dock, a miner stuck against a stand or a shop steps aside for a moment.
    void SidestepWhenStuck(const glm::vec3& p, double now);
    // Off the mine plane, over to the dock and through its panel's button onto the boat.
    void WalkOntoTheDock(const glm::vec3& p, double now, bool inMine);
    void Note(double now);
    void Begin(double now);
    bool WalkTo(const glm::vec3& p, const glm::vec2& target, double now);

    Phase phase_ = Phase::Idle;
    std::string scene_;
    double islandStart_ = 0.0;
    double phaseSince_ = 0.0;
    double stuckSince_ = -1.0;
    glm::vec3 lastPosition_{0.0f};
    double sidestepUntil_ = -1.0;
    int untilIsland_ = 0;
    int island_ = 0;
    double nextSample_ = 0.0;
    std::vector<std::pair<double, double>> samples_;
    // The run's tallies when the island began (the report's per-island counts are differences).
    struct Tallies {
        int64_t secretFloors = 0, shaftRides = 0, chests = 0, mineLiftRides = 0, passageUses = 0;
        double gemsDug = 0.0;
    };
    static Tallies Now();
    Tallies atStart_;
    std::vector<Island> islands_;
    BotLedger ledger_;
};

}  // namespace deepisle
