// The kinds of find a recipe's "chests" may name: each passes the check, builds its own openable
// from its template and takes its own settings; an unknown kind, a setting out of range or a
// balance table naming a find the game does not have is a content error.
#include "FindsFixture.h"

#include "engine/core/Log.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameSettingsData.h"
#include "game/mining/ChestController.h"
#include "game/mining/ChestRigidbodyController.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/NewWeaponTake.h"
#include "game/mining/TackedUpObject.h"
#include "game/mining/TrolleysController.h"
#include "game/mining/TrolleysItem.h"

#include <typeinfo>

using namespace finds_test;
using namespace game;

namespace {

class FindsKindsTest : public FindsFixture {
protected:
    void SetUp() override {
        FindsFixture::SetUp();
        scene = &rt.scenes().CreateScene("Kinds");
        rt.scenes().SetActiveScene(*scene);
    }
    // Builds one entry of a chests section and hands back the object it made, if any.
    engine::GameObject* BuildOne(Json entry) {
        entry["name"] = "Built";
        entry["position"] = {0, 0, 0};
        const Json recipe = {{"chests", Json::array({entry})}};
        IslandBuildContext context{*scene, recipe, nullptr, {}};
        {
            engine::Runtime::BuildScope scope;
            FindsParts::BuildChests(context, recipe["chests"]);
        }
        return engine::GameObject::Find("Built");
    }
    static std::vector<std::string> Check(Json entry) {
        entry["position"] = {0, 0, 0};
        std::vector<std::string> problems;
        FindsParts::CheckChests(Json::object(), Json::array({entry}), problems);
        return problems;
    }
    void Drop(engine::GameObject* built) {
        if (built) engine::Runtime::DestroyImmediate(*built);
        Tick();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(FindsKindsTest, EachKindPassesTheCheckAndBuildsItsOwnOpenableFromItsTemplate) {
    struct Case {
        const char* kind;
        const char* templateName;
        const std::type_info& openable;
    };
    const Case cases[] = {
        {"moneyChest", "ChestWood", typeid(ChestController)},   {"powerChest", "ChestIron", typeid(ChestController)},
        {"box", "BoxPlanks", typeid(ChestRigidbodyController)}, {"trolley", "Trolley", typeid(TrolleysController)},
        {"bundle", "TackedUpObject", typeid(TackedUpObject)},   {"pick", "NewWeaponTake", typeid(NewWeaponTake)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Check({{"kind", c.kind}}), std::vector<std::string>{});
        const FindsTemplates::Kind* row = FindsTemplates::Find(c.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->templateName, c.templateName);
        EXPECT_EQ(FindsTemplates::OfTemplate(c.templateName), row);
        EXPECT_TRUE(FindsTemplates::Has(c.templateName));
        // By its kind or by its template name, the same object.
        for (const Json& entry : {Json{{"kind", c.kind}}, Json{{"template", c.templateName}}}) {
            engine::GameObject* built = BuildOne(entry);
            ASSERT_NE(built, nullptr) << entry.dump();
            const OpenableLevelEnvironment* openable = built->GetComponent<OpenableLevelEnvironment>();
            ASSERT_NE(openable, nullptr);
            EXPECT_EQ(typeid(*openable), c.openable);
            Drop(built);
        }
    }
    // Every row of the table is one of the cases above.
    EXPECT_EQ(FindsTemplates::Kinds().size(), std::size(cases));
}

TEST_F(FindsKindsTest, AnUnknownKindIsAContentErrorAndBuildsNothing) {
    struct Case {
        Json entry;
        const char* problem;
    };
    // A template that is no find (an item, a secret floor) is no kind a recipe may place either.
    const Case cases[] = {
        {{{"kind", "bakery"}}, "chests[0]: unknown kind \"bakery\""},
        {{{"position", {0, 0, 0}}}, "chests[0]: unknown kind \"\""},
        {{{"template", "SecretFloorCave"}}, "chests[0]: unknown kind \"SecretFloorCave\""},
        {{{"template", "TeleportStone"}, {"kind", "moneyChest"}}, "chests[0]: unknown kind \"TeleportStone\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        EXPECT_EQ(Check(c.entry), std::vector<std::string>{c.problem});
        engine::LogCapture log;
        engine::GameObject* built = BuildOne(c.entry);
        EXPECT_EQ(built, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "chest Built of unknown kind"));
        Drop(built);
    }
    EXPECT_EQ(FindsTemplates::Find("bakery"), nullptr);
}

TEST_F(FindsKindsTest, AKindsOwnSettingsAreCheckedAndPutOnWhatItBuilds) {
    // Values that differ from every template's own.
    const Json pick = {{"kind", "pick"}, {"countLevelUpdate", 3}, {"indexPick", 2}};
    EXPECT_EQ(Check(pick), std::vector<std::string>{});
    engine::GameObject* built = BuildOne(pick);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(built->GetComponent<NewWeaponTake>(), nullptr);
    EXPECT_EQ(built->GetComponent<NewWeaponTake>()->countLevelUpdate, 3);
    EXPECT_EQ(built->GetComponent<NewWeaponTake>()->indexPick, 2);
    Drop(built);

    const Json trolley = {{"kind", "trolley"}, {"gems", {4, 0, 1}}};
    EXPECT_EQ(Check(trolley), std::vector<std::string>{});
    built = BuildOne(trolley);
    ASSERT_NE(built, nullptr);
    auto* gems = dynamic_cast<TrolleysItem*>(built->GetComponent<TrolleysController>()->item.Get());
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->countGemOnIndex, (std::vector<int32_t>{4, 0, 1}));
    Drop(built);

    const size_t gemKinds = GameSettings::Data().GemsUtil().size();
    struct Case {
        Json entry;
        const char* problem;
    };
    const Case cases[] = {
        {{{"kind", "pick"}, {"countLevelUpdate", -1}}, "countLevelUpdate must be a whole number from 0"},
        {{{"kind", "pick"}, {"indexPick", "2"}}, "indexPick must be a whole number from 0"},
        {{{"kind", "pick"}, {"indexPick", 1.5}}, "indexPick must be a whole number from 0"},
        {{{"kind", "trolley"}, {"gems", {2, -1}}}, "gems must be whole numbers from 0"},
        {{{"kind", "trolley"}, {"gems", {2, "x"}}}, "gems must be whole numbers from 0"},
        {{{"kind", "trolley"}, {"gems", 3}}, "gems must be a list of at most"},
        {{{"kind", "trolley"}, {"gems", Json(std::vector<int>(gemKinds + 1, 1))}}, "gems must be a list of at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        const auto problems = Check(c.entry);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind("chests[0]: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST_F(FindsKindsTest, TheBalanceNamesOnlyFindsAndSecretFloorsTheGameHas) {
    EXPECT_EQ(FindsTemplates::CheckBalance(GameSettings::Data()), std::vector<std::string>{});
    struct Case {
        void (*damage)(GameSettingsData&);
        const char* problem;
    };
    const Case cases[] = {
        {[](GameSettingsData& s) { s.chestPrefabs[2] = "ChestGold"; },
         "chestPrefabs[2]: \"ChestGold\" is no kind of find"},
        // The spawner places openables: an item is no chest.
        {[](GameSettingsData& s) { s.chestPrefabs[0] = "ChestMoney"; },
         "chestPrefabs[0]: \"ChestMoney\" is no kind of find"},
        {[](GameSettingsData& s) { s.SecretPrefabs[1] = "ChestWood"; },
         "SecretPrefabs[1]: \"ChestWood\" is no secret floor"},
        {[](GameSettingsData& s) { s.teleport = "Trolley"; }, "teleport: \"Trolley\" is no item a find releases"},
        // A name of any length is shown by its first 64 characters.
        {[](GameSettingsData& s) { s.SecretPrefabs[0] = std::string(64, 'S') + std::string(100000, 'x'); },
         "SecretPrefabs[0]: \"SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\" is no secret floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        GameSettingsData settings = GameSettings::Data();
        c.damage(settings);
        EXPECT_EQ(FindsTemplates::CheckBalance(settings), std::vector<std::string>{c.problem});
    }
}

}  // namespace
