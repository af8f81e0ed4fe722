// TriggerSecretMine: one end of a passage to or from a secret floor. A miner standing in it who
// pushes the joystick up is carried through the passage, behind a fade, to the other end. Lives on
// the passage end's trigger; checks the joystick every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class TriggerSecretMine : public engine::Behaviour {
public:
    engine::Ref<TriggerSecretMine> exitPoint;        // the other end
    engine::Ref<engine::GameObject> pointAnimation;  // the point inside the passage, beyond the end

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool IsPlayer() const { return isPlayer; }
    // A passage carries one miner at a time, from the first step in to the last step out.
    static bool IsTransporting() { return transporting_; }
    // A new level starts with no passage running.
    static void ResetTransport() { transporting_ = false; }

    static constexpr float kJoystickUp = 0.7f;

private:
    void StartTransport();
    void Arrive();
    engine::Routine ArriveNextFrame();

    bool isPlayer = false;
    engine::Ref<engine::Collider> collider;
    bool isStartTeleport = false;
    // The miner arrived here with the stick still pushed up: he must let go before going back.
    bool waitRelease_ = false;
    static inline bool transporting_ = false;
};

}  // namespace game
