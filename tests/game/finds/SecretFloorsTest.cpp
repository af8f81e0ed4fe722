// Chest spots and secret floors on a real island: where they go, the passages in and out, and how
// they come back after a save and a restart.
#include "FindsFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/GameSettings.h"
#include "game/mining/ChestSpawner.h"
#include "game/mining/MainTriggerSecretMine.h"
#include "game/mining/SecretFloorRandomize.h"
#include "game/movement/PlayerInput.h"

using namespace finds_test;
using namespace game;

namespace {

class SecretFloorsTest : public FindsFixture {
protected:
    // A wall with `entrances` entrances along floor 0 and `spots` spots beyond the mine.
    void SecretSection(int entrances, int spots, Json defaults = Json::array()) {
        Json wall = {{"name", "Wall"}, {"entrances", Json::array()}};
        for (int i = 0; i < entrances; ++i)
            wall["entrances"].push_back({{"position", {-16.0f + 2.0f * i, -5.0f, 4.0f}}});
        Json section = {{"backgrounds", Json::array({wall})}, {"spots", Json::array()}, {"defaults", defaults}};
        for (int i = 0; i < spots; ++i) section["spots"].push_back({{"position", {40.0f + 20.0f * i, -5.0f, 0.0f}}});
        recipe["secretSpots"] = section;
    }
    SecretFloorRandomize& Randomizer() { return *level->SecretFloorRandomize; }
};

TEST_F(SecretFloorsTest, ChestSpotsAndTemplatesFollowTheMillisecond) {
    clock->Set(engine::DateTime{2026, 1, 1, 12, 0, 0, 999});
    recipe["chestPoints"] = {{"countInLevel", 2},
                             {"radius", 1.0f},
                             {"points", {{-12, -5, 4}, {-6, -5, 4}, {5, -5, 4}, {9, -5, 4}, {12, -5, 4}}}};
    StartLevel();
    ASSERT_EQ(GameSettings::Data().GetChestPrefabs().size(), 3u);
    ChestSpawner* spawner = level->ChestSpawner.Get();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->chests.size(), 2u);
    EXPECT_EQ(spawner->chests[0].IndexPoint, 4);    // 999 mod 5
    EXPECT_EQ(spawner->chests[0].IndexPrefabs, 0);  // 999 mod 3
    EXPECT_EQ(spawner->chests[1].IndexPoint, 3);    // free[499 mod 4]
    EXPECT_EQ(spawner->chests[1].IndexPrefabs, 1);  // 499 mod 3
    // The ground around each chest is cleared: no intact shard within the radius.
    for (const auto& entry : spawner->chests) {
        const glm::vec3 at = entry.Chest->transform().position();
        for (auto& floor : level->PartOfFloor)
            for (auto& block : floor.Ground)
                for (auto& shard : block->allShards) {
                    if (shard && !shard->isInactive) {
                        EXPECT_GT(glm::distance(shard->transform().position(), at), 1.0f);
                    }
                }
    }
}

TEST_F(SecretFloorsTest, AsManySecretFloorsAsEntrancesAtMostOnePerSpot) {
    struct Case {
        int entrances, spots;
        size_t floors;
    };
    // The smaller number wins: three entrances limit the first case, two spots the second, and no
    // entrances means no floors however many spots there are.
    for (const Case c : {Case{3, 5, 3}, Case{3, 2, 2}, Case{0, 3, 0}}) {
        SCOPED_TRACE(std::to_string(c.entrances) + " entrances, " + std::to_string(c.spots) + " spots");
        SecretSection(c.entrances, c.spots);
        StartLevel();
        Randomizer().RandomizeFloor();
        EXPECT_EQ(Randomizer().Floors().size(), c.floors);
        // Each floor hangs under the spot it was placed on. A set drops repeats, so two floors
        // sharing one spot would make it smaller than the floor count.
        std::set<const engine::Transform*> spotsUsed;
        for (auto& f : Randomizer().Floors()) {
            spotsUsed.insert(f->transform().parent());
            ASSERT_TRUE(f->teleport);
            ASSERT_TRUE(f->teleport->exitPoint) << "linked both ways";
            // Going from the cave to its exit and on to that exit's own exit must lead back to the
            // same trigger.
            EXPECT_EQ(f->teleport->exitPoint->exitPoint.Get(), f->teleport.Get());
        }
        EXPECT_EQ(spotsUsed.size(), c.floors);
    }
}

