// Shared fixture of the physics tests: a fresh runtime with one scene, stepped one fixed step at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

class PhysicsFixture : public ::testing::Test {
protected:
    // rt is declared before scene and so is built first, which this initializer relies on. The
    // scene is made active as well.
    PhysicsFixture() : scene(&rt.scenes().CreateScene("physics")) { rt.scenes().SetActiveScene(*scene); }

    // Each Tick advances 0.02 seconds, so Step(50) is one second of simulated time.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Tick(0.02f);
    }
    PhysicsWorld& World() { return rt.Module<PhysicsWorld>(); }

    GameObject& Make(const std::string& name, const glm::vec3& pos, int layer = 0) {
        GameObject& go = scene->CreateObject(name);
        go.transform().SetPosition(pos);
        go.SetLayer(layer);
        return go;
    }
    // The size is the full edge length, unlike the half extents that box queries take: size 1
    // reaches 0.5 from the centre.
    BoxCollider& Box(GameObject& go, const glm::vec3& size, bool trigger = false) {
        auto& b = go.AddComponent<BoxCollider>();
        b.SetSize(size);
        b.SetIsTrigger(trigger);
        return b;
    }
    // Gravity is on unless switched off, so a dynamic body that should stay put needs false as its
    // last argument.
    Rigidbody& Body(GameObject& go, bool kinematic, bool gravity = true) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetIsKinematic(kinematic);
        rb.SetUseGravity(gravity);
        return rb;
    }

    Runtime rt;
    Scene* scene;
};

}  // namespace physics_test
