// OilShopTrigger: the oil shop's selling volume on the surface. While the miner stands in it, the
// balloon is emptied in portions; each portion is paid at once and drawn as an oil blob that arcs
// from his back into the shop's intake, under a cap that opens while he is there.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class OilShopTrigger : public engine::Behaviour {
public:
    static constexpr float maxTakeTime = 5.0f;     // divisor of the portion size
    engine::Ref<engine::GameObject> exitPoint;     // where the blobs end
    engine::Ref<engine::GameObject> tankCap;       // opens and closes
    engine::Ref<engine::GameObject> stickmanHead;  // where money starts
    float timer = 0.0f;
    engine::Ref<engine::GameObject> player;
    engine::Tween animOpen;
    engine::Tween lastOilMove;
    bool isOpenCap = false;
    std::vector<glm::vec3> randomDirection;
    int counter = 0;

    // The 12 points of a blob's arc from s into e (in-handle, anchor, out-handle triples).
    std::vector<glm::vec3> OilPath(const glm::vec3& s, const glm::vec3& e);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    int PortionsSold() const { return portions_; }
    double OilSold() const { return oilSold_; }
    static double TotalOilSold() { return totalOilSold_; }
    static void ResetTotals() { totalOilSold_ = 0.0; }

private:
    void SellPortion();
    void CloseCap(bool keep);
    int portions_ = 0;
    double oilSold_ = 0.0;
    static inline double totalOilSold_ = 0.0;
};

}  // namespace game