TEST_F(SecretFloorsTest, BadSecretDataIsSkippedWithALogLine) {
    SecretSection(2, 3);
    StartLevel();
    SecretFloorSaveData good;
    good.indexPoint = 1;
    good.indexPrefab = 1;
    SecretFloorSaveData badPoint = good, badPrefab = good, third = good;
    // With three spots the valid indexes are 0 to 2, so 7 is out of range, and -1 is below the
    // first template.
    badPoint.indexPoint = 7;
    badPrefab.indexPrefab = -1;
    third.indexPoint = 2;
    // More saved floors than entrances, spots and templates out of range, a background that is not there.
    Randomizer().LoadSecretFloors({badPoint, good, badPrefab, third, good}, 0);
    // Five entries leave two floors: the bad spot and the bad template are skipped, spots 1 and 2
    // are filled, and the last entry both repeats spot 1 and exceeds the two entrances.
    EXPECT_EQ(Randomizer().Floors().size(), 2u);
    SecretFloorRandomize& r = Randomizer();
    const size_t before = r.Floors().size();
    // The section has a single background, index 0, so index 5 must leave the floors as they are.
    r.LoadSecretFloors({good}, 5);
    EXPECT_EQ(r.Floors().size(), before);

    GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    settings->data.SecretPrefabs.clear();
    r.RandomizeFloor();  // mod over no templates: nothing placed, nothing broken
    EXPECT_EQ(r.Floors().size(), before);
    // Templates are already empty here, so now both lists are. Neither the random nor the saved
    // path may index into them.
    r.secrets.clear();
    r.RandomizeFloor();
    r.LoadSecretFloors({good}, 0);
    EXPECT_EQ(r.Floors().size(), before);
}

TEST_F(SecretFloorsTest, AChestOrSecretFloorPastTheSpotsOrTheTemplatesIsSkippedWithALogLine) {
    recipe["chestPoints"] = {{"countInLevel", 0}, {"points", {{-12, -5, 4}, {-6, -5, 4}, {5, -5, 4}}}};
    SecretSection(3, 3);
    StartLevel();
    ChestSpawner& chests = *level->ChestSpawner;
    SecretFloorRandomize& floors = Randomizer();
    ASSERT_EQ(chests.chests.size(), 0u);
    ASSERT_EQ(floors.Floors().size(), 0u);
    // A spot whose object has gone counts as no spot.
    chests.points[2].Reset();
    floors.points[2].Reset();
    const int chestTemplates = static_cast<int>(GameSettings::Data().GetChestPrefabs().size());
    const int floorTemplates = static_cast<int>(GameSettings::Data().GetSecretPrefabs().size());
    const auto spotLine = [](const char* who, int spot, const char* what) {
        return std::string(who) + ": spot " + std::to_string(spot) + " outside the 3 spots; " + what + " skipped";
    };
    const auto templateLine = [](const char* who, int index, int count, const char* what) {
        return std::string(who) + ": template " + std::to_string(index) + " outside the " + std::to_string(count) +
               " " + what + " templates; " + what + " skipped";
    };
    struct Case {
        const char* name;
        int chestSpot, chestTemplate, floorSpot, floorTemplate;
        std::string chestLine, floorLine;
    };
    const std::vector<Case> cases = {
        {"a spot before the first", -1, 0, -1, 0, spotLine("ChestSpawner", -1, "chest"),
         spotLine("SecretFloorRandomize", -1, "secret floor")},
        {"a spot past the last", 3, 0, 3, 0, spotLine("ChestSpawner", 3, "chest"),
         spotLine("SecretFloorRandomize", 3, "secret floor")},
        {"a spot that has gone", 2, 0, 2, 0, spotLine("ChestSpawner", 2, "chest"),
         spotLine("SecretFloorRandomize", 2, "secret floor")},
        {"a template before the first", 0, -1, 0, -1, templateLine("ChestSpawner", -1, chestTemplates, "chest"),
         templateLine("SecretFloorRandomize", -1, floorTemplates, "secret floor")},
        {"a template past the list", 0, chestTemplates, 0, floorTemplates,
         templateLine("ChestSpawner", chestTemplates, chestTemplates, "chest"),
         templateLine("SecretFloorRandomize", floorTemplates, floorTemplates, "secret floor")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        chests.LoadFromData({ChestSavePositionOnLevel{c.chestSpot, c.chestTemplate}});
        SecretFloorSaveData saved;
        saved.indexPoint = c.floorSpot;
        saved.indexPrefab = c.floorTemplate;
        floors.LoadSecretFloors({saved}, 0);
        EXPECT_EQ(chests.chests.size(), 0u);
        EXPECT_EQ(floors.Floors().size(), 0u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.chestLine)) << c.chestLine;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.floorLine)) << c.floorLine;
    }
    // The last spot and template are in range.
    chests.LoadFromData({ChestSavePositionOnLevel{1, chestTemplates - 1}});
    SecretFloorSaveData last;
    last.indexPoint = 1;
    last.indexPrefab = floorTemplates - 1;
    floors.LoadSecretFloors({last}, 0);
    EXPECT_EQ(chests.chests.size(), 1u);
    EXPECT_EQ(floors.Floors().size(), 1u);
}

