// One fixed step of the miner's controller and the lifts (and a whole frame) with the miner riding
// a cabin, plus the controller walking underground for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StickmanController.h"

namespace {

using namespace game;

struct RideScene {
    engine::Runtime rt;
    // Initialised from rt, so rt has to stay declared above it.
    engine::Scene& scene = rt.scenes().CreateScene("Level_1");
    PlayerController* player = nullptr;
    CameraFollow* camera = nullptr;
    std::vector<LiftController*> lifts;

    RideScene() {
        engine::Log::SetLevel(engine::LogLevel::Off);  // the spine finds no level here
        PlayerInput::Release();
        engine::Runtime::BuildScope scope;
        scene.CreateObject("GameController").AddComponent<GameController>();
        engine::GameObject& ground = scene.CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({60, 1, 20});
        engine::GameObject& miner = scene.CreateObject("Player");
        miner.SetTag("Player");
        miner.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto& capsule = miner.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        // Half the height of 1.8, so the miner's position is the point at his feet.
        capsule.SetCenter({0, 0.9f, 0});
        miner.AddComponent<StickmanController>();
        player = &miner.AddComponent<PlayerController>();
        engine::GameObject& cam = scene.CreateObject("Main Camera");
        camera = &cam.AddComponent<CameraFollow>();
        // Three cabins, as on a later island; the miner rides the first down a very deep shaft.
        for (int l = 0; l < 3; ++l) {
            const float x = -8.0f + 8.0f * static_cast<float>(l);
            engine::GameObject& root = scene.CreateObject("Lift" + std::to_string(l));
            std::vector<engine::Ref<engine::GameObject>> stops;
            for (int s = 0; s < 6; ++s) {
                engine::GameObject& stop = engine::GameObject::Create("Stop", &root.transform());
                // Stops 0 to 4 lie at y = 0 to -20 in steps of 5; stop 5 lies at -100000, so a
                // ride down from stop 4 does not arrive for a long time.
                stop.transform().SetPosition({x, s == 5 ? -1.0e5f : -5.0f * static_cast<float>(s), 0});
                stops.emplace_back(stop);
            }
            engine::GameObject& cabin = engine::GameObject::Create("Cabin", &root.transform());
            cabin.transform().SetPosition({x, 0, 0});
            auto& box = cabin.AddComponent<engine::BoxCollider>();
            box.SetSize({2, 2.4f, 2});
            box.SetCenter({0, 1.2f, 0});
            box.SetIsTrigger(true);
            auto& lift = cabin.AddComponent<LiftController>();
            lift.floorPoint = stops;
            // Gives 0, 5 and 10 for the three lifts.
            lift.offsetFloor = l == 0 ? 0 : 5 * l;
            lifts.push_back(&lift);
        }
    }

    void StartRide() {
        LiftController::ResetLevel();
        for (LiftController* l : lifts) l->InitializeLifts();
        LiftController::SetCounterOpenFloor(0);
        for (int i = 0; i < 6; ++i) LiftController::OpenNewFloor();
        player->transform().SetPosition({-8, 0, 0});
        lifts[0]->transform().SetPosition(lifts[0]->StopPosition(4));
        player->transform().SetPosition({-8, -20, 0});
        rt.Tick(0.02f);
        PlayerInput::SetScripted(0.0f, -1.0f);
        for (int i = 0; i < 200 && !(PlayerController::LiftMovement() && player->transform().parent()); ++i)
            rt.Tick(0.02f);
        PlayerInput::SetScripted(0.0f, -1.0f);  // held: a ride that arrives goes on
    }
};

void BM_ControllerAndLiftsStepRiding(benchmark::State& state) {
    RideScene s;
    s.StartRide();
    if (!PlayerController::LiftMovement()) state.SkipWithError("the miner is not riding");
    for (auto _ : state) {
        // The methods are called directly, without a Tick, so physics and the rest of the frame
        // stay out of the figure.
        s.player->FixedUpdate();
        for (LiftController* l : s.lifts) l->Update();
        s.camera->FixedUpdate();
    }
}
BENCHMARK(BM_ControllerAndLiftsStepRiding);

void BM_FrameWithTheMinerRiding(benchmark::State& state) {
    RideScene s;
    s.StartRide();
    if (!PlayerController::LiftMovement()) state.SkipWithError("the miner is not riding");
    for (auto _ : state) s.rt.Tick(0.02f);
    // Tested again after the loop, since a ride that ended midway would mix other frames into the
    // average.
    if (!PlayerController::LiftMovement()) state.SkipWithError("the ride ended during the run");
}
BENCHMARK(BM_FrameWithTheMinerRiding);

void BM_ControllerStepWalkingUnderground(benchmark::State& state) {
    RideScene s;
    // The cabins around him span x = -1 to 1 and 7 to 9, so 4 is the middle of the gap.
    s.player->transform().SetPosition({4, 0, 0});  // between the cabins
    GameController::PlayerMine();
    s.rt.Tick(0.02f);
    PlayerInput::SetScripted(0.7f, 0.0f);
    for (auto _ : state) {
        s.player->FixedUpdate();
        for (LiftController* l : s.lifts) l->Update();
        s.camera->FixedUpdate();
    }
    GameController::PlayerBase(false);
}
BENCHMARK(BM_ControllerStepWalkingUnderground);

}  // namespace
