// ShardOfGround: one piece of a ground block with its own health. Standing, it is a bare object
// (no collider, no body); when it breaks it either falls as debris with a convex collider and real
// impulses, or, carrying a gem, flies into the miner and pays the gem. Owned by its block's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/mining/ShardRenderer.h"

#include <glm/glm.hpp>

namespace game {

class ShardOfGround : public engine::Component {
public:
    int IndexInList = 0;
    engine::Ref<engine::Rigidbody> Rigidbody;  // only a breaking shard gets one
    engine::Ref<ShardRenderer> Mesh;
    int IndexGem = -1;
    double Health = 0.0;
    bool isInactive = false;

    bool activeSelf() const;
    void SetActive(bool value);

    // True if this damage broke the shard. A shard already broken takes no more damage.
    bool TakeDamage(double damage);

    // How the last break went, for tests and the debug overlay.
    bool IsFalling() const { return falling_; }
    bool IsFlying() const { return flying_; }

    // Every gem still on its way to the miner lands now: a save counts it in the inventory, never
    // as a shard gone with no gem to show for it.
    static void LandFlyingGems();

    static constexpr float kGemFlightSeconds = 0.35f;
    static constexpr float kDebrisImpulse = 2.5f;
    static constexpr float kDebrisTorque = 90.0f;

private:
    void Break();
    void FallAsDebris();
    void FlyToMiner();
    void PayGem();

    bool falling_ = false;
    bool flying_ = false;
    engine::Tween motion_;
};

}  // namespace game
