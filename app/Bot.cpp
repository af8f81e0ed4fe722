#include "app/Bot.h"

#include "app/BotEconomy.h"
#include "app/BotMoves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/economy/MineUpgradePanel.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/ToolsPanel.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/LevelController.h"
#include "game/mining/MinerGround.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/ShardOfGround.h"
#include "game/mining/TriggerTeleported.h"
#include "game/movement/LiftController.h"
#include "game/movement/PassageParts.h"
#include "game/movement/PlayerController.h"

namespace deepisle {
namespace {

// Island 1's layout as the bot knows it: the mine plane, the shaft and the lift.
constexpr float kMinePlaneZ = 4.0f;
constexpr float kShaftX = BotMoves::kShaftX;
constexpr float kFloorSpacing = BotMoves::kFloorSpacing;
constexpr double kStuckSeconds = 1.5;
constexpr double kNoHeadwaySeconds = 120.0;

}  // namespace

void Bot::Push(float horizontal, float vertical) { BotMoves::Push(horizontal, vertical); }

int Bot::FloorOf(float y) const { return BotMoves::FloorOf(y); }

void Bot::FindPlaces() {
    if (!blocks_.empty() && blocks_.front().spawn) return;  // found for this island scene
    blocks_.clear();
    pumps_.clear();
    // The level's own floors: a secret floor's ground and pump are not part of them. Its cave lies
    // behind a floor's end wall, and a restored run finds it already built: a pump found there would
    // send the bot walking into that wall for ever.
    if (game::LevelController* level = game::LevelController::Instance())
        for (auto& part : level->PartOfFloor) {
            for (auto& block : part.Ground)
                blocks_.push_back({block, block ? block->gameObject().GetComponent<game::GroundCluster>() : nullptr});
            for (auto& pump : part.Pumps) pumps_.push_back(pump);
        }
    const auto place = [](const char* name, glm::vec2& at) {
        if (engine::GameObject* go = engine::GameObject::Find(name)) {
            const glm::vec3 p = go->transform().position();
            at = {p.x, p.z};
        }
    };
    // The mine's ladder shaft, where the island has one, is the way down and up; the stairs elsewhere.
    if (engine::GameObject* mouth = engine::GameObject::Find(game::PassageParts::kShaftMouth))
        if (engine::GameObject* foot = engine::GameObject::Find(game::PassageParts::kShaftFoot)) {
            ladder_ = true;
            ladderMouth_ = mouth->transform().position();
            ladderFootX_ = foot->transform().position().x;
        }
    // Where each floor's ground begins and ends: the digging walk turns there.
    spans_.clear();
    for (auto& b : blocks_)
        if (game::RandomizeGemsSpawn* block = b.spawn.Get())
            for (auto& shard : block->allShards)
                if (const game::ShardOfGround* piece = shard.Get()) {
                    const float x = piece->transform().position().x;
                    auto [it, fresh] = spans_.try_emplace(block->floorNumber, x, x);
                    it->second.first = std::min(it->second.first, x);
                    it->second.second = std::max(it->second.second, x);
                }
    waysHome_.clear();
    for (game::TriggerTeleported* home : engine::Runtime::FindAll<game::TriggerTeleported>())
        waysHome_.emplace_back(&home->gameObject());
    place("OilShop", oilShop_);
    place("GemShop", gemShop_);
    place("ToolShop", toolShop_);
    place("MineUpgradeStand", mineStand_);
}

std::pair<float, float> Bot::GroundSpan(int floor) const {
    // Never short of 16 either way: a little past the ground's end on a short floor.
    constexpr float kReach = 16.0f;
    auto it = spans_.find(floor);
    if (it == spans_.end()) return {-kReach, kReach};
    return {std::min(it->second.first, -kReach), std::max(it->second.second, kReach)};
}

engine::GameObject* Bot::WayHomeOn(int floor) const {
    for (const auto& home : waysHome_)
        if (engine::GameObject* go = home.Get(); go && FloorOf(go->transform().position().y) == floor) return go;
    return nullptr;
}

bool Bot::FloorHasGround(int floor) {
    if (std::find(exhausted_.begin(), exhausted_.end(), floor) != exhausted_.end()) return false;
    for (auto& b : blocks_)
        if (game::RandomizeGemsSpawn* block = b.spawn.Get(); block && block->floorNumber == floor)
            if (auto* cluster = b.cluster.Get(); cluster && !cluster->IsEnded()) return true;
    return false;
}

size_t Bot::ShardsLeft(int floor) {
    size_t left = 0;
    for (auto& b : blocks_)
        if (game::RandomizeGemsSpawn* block = b.spawn.Get(); block && block->floorNumber == floor)
            if (auto* cluster = b.cluster.Get()) left += cluster->shards.size();
    return left;
}

bool Bot::GroundBetween(int floor, float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (auto& b : blocks_)
        if (game::RandomizeGemsSpawn* block = b.spawn.Get(); block && block->floorNumber == floor)
            if (auto* cluster = b.cluster.Get(); cluster && !cluster->IsEnded() && !cluster->shards.empty()) {
                const game::ShardOfGround* first = cluster->shards.front().Get();
                const game::ShardOfGround* last = cluster->shards.back().Get();
                if (!first || !last) continue;
                if (first->transform().position().x < hi && last->transform().position().x > lo) return true;
            }
    return false;
}

bool Bot::OutOfReach(const game::OilPumpTrigger& pump) const { return pumpsOutOfReach_.count(pump.InstanceId()) > 0; }

Bot::Headway Bot::Measure() {
    Headway h;
    h.money = game::InventoryController::Money.Value();
    h.oil = game::InventoryController::GetOilValue();
    h.gems = game::InventoryController::CountGems();
    for (auto& b : blocks_)
        if (b.spawn)
            if (auto* cluster = b.cluster.Get()) h.ground += cluster->shards.size();
    h.floors = game::LiftController::CounterOpensFloor();
    h.pick = game::GameController::GamePickLevel;
    h.balloon = game::GameController::GameBalonLevel;
    return h;
}

void Bot::WatchHeadway(const glm::vec3& p, double now, bool inMine) {
    const Headway h = Measure();
    if (headwaySince_ < 0.0 || !(h == headway_)) {
        headway_ = h;
        headwaySince_ = now;
        return;
    }
    if (now - headwaySince_ < kNoHeadwaySeconds) return;
    headwaySince_ = now;
    const int floor = FloorOf(p.y);
    engine::Log::Warning("Bot: no headway for {:.0f} s ({} on floor {}); on to the next step", kNoHeadwaySeconds,
                         inMine ? "in the mine" : "on the surface", floor);
    if (!inMine) {
        errand_ = Errand::None;
        phase_ = Phase::Surface;
        return;
    }
    // Whatever held him here is left: the floor's ground, the pump he was walking to.
    if (FloorHasGround(floor)) exhausted_.push_back(floor);
    if (pumpHeadedFor_) pumpsOutOfReach_.insert(pumpHeadedFor_);
    pumpHeadedFor_ = 0;
    headingUp_ = true;
    phase_ = Phase::Digging;
}

std::vector<game::OilPumpTrigger*> Bot::PumpsOn(int floor) {
    std::vector<game::OilPumpTrigger*> out;
    // Pumps number their floors from 1 and the bot from 0, so the pumps of floor 0 carry a 1. The
    // ground blocks above are compared without this shift.
    for (auto& ref : pumps_)
        if (game::OilPumpTrigger* pump = ref.Get(); pump && pump->floorNumber == floor + 1) out.push_back(pump);
    return out;
}

bool Bot::BalloonFull() const { return !game::InventoryController::OilTake(); }

game::OilPumpTrigger* Bot::NextPump(int floor) {
    const glm::vec3 p = game::PlayerController::Position();
    game::OilPumpTrigger* best = nullptr;
    for (game::OilPumpTrigger* pump : PumpsOn(floor)) {
        if (OutOfReach(*pump)) continue;
        const bool drain = pump->IsBought() && pump->countOil > 0.0 && !BalloonFull();
        const bool buy = !pump->IsBought() && game::InventoryController::Money.Value() >= BotEconomy::PumpCost();
        if (!drain && !buy) continue;
        if (!best || std::abs(pump->transform().position().x - p.x) < std::abs(best->transform().position().x - p.x))
            best = pump;
    }
    return best;
}

int Bot::FloorWithWork() {
    const int open = game::LiftController::CounterOpensFloor();
    // The counter is the number of open floors: with 3 open, floors 0, 1 and 2 are looked at, and
    // the first with work wins.
    for (int f = 0; f < open; ++f)
        if (FloorHasGround(f) || NextPump(f)) return f;
    return -1;
}

int Bot::UnboughtPumpsOnOpenFloors() {
    int count = 0;
    const int open = game::LiftController::CounterOpensFloor();
    for (int f = 0; f < open; ++f)
        for (game::OilPumpTrigger* pump : PumpsOn(f)) count += pump->IsBought() || OutOfReach(*pump) ? 0 : 1;
    return count;
}

void Bot::Press(engine::Button* button) {
    const double now = engine::Runtime::Current().time().time;
    // A button that cannot be pressed leaves before the clock is touched, so it does not delay the
    // next one. The 0.4 s pause is shared by all buttons.
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable) return;
    if (now - lastPress_ < 0.4) return;  // one tap, then let the panel answer
    lastPress_ = now;
    button->Click();
}

