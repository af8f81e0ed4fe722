// The secret-floor templates, one row each: every row builds its room with the ground, pump and
// chest its settings name and passes its check; a row or a recipe naming what the game does not
// have is a content error.
#include "FindsFixture.h"

#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameSettings.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/SecretFloorObject.h"
#include "game/mining/SecretFloorParts.h"

using namespace finds_test;
using namespace game;

namespace {

class SecretFloorKindsTest : public FindsFixture {
protected:
    void SetUp() override {
        FindsFixture::SetUp();
        scene = &rt.scenes().CreateScene("Kinds");
        rt.scenes().SetActiveScene(*scene);
    }
    static std::vector<std::string> CheckSpots(const Json& section) {
        std::vector<std::string> problems;
        FindsParts::CheckSecretSpots(Json::object(), section, problems);
        return problems;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SecretFloorKindsTest, EveryRowBuildsItsRoomWithWhatItHoldsAndPassesItsCheck) {
    struct Case {
        const char* name;
        int gemKind;
        int oilKind;
        const char* chest;
    };
    const Case cases[] = {
        {"SecretFloorCave", 2, 1, "ChestWood"},
        {"SecretFloorCrystal", 3, 2, "ChestIron"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SecretFloorParts::Kind* row = SecretFloorParts::Find(c.name);
        ASSERT_NE(row, nullptr);
        std::vector<std::string> problems;
        row->check(*row, GameSettings::Data(), problems);
        EXPECT_EQ(problems, std::vector<std::string>{});

        engine::Template tmpl = FindsTemplates::Get(c.name);
        ASSERT_TRUE(tmpl);
        engine::GameObject* room = nullptr;
        {
            engine::Runtime::BuildScope scope;
            room = &tmpl(nullptr);
        }
        EXPECT_EQ(room->name(), c.name);
        ASSERT_NE(room->GetComponent<SecretFloorObject>(), nullptr);
        EXPECT_TRUE(room->GetComponent<SecretFloorObject>()->teleport);
        const auto blocks = room->GetComponentsInChildren<RandomizeGemsSpawn>(true);
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_FALSE(blocks[0]->gemsOnGround.empty());
        EXPECT_EQ(blocks[0]->gemsOnGround[0].Index, c.gemKind);
        const auto pumps = room->GetComponentsInChildren<OilPumpTrigger>(true);
        ASSERT_EQ(pumps.size(), 1u);
        EXPECT_EQ(pumps[0]->IndexOil, c.oilKind);
        const auto chests = room->GetComponentsInChildren<OpenableLevelEnvironment>(true);
        ASSERT_EQ(chests.size(), 1u);
        EXPECT_EQ(chests[0]->gameObject().name(), c.chest);
        engine::Runtime::DestroyImmediate(*room);
        Tick();
    }
    EXPECT_EQ(SecretFloorParts::Kinds().size(), std::size(cases));
}

TEST_F(SecretFloorKindsTest, ARowHoldingWhatTheBalanceDoesNotHaveIsRefused) {
    SecretFloorParts::Kind row = *SecretFloorParts::Find("SecretFloorCave");
    const int gems = static_cast<int>(GameSettings::Data().GemsUtil().size());
    row.holds = {gems, -1, "ChestGold"};
    std::vector<std::string> problems;
    row.check(row, GameSettings::Data(), problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "secret floor SecretFloorCave: gem kind " + std::to_string(gems) +
                               " outside the gem table (" + std::to_string(gems) + " kinds)");
    EXPECT_NE(problems[1].find("secret floor SecretFloorCave: oil kind -1 outside the oil tables"), std::string::npos)
        << problems[1];
    EXPECT_EQ(problems[2], "secret floor SecretFloorCave: its chest \"ChestGold\" is no kind of find");
}

TEST_F(SecretFloorKindsTest, ARecipeDefaultMustBeASecretFloorOfTheBalance) {
    EXPECT_EQ(SecretFloorParts::Find("SecretFloorLava"), nullptr);
    const Json spots = Json::array({{{"position", {40, -5, 0}}}});
    EXPECT_EQ(CheckSpots({{"spots", spots}, {"defaults", {"SecretFloorCrystal", "SecretFloorCave"}}}),
              std::vector<std::string>{});
    EXPECT_EQ(CheckSpots(spots), std::vector<std::string>{}) << "the older form: spots only";
    EXPECT_EQ(CheckSpots({{"spots", spots}, {"defaults", {"SecretFloorCave", "SecretFloorLava", 7}}}),
              (std::vector<std::string>{"secretSpots.defaults[1]: unknown secret floor \"SecretFloorLava\"",
                                        "secretSpots.defaults[2]: not the name of a secret floor"}));
    EXPECT_EQ(CheckSpots("spots"), std::vector<std::string>{"secretSpots: neither an object nor an array of spots"});
}

}  // namespace
