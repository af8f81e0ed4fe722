// The teleport stone's button: shown once the stone is owned, it brings the miner up to the surface
// and keeps the stone; the save it makes on arrival stores a surface miner.
#include "FindsFixture.h"

#include "engine/physics/Collider.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/TeleportPanel.h"
#include "game/mining/TriggerTeleported.h"

using namespace finds_test;
using namespace game;

namespace {

class TeleportTest : public FindsFixture {
protected:
    TeleportPanel* Panel() { return engine::Runtime::FindFirst<TeleportPanel>(true); }
};

TEST_F(TeleportTest, TheButtonShowsWithTheStoneAndFollowsInteractable) {
    InventoryController::TeleportStone.Value(false);
    StartLevel();
    TeleportPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    int firstTakes = 0;
    EventManager::OnFirstTakeTeleport.Add([&] { ++firstTakes; });
    InventoryController::TeleportStone.Value(true);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(firstTakes, 1);
    EventManager::OnTeleportInteractable.Invoke(false);
    EXPECT_FALSE(panel->button->interactable);
    EventManager::OnTeleportInteractable.Invoke(true);
    EXPECT_TRUE(panel->button->interactable);
}

TEST_F(TeleportTest, TeleportingPutsTheMinerOnTheSurfaceBeforeTheSaveAndKeepsTheStone) {
    StartLevel();
    InventoryController::TeleportStone.Value(true);
    GameController::PlayerMine();
    PlayerController::SetPosition({6.0f, -5.0f, 4.0f});
    Tick(5);
    ASSERT_EQ(GameController::GetGameType(), GameType::Mine);
    ASSERT_FALSE(engine::Prefs::HasKey(StoreKeys::LevelData));

    TeleportPanel* panel = Panel();
    ASSERT_TRUE(panel->button->Click());
    EXPECT_FALSE(PlayerController::Object()->enabled()) << "the miner waits for the fade";
    TickSeconds(1.1f);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    EXPECT_LT(glm::distance(PlayerController::Position(), TeleportPanel::kSurfacePoint), 0.3f);
    EXPECT_TRUE(PlayerController::Object()->enabled());

    // The return to the surface saved: game type and position agree.
    ASSERT_TRUE(engine::Prefs::HasKey(StoreKeys::LevelData));
    SaveDataManager::ResetCaches();
    const LevelData& stored = SaveDataManager::GetLevelData();
    EXPECT_EQ(stored.gameType, GameType::Base);
    EXPECT_NEAR(stored.Position.y, TeleportPanel::kSurfacePoint.y, 1e-4f);
    EXPECT_NEAR(stored.Position.x, TeleportPanel::kSurfacePoint.x, 1e-4f);

    EXPECT_TRUE(InventoryController::TeleportStone.Value()) << "the stone is kept";
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    TickSeconds(2.5f);
    EXPECT_TRUE(panel->button->Click()) << "and the button works again";
}

}  // namespace

namespace {

// A teleport trigger in the mine: walked into, it takes the miner up at once, and the save the
// switch makes stores a surface miner at the surface point.
TEST_F(TeleportTest, ATeleportTriggerTakesTheMinerUpAndTheSaveAgrees) {
    StartLevel();
    GameController::PlayerMine();
    PlayerController::SetPosition({6.0f, -5.0f, 4.0f});
    Tick(5);
    ASSERT_EQ(GameController::GetGameType(), GameType::Mine);
    engine::GameObject* trigger;
    {
        engine::Runtime::BuildScope scope;
        trigger = &engine::GameObject::Create("TriggerTeleported");
        trigger->AddComponent<TriggerTeleported>();
    }
    engine::Collider* miner = PlayerController::Object()->gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(miner, nullptr);
    trigger->GetComponent<TriggerTeleported>()->OnTriggerEnter(*miner);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    EXPECT_LT(glm::length(PlayerController::Position()), 0.05f);
    SaveDataManager::ResetCaches();
    const LevelData& stored = SaveDataManager::GetLevelData();
    EXPECT_EQ(stored.gameType, GameType::Base);
    EXPECT_NEAR(stored.Position.y, 0.0f, 1e-4f) << "stored with a surface position, not the one underground";
}

}  // namespace
