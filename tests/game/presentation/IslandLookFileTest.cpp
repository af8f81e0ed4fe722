// The island look files: every shipped one reads without a problem and gives each island its own
// mine, and a bad file or value is named in a problem while the default stands in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/json/Json.h"
#include "game/flow/GameContent.h"
#include "game/presentation/IslandLook.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

TEST(IslandLookFileTest, EveryIslandHasItsOwnLookAndItReadsCleanly) {
    game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    std::set<std::tuple<float, float, float>> rocks;
    for (int n = 1; n <= 10; ++n) {
        const fs::path file = game::IslandLook::FileFor("Level_" + std::to_string(n));
        ASSERT_TRUE(fs::exists(file)) << file;
        std::vector<std::string> problems;
        const game::IslandLook look = game::IslandLook::Load(file, problems);
        EXPECT_TRUE(problems.empty()) << file << ": " << problems.front();
        rocks.insert({look.rock.r, look.rock.g, look.rock.b});
    }
    EXPECT_EQ(rocks.size(), 10u) << "each island's mine has a rock colour of its own";
    EXPECT_TRUE(game::IslandLook::FileFor("Bare").empty());
    EXPECT_TRUE(game::IslandLook::FileFor("Level_x").empty());
}

TEST(IslandLookFileTest, ABadValueIsNamedAndKeepsTheDefault) {
    const game::IslandLook fallback;
    struct Case {
        Json json;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {{{"rock", {1.5, 0.2, 0.2}}}, "rock must be a colour"},
        {{{"rock", "brown"}}, "rock must be a colour"},
        {{{"lampRadius", 500}}, "lampRadius must be a number from 1 to 20"},
        {{{"sunDirection", {0, 1, 0}}}, "sunDirection must be [x, y, z] pointing down"},
        {{{"strata", Json::array()}}, "strata must be a list of 1 to 16 colours"},
        {{{"mineSun", true}}, "mineSun must be a number from 0 to 1"},
        {{{"rocck", {0.1, 0.1, 0.1}}}, "unknown key rocck"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const game::IslandLook look = game::IslandLook::FromJson(c.json, problems);
        ASSERT_EQ(problems.size(), 1u) << c.json.dump();
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(look.rock, fallback.rock);
        EXPECT_EQ(look.lampRadius, fallback.lampRadius);
        EXPECT_EQ(look.sunDirection, fallback.sunDirection);
        EXPECT_EQ(look.strata, fallback.strata);
        EXPECT_EQ(look.mineSun, fallback.mineSun);
    }
    // Good values next to a bad one are still read; notes are skipped.
    std::vector<std::string> problems;
    const game::IslandLook look =
        game::IslandLook::FromJson({{"_why", "a note"}, {"rock", {0.1, 0.2, 0.3}}, {"lampSpacing", -4}}, problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(look.rock, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(look.lampSpacing, fallback.lampSpacing);
}

TEST(IslandLookFileTest, AFileThatIsNoLookGivesTheDefaultLook) {
    const fs::path dir = fs::temp_directory_path() / ("deepisle_looks_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&dir](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const struct {
        fs::path file;
        std::string problem;
    } cases[] = {
        {dir / "missing.json", "no look file"},
        {write("broken.json", "{\"rock\": [0.1, "), "not JSON"},
        {write("deep.json", "{\"rock\": " + deep + "}"), "nested deeper than 8 levels"},
        {write("big.json", "{\"_why\": \"" + std::string(70 * 1024, 'x') + "\"}"), "more than a look file's"},
        {write("list.json", "[1, 2, 3]"), "a look is an object"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const game::IslandLook look = game::IslandLook::Load(c.file, problems);
        ASSERT_EQ(problems.size(), 1u) << c.file;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(look.rock, game::IslandLook{}.rock);
    }
    fs::remove_all(dir);
}

}  // namespace