bool Bot::WalkTo(const glm::vec3& p, const glm::vec2& target, float within) {
    const glm::vec2 d(target.x - p.x, target.y - p.z);
    // Stopping inside the radius also keeps normalize from a zero vector, so within must be above
    // zero.
    if (glm::length(d) < within) {
        Push(0.0f, 0.0f);
        return true;
    }
    const glm::vec2 n = glm::normalize(d);
    Push(n.x, n.y);
    return false;
}

void Bot::PlayNewIsland() {
    // A new island (the voyage brought the miner here): it is played afresh.
    if (game::LevelController* level = game::LevelController::Instance(); level && level != island_.Get()) {
        if (island_.Get() || !blocks_.empty()) *this = Bot{};
        island_ = engine::Ref<game::LevelController>(level);
    }
}

bool Bot::Stuck(const glm::vec3& p, double now) {
    const bool moved = glm::distance(p, lastPosition_) > 0.01f;
    lastPosition_ = p;
    if (moved || game::MinerGround::Mine()) stuckSince_ = -1.0;
    else if (stuckSince_ < 0) stuckSince_ = now;
    return stuckSince_ >= 0 && now - stuckSince_ > kStuckSeconds;
}

void Bot::BeginFrame() {
    if (!game::PlayerController::Object()) return;  // the island is still loading
    PlayNewIsland();
    FindPlaces();
    const double now = engine::Runtime::Current().time().time;
    const glm::vec3 p = game::PlayerController::Position();
    const bool stuck = Stuck(p, now);
    const bool inMine = game::GameController::GetGameType() == game::GameType::Mine;

    if (phase_ != Phase::Done) {
        if (game::LevelComplite* complete = game::LevelComplite::Instance(); complete && complete->IsShown()) {
            engine::Log::Info("Bot: every pump is dry, the island is complete after {:.0f} s", now);
            phase_ = Phase::Done;
        }
    }

    // Finds: the booster and teleport buttons; after a teleport the errands on the surface come first.
    if (finds_.TapButtons()) {
        Push(0.0f, 0.0f);
        phase_ = Phase::Surface;
        headingUp_ = false;
        return;
    }
    if (!started_) {
        // A restored run may begin underground or on the surface with goods: pick up from there.
        started_ = true;
        phase_ = inMine ? Phase::Digging : Phase::Surface;
    }
    if (phase_ != Phase::Digging) digFloor_ = -1;
    if (phase_ != Phase::Pumping) pumpHeadedFor_ = 0;
    if (phase_ != Phase::Done) WatchHeadway(p, now, inMine);
    Steer(p, now, stuck, inMine);
}

