// The island builder: part order and placeholders, the first island from its real recipe, and the
// checker on broken recipes.
#include "MiningFixture.h"

#include "game/economy/OilPumpTrigger.h"
#include "game/level/RecipePlaceholder.h"
#include "game/mining/MainTriggerSecretMine.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/ChangeGameTypeTrigger.h"
#include "game/movement/FloorOpenTrigger.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"
#include "game/movement/StairController.h"

#include <filesystem>

namespace mining_test {
namespace {

class IslandBuilderTest : public MiningFixture {
protected:
    Json Island1() {
        Json recipe;
        std::string error;
        EXPECT_TRUE(game::IslandBuilder::LoadRecipe(
            std::filesystem::path(DEEPISLE_CONTENT_DIR) / "islands/island_01.json", recipe, &error))
            << error;
        return recipe;
    }
};

TEST_F(IslandBuilderTest, PartsRunInOrderTiesByNameAndOnlyWithTheirSection) {
    // The registry is shared by all builds, so it is emptied first to leave just the parts
    // registered below.
    game::IslandParts::Clear();
    std::vector<std::string> ran;
    // The name is captured by value because the parameter is a reference that is gone by the time
    // the part runs; the list is captured by reference so that all parts write to the same one.
    auto log = [&](const std::string& name) {
        return [&ran, name](game::IslandBuildContext&, const Json&) { ran.push_back(name); };
    };
    game::IslandParts::Register("b", 10, log("b"));
    // Registered after "b" with the same order 10, yet expected to run before it, since ties are
    // settled by name.
    game::IslandParts::Register("a", 10, log("a"));
    game::IslandParts::Register("first", 1, log("first"));
    // The recipe below has no "absent" section, so this part must be skipped.
    game::IslandParts::Register("absent", 5, log("absent"));
    // The final true lets a part run without a section of its own, and order 1000 puts it last.
    game::IslandParts::Register("always", 1000, log("always"), {}, true);
    game::IslandParts::Register("first", 0, log("first-again"));  // replaces
    // The sections are an object, an array and a plain number on purpose: a part runs because its
    // key is present, whatever the value's type. "orphan" has no part, and "_why" must leave no
    // object behind.
    Build(Json{{"first", Json::object()}, {"a", Json::array()}, {"b", 1}, {"orphan", {{"k", 2}}}, {"_why", "x"}});
    EXPECT_EQ(ran, (std::vector<std::string>{"first-again", "a", "b", "always"}));
    engine::GameObject* orphan = engine::GameObject::Find("orphan");
    ASSERT_NE(orphan, nullptr) << "a section nobody builds becomes a placeholder";
    EXPECT_EQ(orphan->GetComponent<game::RecipePlaceholder>()->data["k"], 2);
    EXPECT_EQ(engine::GameObject::Find("_why"), nullptr);
}

TEST_F(IslandBuilderTest, FirstIslandBuildsFromItsRecipeAndPassesTheChecker) {
    const Json recipe = Island1();
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(game::IslandBuilder::Check(recipe), std::vector<std::string>{});
    game::LevelController& level = Build(recipe);
    Tick(1);
    ASSERT_EQ(level.PartOfFloor.size(), 5u);
    // The oil kind by floor index: the upper two floors give kind 0, the next two kind 1 and the
    // deepest kind 2.
    const int oilKinds[] = {0, 0, 1, 1, 2};
    for (size_t f = 0; f < 5; ++f) {
        const auto& floor = level.PartOfFloor[f];
        ASSERT_EQ(floor.Ground.size(), 2u);
        for (auto& b : floor.Ground) {
            EXPECT_EQ(b->allShards.size(), 200u);
            EXPECT_EQ(b->floorNumber, static_cast<int>(f));
            // Floors are 5 apart and a block's centre sits 1.25 above its floor line: -3.75 for
            // floor 0 and -23.75 for floor 4.
            EXPECT_NEAR(b->CenterPosition().y, -5.0f * (f + 1) + 1.25f, 1e-4f);
            EXPECT_NEAR(b->CenterPosition().z, 4.0f, 1e-4f);
        }
        ASSERT_EQ(floor.Pumps.size(), 2u);
        for (auto& p : floor.Pumps) {
            // Pumps number their floors from one while ground blocks number them from zero, so the
            // pumps beside the blocks of floor 0 carry 1.
            EXPECT_EQ(p->floorNumber, static_cast<int>(f) + 1);
            EXPECT_EQ(p->IndexOil, oilKinds[f]);
            EXPECT_GT(p->MaxCountOil(), 0.0);
        }
        EXPECT_EQ(floor.Pumps[0]->HoleIndex, 0);
        EXPECT_EQ(floor.Pumps[1]->HoleIndex, 1);
    }
    EXPECT_EQ(level.CountFloor, 5);
    EXPECT_EQ(level.lifts.size(), 1u);
    EXPECT_TRUE(level.ChestSpawner);
    EXPECT_EQ(level.ChestSpawner->points.size(), 4u);
    EXPECT_EQ(level.LevelEnvironments.size(), 4u);
    EXPECT_TRUE(level.IdleIncomeBase);
    EXPECT_TRUE(level.TankIncome);
    ASSERT_TRUE(level.SecretFloorRandomize);
    ASSERT_EQ(level.SecretFloorRandomize->secrets.size(), 1u);
    ASSERT_EQ(level.SecretFloorRandomize->secrets[0].teleport.size(), 2u);
    EXPECT_EQ(level.SecretFloorRandomize->secrets[0].teleport[0]->FloorNumber, 0);
    EXPECT_EQ(level.SecretFloorRandomize->secrets[0].teleport[1]->FloorNumber, 1);
    EXPECT_EQ(level.SecretFloorRandomize->points.size(), 3u);
    EXPECT_EQ(level.birdsPoints.Perch.size(), 3u);
    EXPECT_EQ(level.birdsPoints.Ground.size(), 3u);
    // The movement area builds its sections for real: stairs, mine entrance, floor triggers, camera.
    EXPECT_NE(engine::Runtime::FindFirst<game::StairController>(), nullptr);
    EXPECT_NE(engine::Runtime::FindFirst<game::ChangeGameTypeTrigger>(), nullptr);
    EXPECT_NE(engine::Runtime::FindFirst<game::FloorOpenTrigger>(), nullptr);
    EXPECT_NE(engine::Runtime::FindFirst<game::CameraFollow>(), nullptr);

    // The order follows a level start: the first floor is opened, the blocks get their gems, the
    // pumps are subscribed, and then the money totals are read.
    level.OpenFirstFloors();
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 1);
    for (auto& f : level.PartOfFloor)
        for (auto& b : f.Ground) b->Randomize();
    level.OilSubscribe();
    // Five floors with two pumps each.
    EXPECT_EQ(level.WatchedPumps(), 10);
    EXPECT_GT(level.GetAllLevelMoney(), level.GetCostOnlyOpenFloor(0));
    EXPECT_GT(level.GetCostOpenedFloor(), 0.0);
    // Nothing is compared here; the call just has to get through a complete island.
    level.CountMoney();
}

// Two builds from the same recipe must create the same objects in the same order, because the name
// lists are compared element by element.
TEST_F(IslandBuilderTest, BuildIsDeterministic) {
    auto names = [&] {
        std::vector<std::string> out;
        for (engine::GameObject* go : scene->AllObjects()) out.push_back(go->name());
        return out;
    };
    Build(Island1());
    const auto first = names();
    // The first island has to go completely, or the second list would contain the objects of both
    // builds.
    for (engine::GameObject* go : scene->GetRootGameObjects()) engine::Runtime::DestroyImmediate(*go);
    Build(Island1());
    EXPECT_EQ(names(), first);
}

TEST_F(IslandBuilderTest, CheckerReportsBrokenRecipes) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"no layout version", [](Json& r) { r.erase("layoutVersion"); }, "layoutVersion"},
        {"floor gap", [](Json& r) { r["floors"][2]["floor"] = 3; }, "out of sequence"},
        {"floor without blocks", [](Json& r) { r["floors"][1]["blocks"] = Json::array(); }, "no ground block"},
        {"gems beyond the shards",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["gems"] = {{{"Index", 0}, {"Procent", 60}}, {{"Index", 1}, {"Procent", 60}}};
         },
         "gem shares place"},
        {"unknown gem kind", [](Json& r) { r["floors"][0]["blocks"][0]["gems"][0]["Index"] = 17; }, "gem kind 17"},
        {"one shard row",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["size"] = {10, 2.5, 0.5};
         },
         "two shard rows"},
        {"bad hole", [](Json& r) { r["floors"][0]["pumps"][0]["hole"] = 9; }, "hole index 9"},
        {"bad oil kind", [](Json& r) { r["floors"][4]["pumps"][1]["oil"] = 3; }, "oil kind 3"},
        {"no pumps",
         [](Json& r) {
             for (auto& f : r["floors"]) f["pumps"] = Json::array();
         },
         "no pump"},
        {"lift stops out of order", [](Json& r) { std::swap(r["lifts"][0]["stops"][1], r["lifts"][0]["stops"][2]); },
         "top to bottom"},
        {"lift misses a floor", [](Json& r) { r["lifts"][0]["stops"].erase(5); }, "they count 4 floors"},
        {"lift stop off its floor", [](Json& r) { r["lifts"][0]["stops"][3]["y"] = -14; }, "does not match floor"},
        // Mistyped members would silently build as their defaults.
        {"block x as text", [](Json& r) { r["floors"][0]["blocks"][0]["x"] = "eight"; },
         "floors[0].blocks[0].x: expected a number, got \"eight\""},
        {"block x null", [](Json& r) { r["floors"][0]["blocks"][1]["x"] = nullptr; },
         "floors[0].blocks[1].x: expected a number, got null"},
        {"pump hole as text", [](Json& r) { r["floors"][2]["pumps"][0]["hole"] = "1"; },
         "floors[2].pumps[0].hole: expected a whole number"},
        {"gem share as flag", [](Json& r) { r["floors"][0]["blocks"][0]["gems"][0]["Procent"] = true; },
         "gems[0].Procent: expected a number"},
        {"size of two",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["size"] = {10, 2.5};
         },
         "size: expected [x, y, z]"},
        {"floors as text", [](Json& r) { r["floors"] = "five"; }, "floors: not an array"},
        // Shard grids are bounded before anything is sized.
        {"fine shards", [](Json& r) { r["floors"][0]["blocks"][0]["shard"] = 0.06; }, "shards, more than 5000 a block"},
        {"tiny shards", [](Json& r) { r["floors"][0]["blocks"][0]["shard"] = 1e-6; }, "below the smallest shard"},
        {"huge block",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["size"] = {10000, 10000, 1};
         },
         "each side must be"},
        {"block narrower than a shard",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["size"] = {0.1, 2.5, 1};
         },
         "size and shard give no shards"},
        {"no size",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["size"] = {0, 2.5, 1};
         },
         "each side must be"},
        {"endless shard", [](Json& r) { r["floors"][0]["blocks"][0]["shard"] = 1e308 * 10; }, "shard"},
        // Gem markers and the mine's other ways through.
        {"marker past the shards",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["gemMarkers"] = {{{"shard", 200}, {"Index", 0}}};
         },
         "gemMarkers[0]: shard 200 outside the block's 200 shards"},
        {"marker of no gem",
         [](Json& r) {
             r["floors"][0]["blocks"][0]["gemMarkers"] = {{{"shard", 3}, {"Index", 17}}};
         },
         "gemMarkers[0]: gem kind 17"},
        {"shaft foot above its mouth",
         [](Json& r) {
             r["mineShafts"] = {{{"name", "S"}, {"mouth", {19.5, 0, 4}}, {"footY", 2}}};
         },
         "foot must lie below"},
        {"shaft without a mouth",
         [](Json& r) {
             r["mineShafts"] = {{{"name", "S"}, {"footY", -5}}};
         },
         "mouth: missing"},
        {"mine lift of one stop",
         [](Json& r) {
             r["mineLifts"] = {{{"x", 1.5}, {"stops", {{{"y", -25}}}}}};
         },
         "at least two stops"},
        {"mine lift upwards",
         [](Json& r) {
             r["mineLifts"] = {{{"x", 1.5}, {"stops", {{{"y", -25}}, {{"y", -20}}}}}};
         },
         "stops run top to bottom"},
        {"passage without its side",
         [](Json& r) {
             r["rotationPassages"] = {{{"position", {-17, -20, 4}}, {"defaultPoint", {-16, -20, 4}}}};
         },
         "rotationPassages[0].sidePoint: missing"},
        {"way home as text",
         [](Json& r) {
             r["teleports"] = {{{"position", "deep"}}};
         },
         "teleports[0].position: expected [x, y, z]"},
        // The ground's look and the portrait view.
        {"grass out of range",
         [](Json& r) {
             r["level"]["look"]["grass"] = {1.4, 0.5, 0.2};
         },
         "level.look.grass: expected a colour"},
        {"relief of a hill", [](Json& r) { r["level"]["look"]["relief"] = 3; }, "level.look.relief: expected a height"},
        {"tufts below none", [](Json& r) { r["level"]["look"]["tufts"] = -5; },
         "level.look.tufts: expected a whole number from 0 to 400"},
        {"half a rock", [](Json& r) { r["level"]["look"]["rocks"] = 2.5; },
         "level.look.rocks: expected a whole number"},
        {"fences as a number", [](Json& r) { r["level"]["look"]["fences"] = 1; },
         "level.look.fences: expected true or false"},
        {"no flower colours", [](Json& r) { r["level"]["look"]["flowerColours"] = Json::array(); },
         "level.look.flowerColours: expected a list of 1 to 8"},
        {"misspelt look member", [](Json& r) { r["level"]["look"]["tuft"] = 3; }, "level.look: unknown member tuft"},
        {"look as text", [](Json& r) { r["level"]["look"] = "green"; }, "level.look: expected an object"},
        {"portrait view from under the grass", [](Json& r) { r["camera"]["portraitSurface"]["angle"] = -20; },
         "camera.portraitSurface.angle: expected a number from 10 to 80"},
        {"portrait view as a list",
         [](Json& r) {
             r["camera"]["portraitSurface"] = {16, 40};
         },
         "camera.portraitSurface: expected an object"},
        {"too many on the island",
         [](Json& r) {
             Json block = r["floors"][0]["blocks"][0];
             block["size"] = {20, 5, 4};  // 40 * 10 * 8 = 3200 shards, within a block's budget
             for (int i = 0; i < 32; ++i) r["floors"][0]["blocks"].push_back(block);
         },
         "more than 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json recipe = Island1();
        c.breakIt(recipe);
        const auto problems = game::IslandBuilder::Check(recipe);
        bool found = false;
        for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among " << problems.size() << " problems"
                           << (problems.empty() ? "" : ": " + problems.front());
    }
    game::GameSettingsData balance = game::GameContent::Balance();
    balance.groundShardLevel.resize(1);
    game::GameContent::SetBalance(balance);
    const auto problems = game::IslandBuilder::Check(Island1());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("two ground materials"), std::string::npos);
}

