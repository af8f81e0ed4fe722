// MoneySpawner: money bills thrown out of a shop keeper's head or an opened money chest, which then
// fly into the miner. Scene singleton of every level scene. The money is credited to the inventory
// the moment the spawner takes a payment; the bills only show it, so a quit never loses a payment.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/Singleton.h"

namespace game {

class MoneySpawner : public Singleton<MoneySpawner> {
public:
    bool dolllllars = true;  // whether bills are thrown at all
    float forceVeticalJump = 4.0f;
    float minForce = 1.0f, maxForce = 2.5f;
    float offsetRandomAngle = 35.0f;
    float timeMoneyTakePlayer = 0.35f;
    int sizePool = 12;
    int minCountCost = 10;

    // Takes charge of `cost`: credits it at once and throws a bill for it, small payments banked
    // into one bill until `minCountCost` or the last unit (`countToCollect` 0). False when bills are
    // off: nothing happened and the caller pays and shows the pop-up itself.
    static bool SpawnMoneyParticle(const glm::vec3& position, double cost, double countToCollect);
    // A shop's or chest's payment: through the bills, or straight into the inventory with a pop-up.
    static void Pay(const glm::vec3& position, double cost, double countToCollect);

    void Awake() override;

    double Bank() const { return bank; }
    int BillsThrown() const { return thrown_; }
    int BillsInFlight() const { return inFlight_; }
    // Amounts carried by the bills thrown so far, in order (what the player sees fly).
    const std::vector<double>& ThrownAmounts() const { return thrownAmounts_; }

    static constexpr float kWaitBeforeFlight = 1.5f;

private:
    engine::Rigidbody& MakeBill();
    void Throw(const glm::vec3& position, double amount);
    engine::Routine Fly(engine::Ref<engine::Rigidbody> bill);
    glm::vec3 NextDirection();
    float NextAngle();
    float NextForce();

    std::vector<engine::Ref<engine::Rigidbody>> moneys;
    double bank = 0.0;
    std::vector<glm::vec3> randomDirection;
    std::vector<float> randomAngle;
    std::vector<float> randomForce;
    int counterDirection = 0, counterAngle = 0, counterForce = 0;
    int thrown_ = 0;
    int inFlight_ = 0;
    std::vector<double> thrownAmounts_;
};

}  // namespace game
