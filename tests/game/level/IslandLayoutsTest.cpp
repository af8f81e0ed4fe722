// Every island of the chain is its own place: no two share their surface's arrangement or their
// mine's ground, and every later island holds each of the mine's ways through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/json/Json.h"
#include "game/level/IslandBuilder.h"

namespace {

using engine::json::Json;

constexpr int kIslands = 10;

Json Recipe(int island) {
    Json recipe;
    std::string error;
    const std::string name =
        std::string("islands/island_") + (island < 10 ? "0" : "") + std::to_string(island) + ".json";
    EXPECT_TRUE(game::IslandBuilder::LoadRecipe(std::filesystem::path(DEEPISLE_CONTENT_DIR) / name, recipe, &error))
        << error;
    return recipe;
}

glm::vec3 At(const Json& v) {
    return v.is_array() && v.size() == 3 ? glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>())
                                         : glm::vec3(0.0f);
}

// Where the player finds the island's buildings: shops, stands, the mine's entrance, the dock and
// the idle station.
std::vector<glm::vec3> Surface(const Json& recipe) {
    std::vector<glm::vec3> out;
    for (const char* section : {"shops", "stands"})
        if (recipe.contains(section))
            for (const Json& entry : recipe[section]) out.push_back(At(entry["position"]));
    for (const char* section : {"mineEntrance", "dock", "idleIncome"})
        if (recipe.contains(section)) out.push_back(At(recipe[section]["position"]));
    return out;
}

struct Box {
    glm::vec3 centre, size;
    bool operator==(const Box& o) const {
        return glm::length(centre - o.centre) < 0.01f && glm::length(size - o.size) < 0.01f;
    }
};

// Per floor, the boxes of its ground blocks.
std::vector<std::vector<Box>> Mine(const Json& recipe) {
    std::vector<std::vector<Box>> floors;
    const float mineZ = recipe["level"].value("mineZ", 0.0f);
    for (const Json& floor : recipe["floors"]) {
        std::vector<Box> boxes;
        for (const Json& block : floor["blocks"])
            boxes.push_back(
                {{block.value("x", 0.0f), floor.value("y", 0.0f), block.value("z", mineZ)}, At(block["size"])});
        floors.push_back(std::move(boxes));
    }
    return floors;
}

bool Contains(const std::vector<Box>& boxes, const Box& box) {
    for (const Box& b : boxes)
        if (b == box) return true;
    return false;
}

bool SameGround(const std::vector<Box>& a, const std::vector<Box>& b) {
    if (a.size() != b.size()) return false;
    for (const Box& box : a)
        if (!Contains(b, box)) return false;
    return true;
}

// Alike above: half or more of one island's buildings stand (within a unit) where the other has one.
bool AlikeAbove(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    size_t shared = 0;
    for (const glm::vec3& p : a)
        for (const glm::vec3& q : b)
            if (glm::length(p - q) < 1.0f) {
                ++shared;
                break;
            }
    return 2 * shared >= std::min(a.size(), b.size());
}

// Alike below: a quarter or more of the floors both have hold the same ground, or half or more of
// the blocks of the smaller mine sit, as they are, on the same floor of the other.
bool AlikeBelow(const std::vector<std::vector<Box>>& a, const std::vector<std::vector<Box>>& b) {
    const size_t floors = std::min(a.size(), b.size());
    size_t sameFloors = 0, sameBlocks = 0, blocksA = 0, blocksB = 0;
    for (size_t f = 0; f < floors; ++f) {
        sameFloors += SameGround(a[f], b[f]) ? 1 : 0;
        for (const Box& box : a[f]) sameBlocks += Contains(b[f], box) ? 1 : 0;
    }
    for (const auto& floor : a) blocksA += floor.size();
    for (const auto& floor : b) blocksB += floor.size();
    return 4 * sameFloors >= floors || 2 * sameBlocks >= std::min(blocksA, blocksB);
}

TEST(IslandLayoutsTest, NoTwoIslandsAreAlikeAboveOrBelowGround) {
    std::vector<Json> recipes;
    for (int i = 1; i <= kIslands; ++i) recipes.push_back(Recipe(i));
    for (int i = 0; i < kIslands; ++i) {
        const auto mine = Mine(recipes[i]);
        // Within an island, too, the floors differ.
        size_t repeats = 0;
        for (size_t f = 1; f < mine.size(); ++f) repeats += SameGround(mine[f], mine[f - 1]) ? 1 : 0;
        if (i > 0) {
            EXPECT_EQ(repeats, 0u) << "island " << i + 1 << " repeats a floor's ground on the next floor";
        }
        for (int j = i + 1; j < kIslands; ++j) {
            EXPECT_FALSE(AlikeAbove(Surface(recipes[i]), Surface(recipes[j])))
                << "islands " << i + 1 << " and " << j + 1 << " arrange their surface alike";
            EXPECT_FALSE(AlikeBelow(mine, Mine(recipes[j])))
                << "islands " << i + 1 << " and " << j + 1 << " lay out their mine alike";
        }
    }
}

TEST(IslandLayoutsTest, TheCheckTellsAlikeIslandsApart) {
    // One island against itself, and against a copy with one block moved, is alike; a mine whose
    // every floor differs is not.
    const Json recipe = Recipe(7);
    Json moved = recipe;
    moved["floors"][0]["blocks"][0]["x"] = moved["floors"][0]["blocks"][0]["x"].get<float>() + 0.5f;
    EXPECT_TRUE(AlikeBelow(Mine(recipe), Mine(recipe)));
    EXPECT_TRUE(AlikeBelow(Mine(recipe), Mine(moved)));
    EXPECT_TRUE(AlikeAbove(Surface(recipe), Surface(recipe)));
    Json shifted = recipe;
    for (Json& floor : shifted["floors"])
        for (Json& block : floor["blocks"]) block["x"] = block["x"].get<float>() + 1.0f;
    EXPECT_FALSE(AlikeBelow(Mine(recipe), Mine(shifted)));
}

TEST(IslandLayoutsTest, EveryLaterIslandHoldsEachWayThroughItsMine) {
    for (int i = 2; i <= kIslands; ++i) {
        SCOPED_TRACE("island " + std::to_string(i));
        const Json recipe = Recipe(i);
        const size_t floors = recipe["floors"].size();
        EXPECT_GE(floors, 6u);
        EXPECT_LE(floors, 8u);
        ASSERT_EQ(recipe["lifts"].size(), 2u) << "a surface lift and a second one further down";
        size_t stops = 0;
        for (const Json& lift : recipe["lifts"]) stops += lift["stops"].size();
        EXPECT_EQ(stops - recipe["lifts"].size(), floors) << "the lifts count every floor";
        bool swipe = false;
        for (const Json& stairs : recipe["stairs"])
            for (const Json& landing : stairs["landings"]) swipe = swipe || landing.value("swipe", false);
        EXPECT_TRUE(swipe) << "swipe stairs";
        for (const char* section : {"floorTriggers", "mineLifts", "rotationPassages"})
            EXPECT_TRUE(recipe.contains(section) && !recipe[section].empty()) << section;
        EXPECT_TRUE(game::IslandBuilder::Check(recipe).empty());
    }
}

}  // namespace