// A recipe whose blocks the checker refuses to size is never built, so it cannot exhaust memory.
TEST_F(IslandBuilderTest, ABlockTooFineToSizeIsNotBuilt) {
    Json recipe = Island1();
    recipe["floors"][0]["blocks"][0]["shard"] = 0.06;  // 167 * 42 * 17 shards
    // The capture has to exist before the build, because the refusal is logged while building.
    engine::LogCapture log;
    game::IslandBuilder::Build(*scene, recipe);
    // One bad block on floor 0 is enough to keep out the blocks of all floors, not just its own.
    EXPECT_TRUE(engine::Runtime::FindAll<game::RandomizeGemsSpawn>(true).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shards, more than 5000"));
}

// Bad input has to come back as false, as a list of problems or as a log line, and must not end in
// an exception.
TEST_F(IslandBuilderTest, MissingOrMalformedRecipeFileIsAnErrorNotACrash) {
    Json recipe;
    std::string error;
    engine::LogCapture log;
    EXPECT_FALSE(game::IslandBuilder::LoadRecipe("/nonexistent/island.json", recipe, &error));
    EXPECT_FALSE(error.empty());
    // The top level must be an object; an array has to be reported rather than indexed by key.
    EXPECT_FALSE(game::IslandBuilder::Check(Json::array()).empty());
    Build(Json{{"floors", "not an array"}});  // logs, builds what it can
}

}  // namespace
}  // namespace mining_test