void Bot::Steer(const glm::vec3& p, double now, bool stuck, bool inMine) {
    switch (phase_) {
        case Phase::ToMinePlane:
            // In front of the ladder shaft's open side; else to the mine plane left of the stairs.
            if (HasLadder() ? WalkTo(p, {ladderMouth_.x, ladderMouth_.z + 2.5f}, 0.2f)
                            : WalkTo(p, {kShaftX - 2.0f, kMinePlaneZ}, 0.3f)) {
                phase_ = Phase::ToShaft;
                ridingSince_ = now;
            }
            break;
        case Phase::ToShaft:
            if (HasLadder()) {
                // Down the ladder: pushing down steps in and climbs down; let go at the foot.
                Push(0.0f, -1.0f);
                if (inMine && !game::PlayerController::isAnimStairs() && p.y < ladderMouth_.y + 0.3f) {
                    Push(0.0f, 0.0f);
                    phase_ = Phase::Digging;
                    headingUp_ = false;
                } else if (!inMine && now - ridingSince_ > 4.0 && std::abs(p.z - ladderMouth_.z) > 1.5f) {
                    phase_ = Phase::ToMinePlane;  // not at the mouth after all: line up again
                }
                break;
            }
            if (p.y > -0.5f && p.x > kShaftX + 1.5f) {  // went past the shaft: line up again
                phase_ = Phase::ToMinePlane;
                break;
            }
            Push(1.0f, 0.0f);
            if (inMine && !game::PlayerController::isAnimStairs() && p.y < -kFloorSpacing + 0.5f) {
                phase_ = Phase::Digging;
                headingUp_ = false;
            }
            break;
        case Phase::Digging:
        case Phase::Pumping: Mine(p, stuck); break;
        case Phase::ToLift: CallTheLift(p, now); break;
        case Phase::Riding:
            if (BotMoves::RideOver(ridingSince_, now)) {
                // A cage that did not take him (he stood beside it) is tried a few times, then left.
                if (ridingCage_ && FloorOf(p.y) == rideFrom_) ++cageMisses_;
                phase_ = Phase::ToLift;
            }
            break;
        case Phase::ToStairs: {
            // Up the ladder from its foot where the island has one, else up the stairs.
            if (BotMoves::OntoStairs(p, HasLadder() ? ladderFootX_ : kShaftX)) {
                phase_ = Phase::Climbing;
                ridingSince_ = now;
            }
            break;
        }
        case Phase::Climbing:
            switch (BotMoves::ClimbStairs(p, inMine, ridingSince_, now)) {
                case BotMoves::Climb::Landed:
                    Push(0.0f, 0.0f);
                    phase_ = Phase::Surface;
                    errand_ = Errand::None;
                    leftShaft_ = false;
                    break;
                case BotMoves::Climb::Missed: phase_ = Phase::ToStairs; break;  // line up again
                case BotMoves::Climb::Going: break;
            }
            break;
        case Phase::ToWayHome: {
            engine::GameObject* home = WayHomeOn(FloorOf(p.y));
            if (!inMine || !home) {  // home: on with the errands up here
                Push(0.0f, 0.0f);
                phase_ = inMine ? Phase::Digging : Phase::Surface;
                errand_ = Errand::None;
                leftShaft_ = false;
                break;
            }
            Push(home->transform().position().x > p.x ? 1.0f : -1.0f, 0.0f);
            break;
        }
        case Phase::Surface:
            if (inMine) {  // walked into the shaft on the way: down it goes
                phase_ = Phase::ToShaft;
                break;
            }
            OnSurface(p, now);
            break;
        case Phase::Done: Push(0.0f, 0.0f); break;
    }
}