TEST_F(SecretFloorsTest, AChestSpotSectionThatCannotBePlacedIsAContentError) {
    const auto check = [](const Json& section) {
        std::vector<std::string> problems;
        FindsParts::CheckChestPoints(Json::object(), section, problems);
        return problems;
    };
    EXPECT_EQ(check(recipe["chestPoints"]), std::vector<std::string>{}) << "the island's own";
    EXPECT_EQ(check({{"points", Json::array()}}), std::vector<std::string>{});
    EXPECT_EQ(check(Json::array()), std::vector<std::string>{"chestPoints: not an object"});
    EXPECT_EQ(check({{"countInLevel", -1}, {"radius", 11}, {"points", {{1, 2, 3}, {1, 2}, "here"}}}),
              (std::vector<std::string>{"chestPoints: countInLevel must be a whole number from 0",
                                        "chestPoints: radius must be a length from 0 to 10",
                                        "chestPoints.points[1]: not a position [x, y, z]",
                                        "chestPoints.points[2]: not a position [x, y, z]"}));
    EXPECT_EQ(check({{"countInLevel", 1.5}, {"radius", "wide"}}),
              (std::vector<std::string>{"chestPoints: countInLevel must be a whole number from 0",
                                        "chestPoints: radius must be a length from 0 to 10"}));
}

TEST_F(SecretFloorsTest, PushingUpAtAnEntranceCarriesTheMinerThroughAndBack) {
    StartLevel();
    ASSERT_EQ(Randomizer().Floors().size(), 2u) << "island 1 places its two default secret floors";
    SecretFloorObject* cave = Randomizer().Floors()[0].Get();
    // The entrance in the mine is found through the cave's teleport, which guarantees that the two
    // belong together.
    TriggerSecretMine* entrance = cave->teleport->exitPoint.Get();
    ASSERT_NE(entrance, nullptr);
    GameController::PlayerMine();
    PlayerController::SetPosition(entrance->transform().position() + glm::vec3(-0.2f, 0.0f, 0.0f));
    TickSeconds(1.0f);
    ASSERT_TRUE(entrance->IsPlayer());
    // A control measurement: without input the miner must stay put, so the trip that follows can
    // only come from the upward push.
    const glm::vec3 waiting = PlayerController::Position();
    TickSeconds(1.0f);
    EXPECT_LT(glm::distance(PlayerController::Position(), waiting), 0.2f) << "standing there does nothing";

    PlayerInput::SetScripted(0.0f, 1.0f);
    TickSeconds(0.5f);
    // The push is released while the trip is still running. The far end answers to the same push,
    // as the way back shows, so input held on arrival could start another trip.
    PlayerInput::SetScripted(0.0f, 0.0f);
    EXPECT_TRUE(TriggerSecretMine::IsTransporting());
    TickSeconds(4.0f);
    EXPECT_FALSE(TriggerSecretMine::IsTransporting());
    EXPECT_LT(glm::distance(PlayerController::Position(), cave->teleport->transform().position()), 0.3f);
    EXPECT_TRUE(PlayerController::Object()->enabled());

    PlayerInput::SetScripted(0.0f, 1.0f);
    TickSeconds(0.5f);
    PlayerInput::SetScripted(0.0f, 0.0f);
    TickSeconds(4.0f);
    EXPECT_LT(glm::distance(PlayerController::Position(), entrance->transform().position()), 0.3f) << "and back";
}

