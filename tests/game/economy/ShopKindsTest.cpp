// The kinds of shop and stand a recipe may name: each builds its own trigger and wears its own
// model, and an unknown kind is a content error and builds nothing.
#include "EconomyFixture.h"

#include "engine/core/Log.h"
#include "game/economy/EconomyParts.h"
#include "game/economy/GemShopTrigger.h"
#include "game/economy/MineUpgradeTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/economy/ToolsShopTrigger.h"

using namespace economy_test;
using engine::json::Json;

namespace {

class ShopKindsTest : public EconomyFixture {
protected:
    // Builds one entry of a shops or stands section and hands back the object it made.
    engine::GameObject* BuildOne(const std::string& section, const std::string& kind) {
        const Json recipe = {{section, Json::array({{{"kind", kind}, {"name", "Built"}, {"position", {0, 0, 0}}}})}};
        game::IslandBuildContext context{*scene, recipe, nullptr, {}};
        engine::Runtime::BuildScope scope;
        if (section == "shops") game::EconomyParts::BuildShops(context, recipe[section]);
        else game::EconomyParts::BuildStands(context, recipe[section]);
        return engine::GameObject::Find("Built");
    }
    static std::vector<std::string> Check(const std::string& section, const std::string& kind) {
        const Json entries = Json::array({{{"kind", kind}, {"position", {0, 0, 0}}}});
        std::vector<std::string> problems;
        if (section == "shops") game::EconomyParts::CheckShops(Json::object(), entries, problems);
        else game::EconomyParts::CheckStands(Json::object(), entries, problems);
        return problems;
    }
};

TEST_F(ShopKindsTest, EachKindPassesTheCheckBuildsItsTriggerAndNamesItsModel) {
    struct Case {
        const char* section;
        const char* kind;
        game::ModelKind model;
        bool (*hasTrigger)(const engine::GameObject&);
    };
    const Case cases[] = {
        {"shops", "oil", game::ModelKind::OilShop,
         [](const engine::GameObject& go) { return go.GetComponent<game::OilShopTrigger>() != nullptr; }},
        {"shops", "gem", game::ModelKind::GemShop,
         [](const engine::GameObject& go) { return go.GetComponent<game::GemShopTrigger>() != nullptr; }},
        {"shops", "tool", game::ModelKind::ToolShop,
         [](const engine::GameObject& go) { return go.GetComponent<game::ToolsShopTrigger>() != nullptr; }},
        {"stands", "mineUpgrade", game::ModelKind::UpgradeStand,
         [](const engine::GameObject& go) { return go.GetComponent<game::MineUpgradeTrigger>() != nullptr; }},
        {"stands", "pump", game::ModelKind::PumpStand,
         [](const engine::GameObject& go) { return go.transform().childCount() > 0; }},
    };
    size_t shops = 0, stands = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.kind);
        (std::string(c.section) == "shops" ? shops : stands)++;
        EXPECT_EQ(Check(c.section, c.kind), std::vector<std::string>{});
        const auto& kinds =
            std::string(c.section) == "shops" ? game::EconomyParts::ShopKinds() : game::EconomyParts::StandKinds();
        const game::EconomyParts::Kind* row = game::EconomyParts::Find(kinds, c.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->model, c.model);
        engine::GameObject* built = BuildOne(c.section, c.kind);
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(c.hasTrigger(*built));
        engine::Runtime::DestroyImmediate(*built);
        Tick();
    }
    // Every row of the tables is one of the cases above.
    EXPECT_EQ(game::EconomyParts::ShopKinds().size(), shops);
    EXPECT_EQ(game::EconomyParts::StandKinds().size(), stands);
}

TEST_F(ShopKindsTest, AnUnknownKindIsAContentErrorAndBuildsNothing) {
    for (const char* section : {"shops", "stands"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(Check(section, "bakery"), std::vector<std::string>{std::string(section) + "[0]: unknown kind"});
        EXPECT_EQ(Check(section, ""), std::vector<std::string>{std::string(section) + "[0]: unknown kind"});
        EXPECT_EQ(game::EconomyParts::Find(section == std::string("shops") ? game::EconomyParts::ShopKinds()
                                                                           : game::EconomyParts::StandKinds(),
                                           "bakery"),
                  nullptr);
        engine::LogCapture log;
        engine::GameObject* built = BuildOne(section, "bakery");
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->transform().childCount(), 0u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "of unknown kind \"bakery\" is left empty"));
        engine::Runtime::DestroyImmediate(*built);
        Tick();
    }
}

}  // namespace
