#include "game/level/IslandSafetyNet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/level/IslandParts.h"
#include "game/level/RecipeValues.h"
#include "game/mining/SecretFloorParts.h"
#include "game/movement/PlayerController.h"

namespace game {

using engine::json::Json;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void IslandSafetyNet::Build(IslandBuildContext& context) {
    const Json& recipe = context.recipe;
    if (!recipe.is_object() || !recipe.contains("level") || !recipe["level"].contains("surface")) return;
    const Json& surface = recipe["level"]["surface"];
    const Json& min = RecipeValues::Array(surface, "min");
    const Json& max = RecipeValues::Array(surface, "max");
    if (min.size() != 2 || max.size() != 2 || !min[0].is_number() || !min[1].is_number() || !max[0].is_number() ||
        !max[1].is_number())
        return;
    const glm::vec2 lo(min[0].get<float>(), min[1].get<float>());
    const glm::vec2 hi(max[0].get<float>(), max[1].get<float>());
    const float top = RecipeValues::Float(surface, "top", 0.0f);
    float deepest = top;
    const Json& floors = RecipeValues::Array(recipe, "floors");
    for (size_t i = 0; i < floors.size(); ++i)
        deepest = std::min(deepest, RecipeValues::Float(floors[i], "y", -5.0f * static_cast<float>(i + 1)));

    engine::GameObject& go = context.levelRoot
                                 ? engine::GameObject::Create("IslandSafetyNet", &context.levelRoot->transform())
                                 : context.scene.CreateObject("IslandSafetyNet");
    auto& net = go.AddComponent<IslandSafetyNet>();
    net.spawn = RecipeValues::Vec3(recipe.contains("player") ? recipe["player"] : Json(), "spawn");
    net.boundsMin = glm::vec3(lo.x - kSideMargin, deepest - kDepthMargin, lo.y - kSideMargin);
    net.boundsMax = glm::vec3(hi.x + kSideMargin, top + kHeightAbove, hi.y + kSideMargin);
    // The secret floors' rooms are part of the island, however far beyond the surface they lie.
    const Json& secret = recipe.contains("secretSpots") ? recipe["secretSpots"] : Json();
    for (const Json& spot : secret.is_array() ? secret : RecipeValues::Array(secret, "spots")) {
        const glm::vec3 at = RecipeValues::Vec3(spot, "position");
        net.boundsMin =
            glm::min(net.boundsMin, at - glm::vec3(SecretFloorParts::kRoomHalfWidth + kSideMargin, kDepthMargin, 0.0f));
        net.boundsMax =
            glm::max(net.boundsMax, at + glm::vec3(SecretFloorParts::kRoomHalfWidth + kSideMargin, 0.0f, 0.0f));
    }

    // Walls along the four edges of the surface, just outside it: the miner cannot walk off.
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 span = hi - lo;
    const float y = top + kWallHeight * 0.5f;
    const float t = kWallThickness;
    const struct {
        glm::vec3 position;
        glm::vec3 size;
    } walls[] = {
        {{lo.x - t * 0.5f, y, centre.y}, {t, kWallHeight, span.y + 2 * t}},
        {{hi.x + t * 0.5f, y, centre.y}, {t, kWallHeight, span.y + 2 * t}},
        {{centre.x, y, lo.y - t * 0.5f}, {span.x, kWallHeight, t}},
        {{centre.x, y, hi.y + t * 0.5f}, {span.x, kWallHeight, t}},
    };
    int n = 0;
    for (const auto& wall : walls) {
        engine::GameObject& edge = engine::GameObject::Create("IslandEdge" + std::to_string(n++), &go.transform());
        edge.transform().SetPosition(wall.position);
        edge.AddComponent<engine::BoxCollider>().SetSize(wall.size);
    }
    context.anchors["IslandSafetyNet"] = &go;
}

bool IslandSafetyNet::Inside(const glm::vec3& p) const {
    return p.x >= boundsMin.x && p.y >= boundsMin.y && p.z >= boundsMin.z && p.x <= boundsMax.x && p.y <= boundsMax.y &&
           p.z <= boundsMax.z;
}

// Only ever widens the box, so ground that is later removed or moved still counts as island.
void IslandSafetyNet::GrowToTheGround() {
    // Ground can come after the build (a secret floor's cave, the boat): whatever solid stands in
    // the scene is part of the island.
    for (engine::BoxCollider* box : engine::Runtime::FindAll<engine::BoxCollider>()) {
        // Triggers hold nobody up, and a box with a rigidbody may move, so neither counts as
        // ground.
        if (box->isTrigger() || box->attachedRigidbody() != nullptr) continue;
        const engine::Transform& t = box->transform();
        // The absolute value keeps a mirrored, negative scale from turning the box inside out. A
        // side of 4 at scale 2 gives a half extent of 4, and 7 with the margin, which applies
        // upward and downward too.
        const glm::vec3 half = glm::abs(box->size() * t.lossyScale()) * 0.5f + glm::vec3(kSideMargin);
        const glm::vec3 at = t.position();
        // One non-finite collider would otherwise spoil the bounds for good.
        if (!Finite(at) || !Finite(half)) continue;
        boundsMin = glm::min(boundsMin, at - half);
        boundsMax = glm::max(boundsMax, at + half);
    }
}

bool IslandSafetyNet::IsOnIsland(const glm::vec3& p) {
    // Tested before anything else, so a non-finite position is lost even without an island and
    // never sets off a collider scan.
    if (!Finite(p)) return false;
    IslandSafetyNet* net = Instance();
    if (!net) return glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(kNoIslandLimit)));
    // The usual case ends here, without walking through all the colliders in the scene.
    if (net->Inside(p)) return true;
    // Once a frame at most, look again at what the island holds before calling him lost.
    if (net->grownAtFrame_ != engine::Time::frameCount()) {
        // Stamped before the scan; further lost positions in the same frame are judged by the box
        // as it then stands.
        net->grownAtFrame_ = engine::Time::frameCount();
        net->GrowToTheGround();
    }
    return net->Inside(p);
}

