// Bot: plays the island through the joystick and the panels' buttons alone (--bot), as a player
// would: digs out the open floors, buys and drains their pumps, carries the oil and gems up to the
// shops, buys the balloon, the pick and the next floors, until every pump is dry. It reads the
// game's state to decide, but acts only by moving the stick and pressing buttons on the screen.
#pragma once

#include "app/BotFinds.h"
#include "app/BotPassage.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {
class Button;
}

namespace game {
class GroundCluster;
class LevelController;
class OilPumpTrigger;
class RandomizeGemsSpawn;
}  // namespace game

namespace deepisle {

class Bot : public engine::RuntimeModule {
public:
    int Order() const override { return -900; }  // after the input driver, before the game reads the stick
    void BeginFrame() override;

private:
    enum class Phase {
        ToMinePlane,
        ToShaft,
        Digging,
        Pumping,
        ToLift,
        Riding,
        ToStairs,
        Climbing,
        ToWayHome,
        Surface,
        Done
    };
    enum class Errand { SellOil, SellGems, Tools, Floor, None };

    void PlayNewIsland();
    // What the run has to show for itself: money, oil, gems, ground left, floors and tools.
    struct Headway {
        double money = 0.0, oil = 0.0;
        int64_t gems = 0;
        size_t ground = 0;
        int floors = 0, pick = 0, balloon = 0;
        bool operator==(const Headway&) const = default;
    };
    Headway Measure();
    // A run that shows nothing new for kNoHeadwaySeconds gives up what it is at and heads up.
    void WatchHeadway(const glm::vec3& p, double now, bool inMine);
    // Whether standing ground of the floor lies between two points of it, in x.
    bool GroundBetween(int floor, float a, float b);
    bool OutOfReach(const game::OilPumpTrigger& pump) const;
    // Whether the miner has stood still (and not dug) for too long.
    bool Stuck(const glm::vec3& p, double now);
    // One frame of the phase the bot is in.
    void Steer(const glm::vec3& p, double now, bool stuck, bool inMine);
    // To the lift or cage that goes on towards the target floor and onto it, or on from here when
    // already there.
    void CallTheLift(const glm::vec3& p, double now);
    // Where the floor's ground begins and ends, in x.
    std::pair<float, float> GroundSpan(int floor) const;
    void Push(float horizontal, float vertical);
    int FloorOf(float y) const;
    bool FloorHasGround(int floor);
    std::vector<game::OilPumpTrigger*> PumpsOn(int floor);
    // The pump of this floor the bot should go to next, or null when the floor's oil work is done.
    game::OilPumpTrigger* NextPump(int floor);
    // The shallowest open floor with ground to dig or a pump to buy or drain; -1 when none.
    int FloorWithWork();
    bool BalloonFull() const;
    int UnboughtPumpsOnOpenFloors();
    void Press(engine::Button* button);
    void Mine(const glm::vec3& p, bool stuck);
    void OnSurface(const glm::vec3& p, double now);
    bool WalkTo(const glm::vec3& p, const glm::vec2& target, float within = 0.4f);
    void FindPlaces();
    // The ladder shaft's mouth and foot, on islands that have one (else the stairs serve).
    bool HasLadder() const { return ladder_; }
    // A way home on this floor, or null.
    engine::GameObject* WayHomeOn(int floor) const;

    Phase phase_ = Phase::ToMinePlane;
    Errand errand_ = Errand::None;
    BotFinds finds_;      // chests, boosters, the teleport and secret floors
    BotPassage passage_;  // the side passage
    bool ridingCage_ = false;
    int rideFrom_ = 0;
    int cageMisses_ = 0;
    std::map<int, std::pair<float, float>> spans_;
    float direction_ = 1.0f;
    glm::vec3 lastPosition_{0.0f};
    double stuckSince_ = -1.0;
    double ridingSince_ = 0.0;
    double errandSince_ = 0.0;
    double lastPress_ = -1.0;
    int targetFloor_ = 0;
    bool headingUp_ = false;
    bool leftShaft_ = false;
    bool started_ = false;
    engine::Ref<game::LevelController> island_;  // the island being played
    double lastDig_ = 0.0;
    int digFloor_ = -1;      // the floor the reach clock is running for; -1 once the bot stops digging
    size_t shardsLeft_ = 0;  // on digFloor_ when the pick last broke something there
    double lastHeadway_ = 0.0;
    size_t ShardsLeft(int floor);
    std::vector<int> exhausted_;          // floors whose last ground the pick cannot reach
    std::set<uint64_t> pumpsOutOfReach_;  // behind ground of such a floor, or given up on
    uint64_t pumpHeadedFor_ = 0;
    Headway headway_;
    double headwaySince_ = -1.0;
    // A floor's block of ground and the cluster beside it on its object, found once, not every frame.
    struct Block {
        engine::Ref<game::RandomizeGemsSpawn> spawn;
        engine::Ref<game::GroundCluster> cluster;
    };
    std::vector<Block> blocks_;
    std::vector<engine::Ref<game::OilPumpTrigger>> pumps_;
    bool ladder_ = false;
    glm::vec3 ladderMouth_{0.0f};  // the well's object stands at its foot, under the mouth
    float ladderFootX_ = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> waysHome_;
    glm::vec2 oilShop_{-9.0f, 8.0f}, gemShop_{-4.0f, 8.5f}, toolShop_{6.0f, 8.5f}, mineStand_{11.0f, 8.5f};
};

}  // namespace deepisle
