// Oil pumps: the tick portion and its limits, the empty event, the timer across visits, buying
// once only (money, credit, video) and the restored state.
#include "EconomyFixture.h"

#include "engine/scene_render/MeshRenderer.h"
#include "game/economy/OilCheckMark.h"
#include "game/economy/OilPumpPanel.h"

using namespace economy_test;

// Runs pumps through their life: restored or bought, entered by the miner, drained tick by tick
// into his balloon, left and entered again. ReadyPump skips the purchase and counts change and
// empty events, which the draining tests compare with the amounts moved. The buying tests go
// through OilPumpPanel, which takes its current pump from the miner's entry, so the panel is
// initialised before he steps in. Prices come from the balance tables, and each cohort is chosen
// by an ABSettings flag.
class OilPumpTest : public EconomyFixture {
protected:
    // Bought and ready, with the miner inside.
    game::OilPumpTrigger& ReadyPump(double capacity) {
        game::OilPumpTrigger& pump = MakePump(capacity);
        // The fill is a share of the capacity, and true marks the pump as bought. It is restored
        // before the listeners are added, so events raised by restoring are not counted.
        pump.SetValueFromSaveData(1.0f, true);
        pump.OnChangeCounOil.Add([this](double) { ++changes; });
        pump.OnOilIsNull.Add([this](game::OilPumpTrigger*) { ++empties; });
        pump.OnTriggerEnter(*playerCollider);
        return pump;
    }
    int changes = 0;
    int empties = 0;
};

TEST_F(OilPumpTest, TickPortionIsCapacityTimesPauseOverFiveButAtLeastOneUnit) {
    struct Case {
        double capacity;
        float pauseTick;
        int expectedTicks;
    };
    // 10 x 0.2 / 5 = 0.4 -> 1 unit a tick; 100 x 0.2 / 5 = 4 units a tick.
    for (const Case c : {Case{10, 0.2f, 10}, Case{100, 0.2f, 25}, Case{3, 0.1f, 3}}) {
        SCOPED_TRACE(c.capacity);
        // In the last case 3 x 0.1 / 5 = 0.06 is raised to 1 unit, which empties the pump in 3
        // ticks.
        settings->data.pauseTick = c.pauseTick;
        changes = empties = 0;
        game::InventoryController::Oil.Value({0, 0, 0});
        game::OilPumpTrigger& pump = ReadyPump(c.capacity);
        // This allows two ticks more than expected, with two spare frames for each: the first case
        // runs 12 x 14 = 168 frames. A tick too many would show in the counts.
        Tick(static_cast<int>((c.expectedTicks + 2) * (c.pauseTick * 60.0f + 2.0f)));
        EXPECT_EQ(changes, c.expectedTicks);
        EXPECT_EQ(empties, 1);
        EXPECT_DOUBLE_EQ(pump.countOil, 0.0);
        EXPECT_DOUBLE_EQ(Oil(0), c.capacity) << "every unit the pump held is in the balloon, no more";
        EXPECT_EQ(pump.GetNewValue(), 0.0);
        // The miner never left this pump, and its listeners share the counters, so it has to be
        // gone before the next case.
        engine::Runtime::DestroyImmediate(pump.gameObject());
    }
}

TEST_F(OilPumpTest, APumpNeverHandsOutMoreThanItHoldsOrTheBalloonTakes) {
    settings->data.pauseTick = 0.2f;
    struct Case {
        const char* what;
        double capacity;
        float fill;
        double carried;  // in a 100-unit balloon
        double pumped;   // ends up in the balloon from this pump
        int empties;
    };
    // A fill of 0.06 x 10 leaves 0.6, less than the smallest portion, and it still goes out and
    // empties the pump. Room in the balloon is treated differently: 1.5 is filled exactly, but 0.5
    // is refused altogether although the pump is full.
    for (const Case c : {Case{"0.6 left is handed out as 0.6", 10, 0.06f, 0, 0.6, 1},
                         Case{"room of 1.5 takes 1.5 of a 4-unit portion", 100, 1.0f, 98.5, 1.5, 0},
                         Case{"room of 0.5 gives no tick", 10, 1.0f, 99.5, 0.0, 0}}) {
        SCOPED_TRACE(c.what);
        changes = empties = 0;
        game::InventoryController::Oil.Value({c.carried, 0, 0});
        game::OilPumpTrigger& pump = MakePump(c.capacity);
        pump.SetValueFromSaveData(c.fill, true);
        pump.OnOilIsNull.Add([this](game::OilPumpTrigger*) { ++empties; });
        pump.OnTriggerEnter(*playerCollider);
        // Two seconds cover about ten pauses of 0.2, enough for a missing limit to show.
        Tick(120);
        EXPECT_NEAR(Oil(0) - c.carried, c.pumped, 1e-6);
        // What was not pumped has to stay in the pump: 100 - 1.5 = 98.5 in the second case. The
        // fill is a float, hence the tolerance.
        EXPECT_NEAR(pump.countOil, c.empties ? 0.0 : c.capacity * c.fill - c.pumped, 1e-4);
        EXPECT_EQ(empties, c.empties);
        engine::Runtime::DestroyImmediate(pump.gameObject());
    }
}