void Bot::CallTheLift(const glm::vec3& p, double now) {
    const int floor = FloorOf(p.y);
    // Floor by floor, on the cage or the lift that goes on from here.
    const int next = floor + (targetFloor_ > floor ? 1 : -1);
    const auto way = floor == targetFloor_ ? std::nullopt : BotMoves::WayBetween(floor, next, cageMisses_ < 3);
    if (!way) {  // already on the floor it heads for, or nothing goes on from here: on from its lift
        if (!BotMoves::AtLift(p, BotMoves::LiftOn(floor))) return;
        Push(0.0f, 0.0f);
        phase_ = headingUp_ && floor == 0 ? Phase::ToStairs : Phase::Digging;
        return;
    }
    if (!BotMoves::AtLift(p, way->x)) return;
    Push(0.0f, next > floor ? -1.0f : 1.0f);
    phase_ = Phase::Riding;
    ridingSince_ = now;
    ridingCage_ = way->mineLift;
    rideFrom_ = floor;
}

void Bot::Mine(const glm::vec3& p, bool stuck) {
    const int floor = FloorOf(p.y);
    if (BalloonFull()) {
        headingUp_ = true;
    } else if (!headingUp_) {
        const int work = FloorWithWork();
        if (work < 0) headingUp_ = true;  // everything open is done: up to sell and buy
        else if (work != floor) {
            targetFloor_ = work;
            phase_ = Phase::ToLift;
            return;
        }
    }
    if (headingUp_) {
        engine::Log::Info("Bot: up to the shops with {:.1f} oil and {} gems", game::InventoryController::GetOilValue(),
                          game::InventoryController::CountGems());
        if (WayHomeOn(floor)) {  // the glowing ring at this floor's end is the quickest way up
            phase_ = Phase::ToWayHome;
            return;
        }
        targetFloor_ = 0;
        phase_ = Phase::ToLift;
        return;
    }
    if (FloorHasGround(floor)) {
        // Ground the pick has not reached for a long while is out of its way: the floor counts as dug.
        // The reach clock starts afresh on every arrival at a floor: time spent on the lift or at the
        // shops is no sign that the ground is out of reach.
        const double now = engine::Runtime::Current().time().time;
        if (floor != digFloor_ || game::MinerGround::Mine()) lastDig_ = now;
        // A pick that strikes on and on without breaking anything is stuck against what it cannot
        // dig (the reach clock above never runs out while it strikes).
        const size_t left = ShardsLeft(floor);
        if (floor != digFloor_ || left != shardsLeft_) {
            lastHeadway_ = now;
            shardsLeft_ = left;
        }
        digFloor_ = floor;
        if (now - lastDig_ > 20.0 || now - lastHeadway_ > 30.0) {
            engine::Log::Info("Bot: the rest of floor {} is out of reach", floor);
            exhausted_.push_back(floor);
            return;
        }
        phase_ = Phase::Digging;
        // Walk one way until the floor's ground ends or the way is blocked, then turn round.
        const auto [from, to] = GroundSpan(floor);
        if (stuck || p.x > to || p.x < from) {
            direction_ = p.x > to || (p.x > 0 && p.x >= from) ? -1.0f : (p.x < from ? 1.0f : -direction_);
            stuckSince_ = -1.0;
        }
        Push(direction_, 0.0f);
        return;
    }
    // On a floor whose last ground is out of reach, what lies behind that ground is out of reach too.
    const bool exhausted = std::find(exhausted_.begin(), exhausted_.end(), floor) != exhausted_.end();
    const auto reachable = [&](float x) { return !exhausted || !GroundBetween(floor, p.x, x); };
    // A dug-out floor's secret floor is visited before its pumps.
    if (finds_.VisitSecretFloor(floor, p, engine::Runtime::Current().time().time, stuck, reachable)) return;
    if (passage_.Visit(floor, p, engine::Runtime::Current().time().time, reachable)) return;
    phase_ = Phase::Pumping;
    game::OilPumpTrigger* pump = NextPump(floor);
    pumpHeadedFor_ = pump ? pump->InstanceId() : 0;
    if (!pump) return;  // re-decided next frame
    if (!reachable(pump->transform().position().x)) {
        engine::Log::Info("Bot: the pump at x {:.1f} on floor {} is behind ground out of reach",
                          pump->transform().position().x, floor);
        pumpsOutOfReach_.insert(pump->InstanceId());
        return;  // re-decided next frame
    }
    const float dx = pump->transform().position().x - p.x;
    if (std::abs(dx) > 0.3f) {
        Push(dx > 0 ? 1.0f : -1.0f, 0.0f);
        return;
    }
    Push(0.0f, 0.0f);
    if (!pump->IsBought()) {
        auto* panel = engine::Runtime::FindFirst<game::OilPumpPanel>(true);
        if (panel && panel->currentPump.Get() == pump) Press(panel->buttonBuy.Get());
    }
}

