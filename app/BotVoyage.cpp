#include "app/BotVoyage.h"
#include "app/RunReport.h"

#include "app/BotMoves.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StartNewLevel.h"
#include "game/mining/FindsTally.h"
#include "game/movement/LiftController.h"
#include "game/movement/PassageTally.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/ShoHidePanel.h"

namespace deepisle {
namespace {

constexpr float kMinePlaneZ = 4.0f;
constexpr double kStuckSeconds = 1.0;

}  // namespace

void BotVoyage::Push(float horizontal, float vertical) { BotMoves::Push(horizontal, vertical); }

bool BotVoyage::WalkTo(const glm::vec3& p, const glm::vec2& target, double now) {
    const glm::vec2 d(target.x - p.x, target.y - p.z);
    if (glm::length(d) < 0.4f) return true;
    glm::vec2 n = glm::normalize(d);
    // Something in the way (a stand, a shop): step aside for a moment, then head on.
    if (now < sidestepUntil_) n = glm::normalize(glm::vec2(n.x * 0.3f, n.y >= 0.0f ? 1.0f : -1.0f));
    Push(n.x, n.y);
    return false;
}

void BotVoyage::Begin(double now) {
    // A miner in the mine starts at ToLift even on the top floor; that phase decides whether a
    // ride is needed.
    phase_ = game::GameController::GetGameType() == game::GameType::Mine ? Phase::ToLift : Phase::ToDock;
    phaseSince_ = now;
    // Taken now: once the passage is taken the record already names the next island.
    island_ = game::SaveDataManager::GetSaveGameData().indexLevel + 1;
    engine::Log::Info("Bot: island {} is complete, on to the dock", island_);
}

BotVoyage::Tallies BotVoyage::Now() {
    Tallies t;
    t.secretFloors = game::FindsTally::secretFloorsVisited;
    t.shaftRides = game::FindsTally::shaftRides;
    t.chests = game::FindsTally::chestsOpened;
    t.mineLiftRides = game::PassageTally::mineLiftRides;
    t.passageUses = game::PassageTally::passageUses;
    t.gemsDug = GemsDug();
    return t;
}

void BotVoyage::Note(double now) {
    Island island;
    const Tallies t = Now();
    island.secretFloorsVisited = t.secretFloors - atStart_.secretFloors;
    island.shaftRides = t.shaftRides - atStart_.shaftRides;
    island.chestsOpened = t.chests - atStart_.chests;
    island.mineLiftRides = t.mineLiftRides - atStart_.mineLiftRides;
    island.passageUses = t.passageUses - atStart_.passageUses;
    island.gemsDug = t.gemsDug - atStart_.gemsDug;
    island.island = island_;
    island.gameTime = now - islandStart_;
    island.endTime = now;
    island.money = game::InventoryController::Money.Value();
    ledger_.Watch(island.money);
    const BotLedger::Island paid = ledger_.Close();
    island.earned = paid.earned;
    island.spent = paid.spent;
    for (auto* pump : engine::Runtime::FindAll<game::OilPumpTrigger>(true)) island.pumps += pump->IsBought() ? 1 : 0;
    island.floors = game::LiftController::CounterOpensFloor();
    island.pickLevel = game::GameController::GamePickLevel;
    island.balloonLevel = game::GameController::GameBalonLevel;
    island.money10s = std::move(samples_);
    samples_.clear();
    engine::Log::Info("Bot: island {} finished in {:.0f} s with {:.0f} money, {} pumps, {} floors", island.island,
                      island.gameTime, island.money, island.pumps, island.floors);
    islands_.push_back(island);
}

void BotVoyage::ArriveIn(engine::Runtime& runtime, const std::string& scene, double now) {
    scene_ = scene;
    islandStart_ = now;
    atStart_ = Now();
    phase_ = Phase::Idle;
    const int finished = game::SaveDataManager::GetSaveGameData().indexLevel;
    if (untilIsland_ > 0 && finished >= untilIsland_ && !islands_.empty()) {
        engine::Log::Info("Bot: island {} is finished; the run ends", untilIsland_);
        runtime.quitRequested = true;
    }
}

void BotVoyage::WatchMoney(double now) {
    if (phase_ != Phase::Sailing) ledger_.Watch(game::InventoryController::Money.Value());
    if (now >= nextSample_ && phase_ != Phase::Sailing) {
        samples_.emplace_back(now, game::InventoryController::Money.Value());
        nextSample_ = now + 10.0;
    }
}

void BotVoyage::SidestepWhenStuck(const glm::vec3& p, double now) {
    if (glm::distance(p, lastPosition_) > 0.01f) stuckSince_ = -1.0;
    else if (stuckSince_ < 0) stuckSince_ = now;
    lastPosition_ = p;
    if (stuckSince_ >= 0 && now - stuckSince_ > kStuckSeconds && phase_ == Phase::ToDock) {
        sidestepUntil_ = now + 0.8;
        stuckSince_ = -1.0;
    }
}

void BotVoyage::BeginFrame() {
    engine::Runtime& runtime = engine::Runtime::Current();
    const double now = runtime.time().time;
    engine::Scene* active = runtime.scenes().GetActiveScene();
    const std::string scene = active ? active->name() : "";
    if (scene != scene_) ArriveIn(runtime, scene, now);  // a new island (or the loader): start over there
    if (!game::PlayerController::Object()) return;
    WatchMoney(now);
    game::LevelComplite* prompt = game::LevelComplite::Instance();
    if (phase_ == Phase::Idle) {
        if (!prompt || !prompt->IsShown()) return;
        Begin(now);
    }

    const glm::vec3 p = game::PlayerController::Position();
    SidestepWhenStuck(p, now);
    const bool inMine = game::GameController::GetGameType() == game::GameType::Mine;

    switch (phase_) {
        case Phase::Idle: break;
        case Phase::ToLift: {
            // Up floor by floor, on whichever lift goes on from this one.
            const int floor = BotMoves::FloorOf(p.y);
            const auto way = floor > 0 ? BotMoves::WayBetween(floor, floor - 1, false) : std::nullopt;
            if (!BotMoves::AtLift(p, way ? way->x : BotMoves::kLiftX)) break;
            if (floor > 0) {
                Push(0.0f, 1.0f);
                phase_ = Phase::Riding;
                phaseSince_ = now;
            } else {
                phase_ = Phase::ToStairs;
            }
            break;
        }
        case Phase::Riding:
            if (BotMoves::RideOver(phaseSince_, now)) phase_ = Phase::ToLift;
            break;
        case Phase::ToStairs:
            if (BotMoves::OntoStairs(p)) {
                phase_ = Phase::Climbing;
                phaseSince_ = now;
            }
            break;
        case Phase::Climbing:
            switch (BotMoves::ClimbStairs(p, inMine, phaseSince_, now)) {
                case BotMoves::Climb::Landed:
                    phase_ = Phase::ToDock;
                    phaseSince_ = now;
                    break;
                case BotMoves::Climb::Missed: phase_ = Phase::ToStairs; break;  // line up again
                case BotMoves::Climb::Going: break;
            }
            break;
        case Phase::ToDock: WalkOntoTheDock(p, now, inMine); break;
        case Phase::Sailing: Push(0.0f, 0.0f); break;
    }
}

void BotVoyage::WalkOntoTheDock(const glm::vec3& p, double now, bool inMine) {
    auto* dock = engine::Runtime::FindFirst<game::NextLevelTrigger>();
    if (!dock) {
        Push(0.0f, 0.0f);
        return;
    }
    if (inMine) {  // walked into the shaft on the way
        phase_ = Phase::ToLift;
        return;
    }
    // Off the mine plane first, straight toward the camera, clear of the shaft's head.
    if (p.z > kMinePlaneZ - 2.0f) {
        Push(0.0f, -1.0f);
        return;
    }
    const glm::vec3 at = dock->transform().position();
    WalkTo(p, {at.x, at.z}, now);
    game::StartNewLevel* panel = dock->Panel();
    game::ShoHidePanel* shown = panel ? panel->currentPanel.Get() : nullptr;
    if (shown && shown->gameObject().activeInHierarchy() && !shown->IsAnimating()) {
        engine::Button* button = shown->gameObject().GetComponentInChildren<engine::Button>();
        if (button && button->interactable && button->Click()) {
            Push(0.0f, 0.0f);
            Note(now);
            phase_ = Phase::Sailing;
        }
    }
}

nlohmann::ordered_json BotVoyage::Report() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Island& i : islands_)
        list.push_back({{"island", i.island},
                        {"gameTime", i.gameTime},
                        {"endTime", i.endTime},
                        {"money", i.money},
                        {"earned", i.earned},
                        {"spent", i.spent},
                        {"pumps", i.pumps},
                        {"floors", i.floors},
                        {"pickLevel", i.pickLevel},
                        {"balloonLevel", i.balloonLevel},
                        {"secretFloorsVisited", i.secretFloorsVisited},
                        {"shaftRides", i.shaftRides},
                        {"mineLiftRides", i.mineLiftRides},
                        {"passageUses", i.passageUses},
                        {"chestsOpened", i.chestsOpened},
                        {"gemsDug", i.gemsDug},
                        {"money10s", i.money10s}});
    return list;
}

}  // namespace deepisle