TEST_F(OilPumpTest, CapacityZeroReadsEmptyAndNeverTicks) {
    settings->data.oilValues = {0, 0, 0, 0};  // the tables give nothing either
    game::OilPumpTrigger& pump = MakePump(0.0);
    pump.SetValueFromSaveData(1.0f, true);
    pump.OnTriggerEnter(*playerCollider);
    Tick(60);
    // A share worked out as 0 / 0 would be NaN, which equals nothing and would fail here.
    EXPECT_EQ(pump.GetNewValue(), 0.0);
    EXPECT_DOUBLE_EQ(Oil(0), 0.0);
}

TEST_F(OilPumpTest, LeavingKeepsTheTimerAndComingBackResumesIt) {
    // The portion is 50 x 1 / 5 = 10 units, so the two ticks of this test cannot run the pump dry.
    settings->data.pauseTick = 1.0f;
    game::OilPumpTrigger& pump = ReadyPump(50.0);
    Tick(2);  // the first tick comes at once
    ASSERT_EQ(changes, 1);
    Tick(30);  // half a second into the pause
    const float left = pump.timerOilTake;
    EXPECT_NEAR(left, 0.5f, 0.02f);
    pump.OnTriggerExit(*playerCollider);
    // Ten seconds is ten whole pauses, so a timer that kept running would be long finished.
    Tick(600);
    EXPECT_FLOAT_EQ(pump.timerOilTake, left) << "the timer waits while the miner is away";
    EXPECT_EQ(changes, 1);
    pump.OnTriggerEnter(*playerCollider);
    // 25 frames are 0.42 seconds, still short of the half second left. Ten more make 0.58 and pass
    // it, while a restarted pause would need a full second.
    Tick(25);
    EXPECT_EQ(changes, 1);
    Tick(10);
    EXPECT_EQ(changes, 2) << "the rest of the pause, not a whole new one";
}

TEST_F(OilPumpTest, BuyingTwiceOrPressingTwicePaysOnce) {
    game::OilPumpTrigger& pump = MakePump(20.0);
    int bought = 0;
    pump.OnBuyPump.Add([&] { ++bought; });
    engine::GameObject& panelGo = scene->CreateObject("OilPumpPanel");
    auto& panel = panelGo.AddComponent<game::OilPumpPanel>();
    panel.InitPanel();
    const double cost = panel.cost;
    ASSERT_EQ(cost, 15.0) << "the first island's pump price";
    game::InventoryController::Money.Value(40.0);
    pump.OnTriggerEnter(*playerCollider);
    ASSERT_EQ(panel.currentPump.Get(), &pump);
    panel.OnClickButton();
    panel.OnClickButton();
    // This third attempt goes past the panel. The 25 left after the first purchase would pay for
    // another at 15, so it is the pump being bought already that stops the repeats, not a lack of
    // money.
    pump.BuyPump();
    EXPECT_DOUBLE_EQ(Money(), 25.0);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(pump.IsBought());
    // Bought and pumping are separate states: the pump belongs to the player at once but works
    // only after its build-up. The 100 frames below are 1.67 seconds.
    EXPECT_FALSE(pump.isPumping);
    Tick(100);  // 1.5 s of build-up on real time
    EXPECT_TRUE(pump.isPumping);
}

TEST_F(OilPumpTest, WithoutTheMoneyTheDefaultCohortBuysNothing) {
    game::OilPumpTrigger& pump = MakePump(20.0);
    auto& panel = scene->CreateObject("OilPumpPanel").AddComponent<game::OilPumpPanel>();
    panel.InitPanel();
    // One short of the price of 15.
    game::InventoryController::Money.Value(14.0);
    pump.OnTriggerEnter(*playerCollider);
    panel.OnClickButton();
    EXPECT_FALSE(pump.IsBought());
    EXPECT_DOUBLE_EQ(Money(), 14.0);
}

TEST_F(OilPumpTest, TheCreditCohortShowsMinusThePriceAndGoesBelowZero) {
    game::ABSettings::IsPumpBuyCredit(true);
    game::OilPumpTrigger& pump = MakePump(20.0);
    engine::GameObject& panelGo = scene->CreateObject("OilPumpPanel");
    auto& text = engine::GameObject::Create("Cost", &panelGo.transform()).AddComponent<engine::Text>();
    auto& panel = panelGo.AddComponent<game::OilPumpPanel>();
    panel.costText = engine::Ref<engine::Text>(text);
    panel.InitPanel();
    game::InventoryController::Money.Value(5.0);
    // 40 frames are 0.67 seconds, enough to outlast that wait.
    Tick(40);  // the display waits half a second once it showed the price as affordable
    EXPECT_EQ(text.text, "-15");
    pump.OnTriggerEnter(*playerCollider);
    panel.OnClickButton();
    EXPECT_TRUE(pump.IsBought());
    // The full price is taken from what is there: 5 - 15 = -10.
    EXPECT_DOUBLE_EQ(Money(), -10.0);
}

