// The testers' tools: the corner gesture of the information overlay, masked keys and host rows, the
// frame-rate label, the debug menu's unlock and cheats on a real store, and its camera panel.
#include "MiningFixture.h"

#include <cmath>

#include <map>
#include <memory>

#include "engine/host/HostBridge.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/AdvInfoPanel.h"
#include "game/debug/DebugCamera.h"
#include "game/debug/DebugController.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/DebugPanelBase.h"
#include "game/debug/DebugPanelCfg.h"
#include "game/debug/FPSDisplay.h"
#include "game/debug/GUIDebugBehaviour.h"
#include "game/flow/GameController.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/GroundDetector.h"
#include "game/movement/CameraFollow.h"
#include "game/net/PrivacyPolicyButton.h"
#include "platform/desktop/host/ScriptedHost.h"

namespace {

using mining_test::MiningFixture;

// Drives the debug tools by direct calls, without real input. The gesture tests hand CountGesture
// its elapsed time, finger count and position, so a 30-second window passes in a few calls. The
// menu tests change a setting or the stored record and then look at what the game objects or the
// store hold. Much of the state is static (the panel flag, the tap conditions, the pick level, the
// wipe flag), so fixtures and tests put it back by hand to keep one test from leaking into the
// next.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};
// Both corner points lie 50 units in from a side and 20 short of the 720 edge, while kMiddle is
// the exact centre and belongs to neither corner.
constexpr glm::vec2 kLeft{50.0f, 700.0f};
constexpr glm::vec2 kRight{1230.0f, 700.0f};
constexpr glm::vec2 kMiddle{640.0f, 360.0f};

struct Tap {
    glm::vec2 at;
    int fingers = 1;
    // At the default the seven taps of a whole gesture add up to 0.7 seconds, far inside the
    // window, so only a case that sets a longer gap can run into the reset.
    float after = 0.1f;  // seconds since the previous tap
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        GUIDebugBehaviour::Close();
        GUIDebugBehaviour::upperLeftClickNumCondition = GUIDebugBehaviour::upperRightClickNumCondition = 3;
    }
    void TearDown() override { GUIDebugBehaviour::Close(); }
    void Play(const std::vector<Tap>& taps) {
        for (const Tap& t : taps) overlay.CountGesture(t.after, t.fingers, true, t.at, kScreen);
    }
    static std::vector<Tap> Whole() { return {{kLeft}, {kLeft}, {kLeft}, {kRight}, {kRight}, {kRight}, {kRight}}; }
    game::GUIDebugBehaviour overlay;
    using GUIDebugBehaviour = game::GUIDebugBehaviour;
};

TEST_F(GestureTest, OnlyTheWholeGestureInOneWindowOpensTheOverlay) {
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        bool opens;
    };
    std::vector<Tap> straddling = Whole();
    straddling[4].after = 29.8f;  // the 30-second window resets between the right-corner taps
    std::vector<Tap> twoFingers = Whole();
    twoFingers[1].fingers = 2;
    const std::vector<Case> cases = {
        {"three left, three right, one more right", Whole(), true},
        {"right-corner taps before the left count is complete are ignored",
         {{kRight}, {kRight}, {kRight}, {kLeft}, {kLeft}, {kLeft}, {kRight}, {kRight}, {kRight}},
         false},
        {"two fingers count nothing", twoFingers, false},
        {"a gesture straddling the reset starts over", straddling, false},
        {"taps in the middle change nothing", {{kMiddle}, {kMiddle}, {kMiddle}, {kMiddle}}, false},
        {"one right tap short", {{kLeft}, {kLeft}, {kLeft}, {kRight}, {kRight}, {kRight}}, false},
    };
    for (const Case& c : cases) {
        GUIDebugBehaviour::Close();
        overlay.nowTime = 0.0f;
        Play(c.taps);
        EXPECT_EQ(game::DebugPanelCfg::IsShowPanel, c.opens) << c.name;
    }
}

