// The start-up content check on damaged copies of the shipped content: every island recipe and
// every settings file, present, well-formed and of the right types, or the start stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/ContentCheck.h"
#include "engine/json/Json.h"
#include "game/flow/LevelSpawner.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

// A fresh copy of the shipped content per case, under the test's own temp folder.
class ContentCopy {
public:
    explicit ContentCopy(const std::string& name)
        : dir_(fs::temp_directory_path() / ("deepisle-content-" + std::to_string(::getpid())) / name) {
        fs::remove_all(dir_);
        fs::create_directories(dir_.parent_path());
        fs::copy(DEEPISLE_CONTENT_DIR, dir_, fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

    void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
        Json json;
        ASSERT_TRUE(engine::json::ReadFile(dir_ / file, json));
        change(json);
        std::ofstream(dir_ / file, std::ios::trunc) << json.dump(2);
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file, std::ios::trunc) << text;
    }
    void Remove(const std::string& file) const { fs::remove(dir_ / file); }

private:
    fs::path dir_;
};

struct Damage {
    const char* name;
    const char* file;  // the file the error must name
    std::function<void(const ContentCopy&)> apply;
    const char* problem;  // a fragment of the reported problem
};

TEST(ContentCheck, TheShippedContentIsSoundAndEveryIslandHasItsOwnRecipe) {
    const auto error = deepisle::CheckContent(DEEPISLE_CONTENT_DIR);
    ASSERT_FALSE(error.has_value()) << error->Line();
    for (int island = 1; island <= game::LevelSpawner::CountLevels(); ++island) {
        const Json* recipe = deepisle::CheckedRecipe(island);
        ASSERT_NE(recipe, nullptr) << "island " << island;
        EXPECT_EQ((*recipe)["name"].get<std::string>(), "Level_" + std::to_string(island));
    }
}