void Bot::OnSurface(const glm::vec3& p, double now) {
    const double money = game::InventoryController::Money.Value();
    const double balloon = game::GameSettings::GetBalon(game::GameController::GameBalonLevel + 1).Cost;
    const double pick = game::GameSettings::GetPick(game::GameController::GamePickLevel + 1).Cost;
    const int pumps = UnboughtPumpsOnOpenFloors();
    const bool wantBalloon = BotEconomy::BuysTool(money, game::GameController::GameBalonLevel, balloon, pumps);
    const bool wantPick = BotEconomy::BuysTool(money, game::GameController::GamePickLevel, pick, pumps);
    const bool wantFloor = game::LiftController::Levels() && FloorWithWork() < 0 && UnboughtPumpsOnOpenFloors() == 0;

    // Out of the shaft, first away from the mine row, so no walk crosses the shaft's mouth.
    if (p.z < kMinePlaneZ + 2.5f && errand_ == Errand::None && !leftShaft_) {
        if (!WalkTo(p, {p.x, kMinePlaneZ + 3.0f}, 0.3f)) return;
    }
    leftShaft_ = true;
    if (errand_ == Errand::None) {
        errandSince_ = now;
        if (game::InventoryController::GetOilValue() >= 1.0) errand_ = Errand::SellOil;
        else if (game::InventoryController::CountGems() > 0) errand_ = Errand::SellGems;
        else if (wantBalloon || wantPick) errand_ = Errand::Tools;
        else if (wantFloor) errand_ = Errand::Floor;
        else {
            // Back into the mine, clear of the lift and the shaft.
            if (WalkTo(p, {kShaftX - 2.0f, kMinePlaneZ + 3.0f}, 0.5f)) phase_ = Phase::ToMinePlane;
            return;
        }
    }
    switch (errand_) {
        case Errand::SellOil:
            if (WalkTo(p, oilShop_) && game::InventoryController::GetOilValue() < 1.0) errand_ = Errand::None;
            break;
        case Errand::SellGems:
            if (WalkTo(p, gemShop_) && game::InventoryController::CountGems() <= 0) errand_ = Errand::None;
            break;
        case Errand::Tools:
            if (WalkTo(p, toolShop_)) {
                auto* panel = engine::Runtime::FindFirst<game::ToolsPanel>(true);
                if (!wantBalloon && !wantPick) errand_ = Errand::None;
                else if (panel && wantBalloon) Press(panel->buttonBalonBuy.Get());
                else if (panel) Press(panel->buttonPickBuy.Get());
            }
            break;
        case Errand::Floor:
            if (WalkTo(p, mineStand_)) {
                auto* panel = engine::Runtime::FindFirst<game::MineUpgradePanel>(true);
                if (!wantFloor || !panel) {
                    errand_ = Errand::None;
                } else if (panel->buttonBuy && panel->buttonBuy->gameObject().activeInHierarchy()) {
                    Press(panel->buttonBuy.Get());
                } else if (panel->buttonCreditBuy) {
                    Press(panel->buttonCreditBuy.Get());
                }
            }
            break;
        case Errand::None: break;
    }
    // A purchase that cannot happen (the panel never answers) is given up after a while.
    if (errand_ != Errand::None && now - errandSince_ > 25.0) {
        engine::Log::Warning("Bot: gave up an errand on the surface");
        errand_ = Errand::None;
        phase_ = Phase::ToMinePlane;
    }
}

}  // namespace deepisle