TEST_F(GestureTest, AfterClosingTheWholeGestureIsNeededAgain) {
    Play(Whole());
    ASSERT_TRUE(game::DebugPanelCfg::IsShowPanel);
    GUIDebugBehaviour::Close();
    // Four right taps would be enough to open the panel if the left count had survived Close().
    Play({{kRight}, {kRight}, {kRight}, {kRight}});
    EXPECT_FALSE(game::DebugPanelCfg::IsShowPanel);
    Play(Whole());
    EXPECT_TRUE(game::DebugPanelCfg::IsShowPanel);
}

TEST(DebugPanel, KeysAreMaskedAndAShortKeyWhole) {
    struct Case {
        std::string key, shown;
    };
    const std::string k32 = "0123456789abcdef0123456789abWXYZ";
    for (const Case& c : std::vector<Case>{
             {"", ""}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {k32, std::string(28, '*') + "WXYZ"}})
        EXPECT_EQ(game::DebugPanelBase::Masked(c.key), c.shown) << c.key.size() << " characters";
}

TEST(FPSDisplayTest, AZeroFrameTimeNeverDividesByZero) {
    game::FPSDisplay label;
    // An interval of 0 leaves nothing to wait for, so the single 0.02-second frame further down
    // must already give 1 / 0.02 = 50.
    label.updateInterval = 0.0f;
    label.Count(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(label.CurrentFPS()));
    // No elapsed time reads as a rate of 0 rather than as infinity, which no integer could hold.
    EXPECT_EQ(label.Fps(), 0);
    label.Count(1.0f, 0.02f, 0.02f);
    EXPECT_NEAR(label.CurrentFPS(), 50.0f, 1e-3f);
    EXPECT_EQ(label.Fps(), 50);
}

class DebugMenuTest : public MiningFixture {
protected:
    // The pick level is static and PickLevel raises it, so it goes back to 0 for the tests that
    // follow.
    ~DebugMenuTest() override { game::GameController::GamePickLevel = 0; }
};

TEST_F(DebugMenuTest, UnlockWritesAWholeRecordAtOnceAndTheButtonShowsAfterARestart) {
    // A recognisable amount is set first, so that the nested currency record has something to be
    // found by in the stored text.
    game::InventoryController::Money.Value(1234.0);
    ASSERT_FALSE(engine::Prefs::HasKey(game::StoreKeys::Game)) << "a very first start";
    engine::GameObject* button;
    game::DebugController* controller;
    {
        engine::Runtime::BuildScope scope;
        engine::GameObject& entry = scene->CreateObject("DebugController");
        button = &engine::GameObject::Create("Button", &entry.transform());
        controller = &entry.AddComponent<game::DebugController>();
        controller->button = engine::Ref<engine::GameObject>(*button);
    }
    controller->InitPanel();
    EXPECT_FALSE(button->activeSelf());
    controller->OnOpenDebugMenu();
    // The store is read straight after the call, with no frame and no save step between them, so
    // the unlock has to write the record itself.
    const std::string stored = engine::Prefs::GetString(game::StoreKeys::Game);
    EXPECT_NE(stored.find("\"isOpenDebug\":true"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"Money\":1234"), std::string::npos) << "nested records written, not left out";
    // A restart reads the record afresh.
    game::SaveDataManager::ResetCaches();
    // Hidden by hand, so that only InitPanel, reading the unlock back from the store, can show it
    // again.
    button->SetActive(false);
    controller->InitPanel();
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(DebugMenuTest, ClearPrefsThenFocusLossWritesNothing) {
    // Level_1 gets an empty builder, so loading it adds no objects to this test.
    rt.scenes().RegisterScene(1, "Level_1", [](engine::Scene&) {});
    {
        engine::Runtime::BuildScope scope;  // a level controller that would save on focus loss
        scene->CreateObject("GameController").AddComponent<game::GameController>();
    }
    // A record has to exist beforehand, or its absence after the wipe would prove nothing.
    engine::Prefs::SetString(game::StoreKeys::Game, "{\"indexLevel\":3}");
    game::DebugMenuController::ClearPrefs();
    // The flag stays up after ClearPrefs returns. A save on the focus loss below would bring the
    // wiped record back.
    EXPECT_TRUE(game::GameController::IsClearPrefs);
    EXPECT_FALSE(engine::Prefs::HasKey(game::StoreKeys::Game));
    EXPECT_FALSE(engine::Prefs::HasKey(game::StoreKeys::LevelData));
    rt.SendApplicationFocus(false);
    EXPECT_FALSE(engine::Prefs::HasKey(game::StoreKeys::Game)) << "nothing is saved after the wipe";
    // The flag is static and is not lowered by the wipe, so leaving it set would carry over into
    // later tests.
    game::GameController::IsClearPrefs = false;
}

TEST_F(DebugMenuTest, PickLevelPastTheTableStillGivesADamage) {
    engine::Runtime::BuildScope scope;
    auto& detector = scene->CreateObject("Pick").AddComponent<game::GroundDetector>();
    const size_t table = game::GameSettings::Data().LevelPickUpgrade.Upgrade.size();
    // With a table of 10 rows this asks for level 15, which has no row of its own.
    game::DebugMenuController::PickLevel(static_cast<int>(table) + 5);
    EXPECT_TRUE(std::isfinite(detector.damage));
    // Equal is not enough: damage has to go on growing past the table, so holding the level at
    // this row would fail here.
    EXPECT_GT(detector.damage, game::GameSettings::GetPick(static_cast<int>(table) - 1).ProductionUpgrade);
}

}  // namespace