TEST(ContentCheck, EveryDamagedFileStopsTheStartAndNamesItself) {
    const Damage cases[] = {
        {"island 3 missing", "islands/island_03.json", [](auto& c) { c.Remove("islands/island_03.json"); },
         "cannot open"},
        {"island 7 missing, 8 to 10 there", "islands/island_07.json",
         [](auto& c) { c.Remove("islands/island_07.json"); }, "missing, though island_08.json follows it"},
        {"island 10 not JSON", "islands/island_10.json",
         [](auto& c) { c.Write("islands/island_10.json", "{\"name\": "); }, "parse error"},
        {"island 5 floor out of order", "islands/island_05.json",
         [](auto& c) { c.Edit("islands/island_05.json", [](Json& j) { j["floors"][1]["floor"] = 4; }); },
         "out of sequence"},
        {"island 2 pump hole", "islands/island_02.json",
         [](auto& c) { c.Edit("islands/island_02.json", [](Json& j) { j["floors"][0]["pumps"][0]["hole"] = 9; }); },
         "hole index 9"},
        {"island 4 chest of no kind", "islands/island_04.json",
         [](auto& c) { c.Edit("islands/island_04.json", [](Json& j) { j["chests"][0]["kind"] = "bakery"; }); },
         "chests[0]: unknown kind \"bakery\""},
        {"island 6 secret floor of no kind", "islands/island_06.json",
         [](auto& c) {
             c.Edit("islands/island_06.json", [](Json& j) { j["secretSpots"]["defaults"][1] = "SecretFloorLava"; });
         },
         "secretSpots.defaults[1]: unknown secret floor \"SecretFloorLava\""},
        {"balance chest of no kind", "settings/balance.json",
         [](auto& c) { c.Edit("settings/balance.json", [](Json& j) { j["chestPrefabs"][1] = "ChestGold"; }); },
         "chestPrefabs[1]: \"ChestGold\" is no kind of find"},
        {"balance secret floor of no kind", "settings/balance.json",
         [](auto& c) { c.Edit("settings/balance.json", [](Json& j) { j["SecretPrefabs"][0] = "SecretFloorLava"; }); },
         "SecretPrefabs[0]: \"SecretFloorLava\" is no secret floor"},
        {"boosters missing", "settings/boosters.json", [](auto& c) { c.Remove("settings/boosters.json"); },
         "cannot open"},
        {"booster time as text", "settings/boosters.json",
         [](auto& c) { c.Edit("settings/boosters.json", [](Json& j) { j["power"]["DefaultTime"] = "30"; }); },
         "DefaultTime"},
        {"cohort flag as text", "settings/ab_settings.json",
         [](auto& c) { c.Edit("settings/ab_settings.json", [](Json& j) { j["isReward"] = "yes"; }); },
         "isReward: expected true or false"},
        {"unknown cohort flag", "settings/ab_settings.json",
         [](auto& c) { c.Edit("settings/ab_settings.json", [](Json& j) { j["isRewards"] = true; }); }, "unknown flag"},
        {"variant without substitutions", "settings/ab_versions.json",
         [](auto& c) { c.Edit("settings/ab_versions.json", [](Json& j) { j["versions"][0].erase("substitutions"); }); },
         "substitutions: missing"},
        {"substitution of no kind", "settings/ab_versions.json",
         [](auto& c) {
             c.Edit("settings/ab_versions.json", [](Json& j) { j["versions"][2]["substitutions"][0]["kind"] = "AB9"; });
         },
         "connectivity_watch"},
        {"platform named nowhere", "settings/platform_settings.json",
         [](auto& c) { c.Edit("settings/platform_settings.json", [](Json& j) { j["nowPlatform"] = "nowhere"; }); },
         "Parameter Err"},
        {"privacy policy as text", "settings/platform_settings.json",
         [](auto& c) {
             c.Edit("settings/platform_settings.json", [](Json& j) { j["settings"][0]["privacyPolicy"] = "1"; });
         },
         "settings[0].privacyPolicy: expected a whole number"},
        {"advert id as number", "settings/platform_settings.json",
         [](auto& c) {
             c.Edit("settings/platform_settings.json", [](Json& j) { j["settings"][0]["advInfo"]["appId"] = 12; });
         },
         "advInfo.appId: expected a text"},
        {"services missing", "settings/services.json", [](auto& c) { c.Remove("settings/services.json"); },
         "cannot open"},
        {"detection as text", "settings/services.json",
         [](auto& c) { c.Edit("settings/services.json", [](Json& j) { j["enableDetection"] = "yes"; }); },
         "enableDetection: expected true or false, got \"yes\""},
        {"host as number", "settings/services.json",
         [](auto& c) { c.Edit("settings/services.json", [](Json& j) { j["identityHost"] = 0; }); },
         "identityHost: expected a text"},
        {"hold time as text", "settings/services.json",
         [](auto& c) { c.Edit("settings/services.json", [](Json& j) { j["privacyHoldSeconds"] = "3"; }); },
         "privacyHoldSeconds"},
        {"analytics without tokens", "settings/analytics_settings.json",
         [](auto& c) { c.Edit("settings/analytics_settings.json", [](Json& j) { j.erase("eventTokens"); }); },
         "eventTokens: missing"},
        {"balance missing", "settings/balance.json", [](auto& c) { c.Remove("settings/balance.json"); }, "balance"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        const ContentCopy copy(std::string(d.name).substr(0, 20) + std::to_string(&d - cases));
        d.apply(copy);
        const auto error = deepisle::CheckContent(copy.dir());
        EXPECT_TRUE(error.has_value());
        if (!error) continue;
        EXPECT_EQ(fs::path(error->file), copy.dir() / d.file);
        EXPECT_NE(error->Line().find(d.problem), std::string::npos) << error->Line();
        // A failed check leaves no recipe for the scenes to build from.
        EXPECT_EQ(deepisle::CheckedRecipe(1), nullptr);
    }
}

}  // namespace