TEST_F(SecretFloorsTest, ARestartKeepsOpenedChestsOpenedAndSecretFloorsAsTheyWere) {
    StartLevel();
    ChestSpawner* spawner = level->ChestSpawner.Get();
    ASSERT_EQ(spawner->chests.size(), 2u);
    const int keptPoint = spawner->chests[1].IndexPoint, keptPrefab = spawner->chests[1].IndexPrefabs;
    spawner->chests[0].Chest->OpenChestAnimation();
    SecretFloorObject* cave = Randomizer().Floors()[0].Get();
    ASSERT_FALSE(cave->chest.empty());
    cave->chest[0]->OpenChestAnimation();
    std::vector<int32_t> left = cave->grounds[0]->GetCountEnableShard().IndexShard;
    left.erase(left.begin(), left.begin() + 10);
    cave->grounds[0]->LoadDataShard(left, cave->grounds[0]->IndexMaterial);
    const int material = cave->IndexMaterial;
    const int background = Randomizer().currentIndexBackground;
    // Where every secret floor stands (the spot it hangs under) and what it is, floor by floor.
    const auto placement = [&] {
        std::vector<std::pair<int, int>> spots;
        const SecretFloorRandomize& r = Randomizer();
        for (const auto& f : r.Floors()) {
            const SecretFloorObject* floor = f.Get();
            int spot = -1;
            for (size_t i = 0; i < r.points.size(); ++i)
                if (floor && r.points[i] && floor->transform().parent() == &r.points[i]->transform())
                    spot = static_cast<int>(i);
            spots.emplace_back(spot, floor ? floor->IndexPrefab : -1);
        }
        std::sort(spots.begin(), spots.end());
        return spots;
    };
    const std::vector<std::pair<int, int>> placed = placement();
    ASSERT_EQ(placed.size(), 2u);
    ASSERT_NE(placed[1].first, 0) << "a floor stands on a spot other than the first";
    TickSeconds(3.0f);
    const double money = InventoryController::Money.Value();

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart + 1));
        Restart();
        ASSERT_NE(level, nullptr);
        spawner = level->ChestSpawner.Get();
        ASSERT_EQ(spawner->chests.size(), 1u) << "the opened chest does not come back";
        EXPECT_EQ(spawner->chests[0].IndexPoint, keptPoint);
        EXPECT_EQ(spawner->chests[0].IndexPrefabs, keptPrefab);
        EXPECT_FALSE(spawner->chests[0].Chest->isUsedChest);
        ASSERT_EQ(Randomizer().Floors().size(), 2u);
        EXPECT_EQ(placement(), placed) << "every secret floor on the spot it stood on";
        EXPECT_EQ(Randomizer().currentIndexBackground, background);
        SecretFloorObject* again = Randomizer().Floors()[0].Get();
        EXPECT_EQ(again->IndexPrefab, 0);
        EXPECT_EQ(again->IndexMaterial, material);
        EXPECT_TRUE(again->chest[0]->isUsedChest);
        EXPECT_FALSE(again->chest[0]->gameObject().activeSelf());
        EXPECT_EQ(again->grounds[0]->GetCountEnableShard().IndexShard.size(), left.size());
        EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money);
        TickSeconds(1.0f);
    }
}

}  // namespace