namespace {

TEST_F(DebugMenuTest, GroundColliderToggleLetsThePickPassAndBringsDiggingBack) {
    using engine::json::Json;
    Json recipe = Recipe(Json::array({Floor(0, Json::array({Block(2.0f, 2.0f)}))}));
    Build(recipe);
    Tick(1);
    game::GroundCluster* block = engine::Runtime::FindFirst<game::GroundCluster>();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->Collider->enabled());
    engine::GameObject& menuObject = scene->CreateObject("DebugMenu");
    auto& menu = menuObject.AddComponent<game::DebugMenuController>();
    menu.groundCollider = false;
    // The call takes no argument and applies groundCollider as it stands, so the field has to be
    // set before it.
    menu.ChangeGroundCollider();
    EXPECT_FALSE(block->Collider->enabled()) << "the pick's sphere meets no trigger box";
    // A block has two separate colliders, and both have to follow the switch. Changing just one
    // would leave a block that can be dug but not crossed, or the reverse.
    EXPECT_FALSE(block->SolidCollider->enabled()) << "and the miner walks through";
    menu.groundCollider = true;
    menu.ChangeGroundCollider();
    EXPECT_TRUE(block->Collider->enabled());
    EXPECT_TRUE(block->SolidCollider->enabled());
}

}  // namespace

namespace {

TEST_F(DebugMenuTest, HoldingThePrivacyButtonUnlocksTheMenu) {
    game::PrivacyPolicyButton* privacy;
    {
        engine::Runtime::BuildScope scope;
        // This controller has no button assigned, so the unlock has to work without one.
        scene->CreateObject("DebugController").AddComponent<game::DebugController>();
        engine::GameObject& form = scene->CreateObject("PrivacyPolicyButton");
        form.AddComponent<engine::RectTransform>();
        privacy = &form.AddComponent<game::PrivacyPolicyButton>();
    }
    Tick(2);
    ASSERT_FALSE(engine::Prefs::HasKey(game::StoreKeys::Game));
    // The event at the end of the hold is raised directly, so the test does not have to sit
    // through the press. The two frames before it give the components time to start.
    privacy->OnPressedButtonTimeEnd.Invoke();
    EXPECT_NE(engine::Prefs::GetString(game::StoreKeys::Game).find("\"isOpenDebug\":true"), std::string::npos);
}

}  // namespace

