/*
 * Sells the player's gems in small portions for as long as an object tagged Player stays inside
 * the trigger. The enter and exit callbacks only set or clear the player reference; LateUpdate
 * reads it each frame, runs the countdown and calls SellPortion, which relies on that reference
 * being set. A portion is taken from the inventory and paid for at once, then a cube flies to an
 * exit point and is destroyed on arrival.
 */
#include "game/economy/GemShopTrigger.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/MoneySpawner.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/Vibration.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}

// Widens every factor to 64 bits before multiplying, so the product is not computed in 32 bits.
// The level index counts from zero, hence the + 1: 3 gems of cost 5 at index 2 pay 3 * 3 * 5 = 45.
int64_t GemShopTrigger::Payment(int32_t value, int32_t indexLevel, int32_t cost) {
    return static_cast<int64_t>(value) * (static_cast<int64_t>(indexLevel) + 1) * static_cast<int64_t>(cost);
}

void GemShopTrigger::Awake() {
    randomizeRotate.clear();
    for (int i = 0; i < 22; ++i) randomizeRotate.push_back(engine::Random::Range(0.0f, 1.0f));
}

void GemShopTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) player = engine::Ref<engine::GameObject>(other.gameObject());
}

void GemShopTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) player = engine::Ref<engine::GameObject>();
}

// Cycles through the table filled in Awake, wrapping at its end; an empty table gives 0.
float GemShopTrigger::NextRotate() {
    if (randomizeRotate.empty()) return 0.0f;
    const float v = randomizeRotate[static_cast<size_t>(counter)];
    counter = (counter + 1) % static_cast<int>(randomizeRotate.size());
    return v;
}

// Returns three groups of three points, centred on the start, a raised midpoint and the end. The
// midpoint sits above the end's height by half the horizontal distance: from (0,0,0) to (4,2,0) it
// is (2,4,0).
std::vector<glm::vec3> GemShopTrigger::GemPath(const glm::vec3& s, const glm::vec3& e) {
    const glm::vec3 b(s.x, e.y, s.z);
    const glm::vec3 d = e - b;
    const float len = glm::length(d);
    // With start and end on one vertical line there is no direction to normalise, so a zero vector
    // avoids dividing by zero.
    const glm::vec3 n = len > 1e-5f ? d / len : glm::vec3(0.0f);
    const float h = len * 0.5f;
    const glm::vec3 m = b + n * h + kUp * h;
    return {s + 0.5f * kUp, s, s - 0.5f * kUp, m + 0.5f * n, m, m - 0.5f * n, e - 0.5f * kUp, e, e + 0.5f * kUp};
}

void GemShopTrigger::LateUpdate() {
    engine::GameObject* miner = player.Get();
    if (!miner) return;
    timer -= engine::Time::deltaTime();
    if (InventoryController::CountGems() > 0.0 && timer < 0.0f) SellPortion();
    if (engine::GameObject* head = headSeller.Get()) {
        const glm::vec3 to = miner->transform().position() + 1.7f * kUp - head->transform().position();
        // Normalising a zero-length vector would give an invalid direction, so the head keeps its
        // rotation.
        if (glm::length(to) > 1e-4f) {
            const glm::quat turn(glm::radians(glm::vec3(0.0f, -90.0f, 0.0f) + offsetRotate));
            head->transform().LookAt(head->transform().position() + turn * glm::normalize(to));
        }
    }
}

void GemShopTrigger::SellPortion() {
    const GameSettingsData& settings = GameSettings::Data();
    const float speed = settings.GemShop().Speed;
    // Set before the early return below, so a failed pick also waits out the interval. A Speed of
    // 2 gives 0.05 seconds.
    timer = 0.1f / (speed > 0.0f ? speed : 1.0f);
    // Must be read before GetIndexGem removes the portion, because the remainder passed to Pay is
    // worked out from it: 12 held and 3 sold leaves 9.
    const double total = InventoryController::CountGems();
    int32_t value = 0;
    const int kind = InventoryController::GetIndexGem(value, settings);
    const auto& gems = settings.GemsUtil();
    if (kind < 0 || value <= 0 || kind >= static_cast<int>(gems.size())) return;
    totalGemsSold_ += value;
    GameplaySounds::OnGemSelling();

    // The gems have left the pockets, so they are paid for at once: the flying gem is only its picture.
    const int32_t indexLevel = SaveDataManager::GetSaveGameData().indexLevel;
    const double payment = static_cast<double>(Payment(value, indexLevel, gems[static_cast<size_t>(kind)].Cost));
    const glm::vec3 from = headSeller ? headSeller->transform().position() : transform().position();
    MoneySpawner::Pay(from, payment, std::floor(total) - value);

    engine::GameObject* miner = player.Get();
    const glm::vec3 start = miner->transform().position() - 0.4f * miner->transform().forward() + kUp;
    engine::GameObject& gem = engine::GameObject::Create("GemFly", &transform());
    auto& look = gem.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::Meshes::Cube;
    look.material.colour = gems[static_cast<size_t>(kind)].Material.color;
    gem.transform().SetLocalScale(glm::vec3(0.22f));
    gem.transform().SetPosition(start);
    const float a = NextRotate(), b = NextRotate(), c = NextRotate();
    gem.transform().SetEulerAngles(glm::vec3(a, b, c) * 360.0f);
    glm::vec3 end = transform().position();
    // Dead exit points go first, so the modulo uses the current size and the index stays in range.
    std::erase_if(exitPoints, [](const auto& r) { return !r; });
    if (!exitPoints.empty()) {
        counterExitPoint = (counterExitPoint + 1) % static_cast<int>(exitPoints.size());
        end = exitPoints[static_cast<size_t>(counterExitPoint)]->transform().position();
    }
    engine::PathOptions options;
    options.kind = engine::PathKind::CubicBezier;
    // The callback holds a Ref so it can check that the gem still exists before destroying it.
    engine::Ref<engine::GameObject> ref(gem);
    engine::Tweens::Path(gem.transform(), GemPath(start, end), 0.5f, options).OnComplete([ref] {
        if (ref) engine::Runtime::Destroy(*ref);
        Vibration::VibrateHaptic();
    });
}

}  // namespace game
