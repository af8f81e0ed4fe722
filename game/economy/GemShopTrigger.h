// GemShopTrigger: the gem shop's selling volume on the surface. While the miner stands in it, his
// gems are sold in portions; each portion is paid at once and drawn as a gem arcing from his back
// to the counter, and the seller's head follows him.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class GemShopTrigger : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> headSeller;
    glm::vec3 offsetRotate{0.0f};
    std::vector<engine::Ref<engine::GameObject>> exitPoints;
    float timer = 0.0f;
    engine::Ref<engine::GameObject> player;
    std::vector<float> randomizeRotate;
    int counter = 0;
    int counterExitPoint = 0;

    // value x (level index + 1) x the kind's cost, in 64-bit whole numbers.
    static int64_t Payment(int32_t value, int32_t indexLevel, int32_t cost);
    // The 9 points of a gem's arc from s into e.
    static std::vector<glm::vec3> GemPath(const glm::vec3& s, const glm::vec3& e);

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static int64_t TotalGemsSold() { return totalGemsSold_; }
    static void ResetTotals() { totalGemsSold_ = 0; }

private:
    void SellPortion();
    float NextRotate();
    static inline int64_t totalGemsSold_ = 0;
};

}  // namespace game