glm::vec3 IslandSafetyNet::SpawnPoint() {
    const IslandSafetyNet* net = Instance();
    return net ? net->spawn : glm::vec3(0.0f);
}

glm::vec3 IslandSafetyNet::Checked(const glm::vec3& position, const char* what) {
    if (IsOnIsland(position)) return position;
    const glm::vec3 spawnAt = SpawnPoint();
    engine::Log::Warning(
        "Safety net: the miner's {} position ({}, {}, {}) is off the island; the spawn ({}, {}, {}) is used", what,
        position.x, position.y, position.z, spawnAt.x, spawnAt.y, spawnAt.z);
    return spawnAt;
}

void IslandSafetyNet::FixedUpdate() {
    if (!PlayerController::Object()) return;
    // A carried miner (the lift, the stairs, the boat out to sea) is where his ride puts him.
    if (engine::Rigidbody* body = PlayerController::Rigidbody(); body && body->isKinematic()) return;
    const glm::vec3 at = PlayerController::Position();
    // This call may itself widen the box, so a miner standing on newly added ground is left where
    // he is.
    if (IsOnIsland(at)) return;
    engine::Log::Warning("Safety net: the miner at ({}, {}, {}) left the island; put back at the spawn ({}, {}, {})",
                         at.x, at.y, at.z, spawn.x, spawn.y, spawn.z);
    PlayerController::SetPosition(spawn);
    // Without this he would keep the speed of his fall on arriving at the spawn.
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetVelocity(glm::vec3(0.0f));
    // The spawn is on the surface.
    if (GameController::GetGameType() == GameType::Mine) GameController::PlayerBase(false);
}

}  // namespace game