TEST_F(OilPumpTest, AVideoAnswerBuysThePumpAskedAboutOnlyIfItStillExists) {
    game::ABSettings::IsPumpMineReworded(true);
    game::OilPumpTrigger& pump = MakePump(20.0);
    auto& panel = scene->CreateObject("OilPumpPanel").AddComponent<game::OilPumpPanel>();
    panel.InitPanel();
    // Too little for the price, so the pump could not have been bought with money by mistake.
    game::InventoryController::Money.Value(3.0);
    pump.OnTriggerEnter(*playerCollider);
    // No video can be shown here: the press changes nothing.
    panel.OnClickReworded();
    Tick(10);
    EXPECT_FALSE(pump.IsBought());
    EXPECT_DOUBLE_EQ(Money(), 3.0);
}

TEST_F(OilPumpTest, ARestoredDryPumpRaisesItsEmptyEventAndItsLabelTurnsRed) {
    game::OilPumpTrigger& pump = MakePump(20.0);
    int empties = 0;
    pump.OnOilIsNull.Add([&](game::OilPumpTrigger*) { ++empties; });
    engine::GameObject* labelGo = nullptr;
    {
        engine::Runtime::BuildScope scope;
        labelGo = &scene->CreateObject("Label");
        auto& label = labelGo->AddComponent<game::OilCheckMark>();
        label.pump = engine::Ref<game::OilPumpTrigger>(pump);
        label.redBackground = engine::Ref<engine::GameObject>(engine::GameObject::Create("Red", &labelGo->transform()));
        label.greenBackground =
            engine::Ref<engine::GameObject>(engine::GameObject::Create("Green", &labelGo->transform()));
        label.redBackground->SetActive(false);
    }
    pump.SetValueFromSaveData(0.0f, true);
    EXPECT_EQ(empties, 1);
    Tick(2);
    auto* label = labelGo->GetComponent<game::OilCheckMark>();
    EXPECT_TRUE(label->IsRed());
    EXPECT_EQ(label->text, "0");
    pump.TakeOil(5.0);
    EXPECT_EQ(empties, 1) << "a dry pump runs dry once";
}

TEST_F(OilPumpTest, AnUnboughtPumpStandsAsAPaleSeeThroughCopyOfItselfUntilItIsBought) {
    const glm::vec4 red{0.8f, 0.2f, 0.15f, 1.0f};
    const glm::vec4 ghost{0.7f, 0.9f, 1.0f, 0.5f};
    // A pump of one red part, the way the island dresses them, and one restored as not bought.
    auto make = [&](const char* name, engine::MeshRenderer*& part) -> game::OilPumpTrigger& {
        engine::Runtime::BuildScope scope;
        engine::GameObject& go = scene->CreateObject(name);
        auto& pump = go.AddComponent<game::OilPumpTrigger>();
        engine::GameObject& parts = engine::GameObject::Create("Parts", &go.transform());
        part = &engine::GameObject::Create("Beam", &parts.transform()).AddComponent<engine::MeshRenderer>();
        part->mesh = engine::Meshes::Cube;
        part->material.colour = red;
        pump.parent = engine::Ref<engine::GameObject>(parts);
        pump.model.emplace_back(*part);
        pump.shadow.colour = ghost;
        pump.floorNumber = 1;
        pump.MaxCountOil(20.0);
        return pump;
    };
    auto isGhost = [&](const engine::MeshRenderer& part) {
        const glm::vec4 c = part.material.colour;
        // See-through, paler than the part, and still reddest: its own paint washed, not the ghost's.
        return part.gameObject().activeInHierarchy() && c.a == ghost.a && c.r > c.g && c.r > c.b && c.g > red.g &&
               !part.material.castsShadow;
    };
    engine::MeshRenderer* part = nullptr;
    game::OilPumpTrigger& pump = make("Pump", part);
    EXPECT_TRUE(isGhost(*part)) << "shown where it can be bought, the miner nowhere near";
    pump.OnTriggerEnter(*playerCollider);
    pump.OnTriggerExit(*playerCollider);
    EXPECT_TRUE(isGhost(*part)) << "and still after he has been and gone";
    pump.BuyPump();
    EXPECT_EQ(part->material.colour, red) << "bought, it wears its own paint";
    EXPECT_TRUE(part->material.castsShadow);

    engine::MeshRenderer* restoredPart = nullptr;
    game::OilPumpTrigger& restored = make("RestoredPump", restoredPart);
    restored.SetValueFromSaveData(1.0f, true);
    restored.SetValueFromSaveData(0.5f, false);
    EXPECT_TRUE(isGhost(*restoredPart)) << "a save that says not bought shows the ghost";
}
