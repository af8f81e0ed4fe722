// MovementFixture: a headless runtime with real physics and tweens, a ground slab, the miner
// (rigid body, capsule, controller, stick figure) and the game camera, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StickmanController.h"

namespace movement_test {

// Compares each axis by itself, so eps bounds the error per component and not the distance; a
// failure is reported without ending the test.
inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The game keeps much of its state in statics that outlive a runtime, so both SetUp and TearDown
// reset them; a derived test may then assume no input, no listeners and no registered lifts.
class MovementFixture : public ::testing::Test {
protected:
    // Fifty frames make one second, which turns the tests' frame counts into time: 30 frames are
    // 0.6 seconds.
    static constexpr float kStep = 0.02f;

    engine::Runtime rt;
    // Initialized from rt, so it must stay declared after it.
    engine::Scene& scene = rt.scenes().CreateScene("Level_1");
    engine::GameObject* miner = nullptr;
    game::PlayerController* player = nullptr;
    game::StickmanController* stick = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::GameObject* cameraObject = nullptr;
    game::CameraFollow* camera = nullptr;

    void SetUp() override {
        game::PlayerInput::SetJoystick(nullptr);
        game::PlayerInput::Release();
        game::EventManager::ClearAllActions();
        game::LiftController::ResetLevel();
        // The spine keeps the game type on its scene instance (it finds no level here and says so).
        scene.CreateObject("GameController").AddComponent<game::GameController>();
        // Comes after the controller is added, because the game type is kept on that instance.
        game::GameController::PlayerBase(false);
        // Its top lies at y = 0 and it reaches 30 units each way from the origin.
        AddSolid("Surface", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        {
            engine::Runtime::BuildScope scope;
            miner = &scene.CreateObject("Player");
            miner->SetTag("Player");
            body = &miner->AddComponent<engine::Rigidbody>();
            // Keeps the capsule upright when it touches walls and floors.
            body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
            capsule = &miner->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.35f);
            capsule->SetHeight(1.8f);
            // Half the height, which puts the miner's origin at his feet: standing on a floor at
            // -5 he has y = -5.
            capsule->SetCenter({0.0f, 0.9f, 0.0f});
            stick = &miner->AddComponent<game::StickmanController>();
            player = &miner->AddComponent<game::PlayerController>();
            player->speedRun = 4.5f;

            cameraObject = &scene.CreateObject("Main Camera");
            camera = &cameraObject->AddComponent<game::CameraFollow>();
            camera->distance = 10.0f;
            camera->angleOffset = 35.0f;
        }
    }

    void TearDown() override {
        game::PlayerInput::Release();
        game::GameController::PlayerBase(false);
        game::LiftController::ResetLevel();
        game::EventManager::ClearAllActions();
    }

    // The position is the centre of the box, so the walking surface is at.y plus half of size.y.
    engine::GameObject& AddSolid(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 0) {
        engine::GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    }

    engine::GameObject& AddTrigger(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        engine::GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return go;
    }

    // A scripted stick stays as set across frames until it is changed or Rest is called.
    static void Stick(float h, float v) { game::PlayerInput::SetScripted(h, v); }
    static void Rest() { game::PlayerInput::Release(); }

    void Tick(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) rt.Tick(dt);
    }
    // Steps until the condition holds; returns the seconds it took (or -1 after the limit).
    template <class F>
    float TickUntil(F&& done, float limitSeconds = 20.0f, float dt = kStep) {
        float t = 0.0f;
        while (t < limitSeconds) {
            // Tested before the first step, so a condition that already holds returns 0 without
            // advancing time. Callers therefore check for >= 0, not > 0.
            if (done()) return t;
            rt.Tick(dt);
            t += dt;
        }
        // One last look, so a condition met by the final step still counts.
        return done() ? t : -1.0f;
    }
};

}  // namespace movement_test
