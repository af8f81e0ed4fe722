// The "pick" part of the island builder: the ground probe, the pick models with their attachment
// states, the animation front and the hit sphere, on the miner the "player" part made.
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/RecipeValues.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/MinerAnimator.h"
#include "game/mining/MinerGround.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/MiningParts.h"
#include "game/mining/PickController.h"
#include "game/mining/PickVisualController.h"

#include <functional>

namespace game {

using engine::json::Json;

namespace {

engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (auto* found = FindDescendant(child->gameObject(), name)) return found;
    }
    return nullptr;
}

engine::GameObject& Bone(engine::GameObject& player, const std::string& name, const glm::vec3& local) {
    if (auto* found = FindDescendant(player, name)) return *found;
    engine::GameObject& go = engine::GameObject::Create(name, &player.transform());
    go.transform().SetLocalPosition(local);
    return go;
}

}  // namespace

void MiningParts::BuildPick(IslandBuildContext& context, const Json& section) {
    auto it = context.anchors.find("Player");
    if (it == context.anchors.end() || !it->second) {
        engine::Log::Warning("IslandBuilder: no \"Player\" anchor; the pick is not built");
        return;
    }
    engine::GameObject& player = *it->second;
    if (player.layer() == 0) player.SetLayer(MiningLayers::Player);

    // The hand sits on the miner's centre line, so the pick's hit sphere stays on the mine plane:
    // a strike only hurts shards within half a unit of it in depth.
    engine::GameObject& hand = Bone(player, "Hand", {0.0f, 1.0f, 0.25f});
    engine::GameObject& spine = Bone(player, "Spine", {0.0f, 0.9f, 0.0f});

    auto& visual = player.AddComponent<PickVisualController>();
    const int models = std::max(1, RecipeValues::Int(section, "models", 3));
    for (int i = 0; i < models; ++i) {
        engine::GameObject& model = engine::GameObject::Create("Pick" + std::to_string(i), &hand.transform());
        auto& pick = model.AddComponent<PickController>();
        pick.pick = engine::Ref<engine::GameObject>(&model);
        pick.handIdle = {engine::Ref<engine::GameObject>(&hand), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
        pick.handAttack = {engine::Ref<engine::GameObject>(&hand), {0.0f, 0.1f, 0.2f}, {-60.0f, 0.0f, 0.0f}};
        // Mid-swing the pick head sits low in front of the miner, where the blade meets the ground.
        pick.spine = {engine::Ref<engine::GameObject>(&spine),
                      RecipeValues::Vec3(section, "strike", {0.0f, -0.45f, 0.75f}),
                      {90.0f, 0.0f, 0.0f}};
        model.SetActive(i == 0);
        visual.picks.emplace_back(&model);
    }
    visual.lastIndexPick = 0;

    player.AddComponent<MinerAnimator>();

    engine::GameObject& sphereObject = context.scene.CreateObject("PickSphere");
    sphereObject.SetLayer(MiningLayers::Player);
    auto& sphere = sphereObject.AddComponent<engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(RecipeValues::Float(section, "radius", 0.55f));
    auto& detector = sphereObject.AddComponent<GroundDetector>();
    detector.followTransform = engine::Ref<engine::GameObject>(visual.picks.front().Get());
    context.anchors["PickSphere"] = &sphereObject;

    auto& probe = player.AddComponent<MinerGround>();
    probe.pick = engine::Ref<GroundDetector>(&detector);
    probe.offset = RecipeValues::Vec3(section, "offset", probe.offset);
    probe.size = RecipeValues::Vec3(section, "size", probe.size);
}

}  // namespace game