namespace {

// Each scene's camera panel starts from that scene's camera, however many islands came before.
TEST_F(DebugMenuTest, TheCameraPanelTakesEachScenesCameraAndGivesItsOffsetBack) {
    struct Island {
        float distance, angle;
        glm::vec3 offset;
    };
    for (const Island island : {Island{12.0f, 40.0f, {0.0f, 1.0f, 0.0f}}, Island{7.0f, 20.0f, {0.0f, 1.5f, 0.5f}}}) {
        SCOPED_TRACE(island.distance);
        game::CameraFollow* camera;
        game::DebugCamera* panel;
        {
            engine::Runtime::BuildScope scope;
            camera = &scene->CreateObject("Camera").AddComponent<game::CameraFollow>();
            camera->distance = island.distance;
            camera->angleOffset = island.angle;
            camera->offset = island.offset;
            panel = &scene->CreateObject("DebugMenu").AddComponent<game::DebugCamera>();
        }
        panel->InitPanel();
        ASSERT_TRUE(panel->Ready());
        EXPECT_FLOAT_EQ(panel->defaultSettings.Distance, island.distance);
        EXPECT_FLOAT_EQ(panel->defaultSettings.Angle, island.angle);
        EXPECT_FLOAT_EQ(panel->sliderDistance, island.distance);
        EXPECT_EQ(panel->defaultOffset, island.offset);

        panel->sliderDistance = 20.0f;
        panel->sliderAngle = 60.0f;
        panel->OnChangeSlider();
        EXPECT_FLOAT_EQ(camera->distance, 20.0f);
        EXPECT_FLOAT_EQ(camera->angleOffset, 60.0f);
        EXPECT_EQ(panel->volumeDistance, "20");

        panel->EnableSettings();
        EXPECT_EQ(camera->offset, panel->cameraOffset);
        panel->DisableSettings();
        EXPECT_EQ(camera->offset, island.offset);
        engine::Runtime::DestroyImmediate(camera->gameObject());
        engine::Runtime::DestroyImmediate(panel->gameObject());
    }
}

// The overlay's mediation rows come from the host's configuration class, and its identifiers are
// never on screen in full.
TEST_F(DebugMenuTest, TheOverlaysHostRowsReadTheHostFieldsMasked) {
    auto host = std::make_shared<platform::ScriptedHost>();
    host->LoadConfig(engine::json::Json{{"com.utility.cfg",
                                         {{"appid", "a61f0c9e2b7d44"},
                                          {"appKey", "5e1c0ffee2c1d3a4b5"},
                                          {"mPlacementId_splash_all", "b61f0c9e3a8812"}}}});
    rt.Module<engine::HostBridge>().SetHost(host);
    const game::AdvInfoPanel panel;
    std::map<std::string, std::string> rows(panel.Parameter().begin(), panel.Parameter().end());
    EXPECT_EQ(rows["Adv_AppId"], game::DebugPanelBase::Masked("a61f0c9e2b7d44"));
    EXPECT_EQ(rows["Adv_AppKey"], game::DebugPanelBase::Masked("5e1c0ffee2c1d3a4b5"));
    EXPECT_EQ(rows["Adv_SplashId"], game::DebugPanelBase::Masked("b61f0c9e3a8812"));
    EXPECT_EQ(rows["Adv_SplashId"].substr(rows["Adv_SplashId"].size() - 4), "8812");
    for (const auto& [key, value] : rows)
        for (const char* secret : {"a61f0c9e2b7d44", "5e1c0ffee2c1d3a4b5", "b61f0c9e3a8812"})
            EXPECT_EQ(value.find(secret), std::string::npos) << key;
    EXPECT_EQ(game::AdvInfoPanel::GetVersionName(), "a61f0c9e2b7d44") << "the host's app id itself, for the code";
}

}  // namespace
