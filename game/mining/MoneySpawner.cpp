/*
 * Shows payments as bills that are thrown, fall for a moment and then fly to the miner. Pay tries
 * SpawnMoneyParticle first, which credits the money, banks the amount and calls Throw when a bill
 * is due. Throw takes a body from the moneys pool and starts Fly, which puts it back at the end.
 * Awake must have filled the random tables and the pool before the first throw.
 */
#include "game/mining/MoneySpawner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/flow/InventoryController.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

namespace {
constexpr glm::vec3 kBillSize{0.36f, 0.04f, 0.18f};
}

void MoneySpawner::Awake() {
    // Directions, angles and forces are drawn once and cycled, so a throw draws nothing.
    for (int i = 0; i < 20; ++i) {
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly over a disc of radius 0.15; without it they
        // would crowd at the centre.
        const float r = std::sqrt(engine::Random::Range(0.0f, 1.0f)) * 0.15f;
        randomDirection.emplace_back(std::cos(a) * r, std::sin(a) * r, 0.0f);
        randomAngle.push_back(engine::Random::Range(-offsetRandomAngle, offsetRandomAngle));
    }
    for (int i = 0; i < 16; ++i) randomForce.push_back(engine::Random::Range(minForce, maxForce));
    // Follows the direction table, because NextDirection divides by that table's size.
    for (int i = 0; i < sizePool; ++i) {
        engine::Rigidbody& bill = MakeBill();
        bill.transform().SetEulerAngles(NextDirection() * 180.0f);
        moneys.emplace_back(bill);
    }
}

engine::Rigidbody& MoneySpawner::MakeBill() {
    engine::GameObject& go = engine::GameObject::Create("MoneyBill", &transform());
    go.SetLayer(MiningLayers::BrokenShard);  // falls on the ground, never pushes the miner
    go.AddComponent<engine::BoxCollider>().SetSize(kBillSize);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(0.05f);
    auto& look = go.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::Meshes::Cube;
    look.material.colour = {0.35f, 0.75f, 0.35f, 1.0f};
    look.localOffset = glm::scale(glm::mat4(1.0f), kBillSize);
    go.SetActive(false);
    return body;
}

glm::vec3 MoneySpawner::NextDirection() {
    // Steps before reading, so the first call returns entry 1, and entry 0 comes after entry 19.
    counterDirection = (counterDirection + 1) % static_cast<int>(randomDirection.size());
    return randomDirection[static_cast<size_t>(counterDirection)];
}
float MoneySpawner::NextAngle() {
    counterAngle = (counterAngle + 1) % static_cast<int>(randomAngle.size());
    return randomAngle[static_cast<size_t>(counterAngle)];
}
float MoneySpawner::NextForce() {
    counterForce = (counterForce + 1) % static_cast<int>(randomForce.size());
    return randomForce[static_cast<size_t>(counterForce)];
}

bool MoneySpawner::SpawnMoneyParticle(const glm::vec3& position, double cost, double countToCollect) {
    MoneySpawner* s = Instance();
    if (!s || !s->dolllllars) return false;
    // The money is the player's now; what follows is only its picture.
    InventoryController::Money.Value(InventoryController::Money.Value() + cost);
    // The bank only decides what the next bill shows; its money is already credited. With
    // minCountCost at 10, three payments of 4 bring it to 12, and one bill for 12 is thrown.
    s->bank += cost;
    if (countToCollect <= 0.0 || s->bank >= s->minCountCost) {
        s->Throw(position, s->bank);
        s->bank = 0.0;
    }
    return true;
}

void MoneySpawner::Pay(const glm::vec3& position, double cost, double countToCollect) {
    // False comes back before anything is credited, so the payment below is never added twice.
    if (SpawnMoneyParticle(position, cost, countToCollect)) return;
    ParticleValuesSpawner::SpawnMoneyParticles(cost);
    InventoryController::Money.Value(InventoryController::Money.Value() + cost);
}

void MoneySpawner::Throw(const glm::vec3& position, double amount) {
    GameplaySounds::OnMoneyFalling();
    // Drops references to bills that no longer exist, so the front of the pool can be used without
    // a check.
    std::erase_if(moneys, [](const auto& r) { return !r; });
    engine::Rigidbody* bill = nullptr;
    if (!moneys.empty()) {
        bill = moneys.front().Get();
        moneys.erase(moneys.begin());
    } else {
        bill = &MakeBill();  // an empty pool never fails a throw
    }
    bill->transform().SetPosition(position);
    // This and the next two lines undo the state Fly leaves on a returned bill: inactive,
    // kinematic and a trigger.
    bill->gameObject().SetActive(true);
    bill->SetIsKinematic(false);
    if (auto* box = bill->gameObject().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
    glm::vec3 h = PlayerController::Position() - position;
    h.y = 0.0f;
    const float len = glm::length(h);
    // With the miner directly above or below there is no direction to normalise, so the bill goes
    // along +x instead of dividing by zero.
    h = len > 1e-4f ? h / len : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::quat turn = glm::angleAxis(glm::radians(NextAngle()), glm::vec3(0.0f, 1.0f, 0.0f));
    // Only the sideways part is turned, by up to offsetRandomAngle either way; the upward speed is
    // the same for each bill.
    const glm::vec3 impulse = glm::vec3(0.0f, forceVeticalJump, 0.0f) + turn * h * NextForce();
    bill->SetVelocity(glm::vec3(0.0f));
    bill->AddForce(impulse, engine::ForceMode::VelocityChange);
    ++thrown_;
    ++inFlight_;
    thrownAmounts_.push_back(amount);
    StartCoroutine(Fly(engine::Ref<engine::Rigidbody>(bill)));
}

engine::Routine MoneySpawner::Fly(engine::Ref<engine::Rigidbody> bill) {
    // The bill is left to physics for this wait. It may be destroyed while the coroutine is
    // suspended, hence the check after each wait.
    co_await engine::WaitRealSeconds{kWaitBeforeFlight};
    if (!bill) co_return;
    if (auto* box = bill->gameObject().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
    bill->SetVelocity(glm::vec3(0.0f));
    // From here the position is set by hand, so physics must no longer move the bill.
    bill->SetIsKinematic(true);
    const glm::vec3 start = bill->transform().position();
    float elapsed = 0.0f;
    while (elapsed < timeMoneyTakePlayer) {
        if (!bill) co_return;
        // Read anew each frame so the bill follows a moving miner; the target lies one unit above
        // his position.
        const glm::vec3 target = PlayerController::Position() + glm::vec3(0.0f, 1.0f, 0.0f);
        bill->transform().SetPosition(start + (target - start) * (elapsed / timeMoneyTakePlayer));
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    GameplaySounds::OnMoneyTakeUp();
    --inFlight_;
    if (!bill) co_return;
    bill->gameObject().SetActive(false);
    // Bills made for an empty pool come back here too, so the pool can grow beyond sizePool.
    moneys.push_back(bill);
}

}  // namespace game
