// A stand-in for the movement area's miner in mining tests: a dynamic capsule on the mine plane,
// built by a "player" part, that a script walks along x toward a target.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/IslandParts.h"
#include "game/level/RecipeValues.h"
#include "game/mining/MiningLayers.h"

namespace mining_test {

// Walks only toward larger x. A target at or behind the current position means standing still.
class ScriptedWalker : public engine::Behaviour {
public:
    float targetX = 0.0f;
    float speed = 1.5f;
    bool walking = true;
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<engine::Rigidbody>();
        if (!body) return;
        // The current velocity is read back and only x is replaced, so gravity and collisions keep
        // their effect on the other axes.
        glm::vec3 v = body->velocity();
        const float x = transform().position().x;
        v.x = walking && x < targetX ? speed : 0.0f;
        body->SetVelocity(v);
    }
};

inline void RegisterScriptedMiner() {
    game::IslandParts::Register(
        "player", 600, [](game::IslandBuildContext& context, const engine::json::Json& section) {
            engine::GameObject& player = context.scene.CreateObject("Player");
            player.SetLayer(game::MiningLayers::Player);
            player.transform().SetPosition(game::RecipeValues::Vec3(section, "spawn"));
            player.transform().SetEulerAngles(glm::vec3(0.0f, game::RecipeValues::Float(section, "yaw", 90.0f), 0.0f));
            auto& body = player.AddComponent<engine::Rigidbody>();
            body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                                engine::RigidbodyConstraints::FreezePositionZ);
            auto& capsule = player.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.8f);
            capsule.SetCenter(glm::vec3(0.0f, 0.9f, 0.0f));
            auto& walker = player.AddComponent<ScriptedWalker>();
            walker.targetX = game::RecipeValues::Float(section, "walkTo", -1000.0f);
            context.anchors["Player"] = &player;
        });
}

}  // namespace mining_test
