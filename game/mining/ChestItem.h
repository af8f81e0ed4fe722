// ChestItem: what an opened chest, box or trolley releases: it rises, spins and flies into the
// miner, paying its reward on arrival. Lives from its release to the end of its payment; a reward
// still in flight when the app pauses or quits is paid before the game saves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class ChestItem : public engine::Behaviour {
public:
    float speedRotate = 90.0f;  // degrees per second about the world up axis

    // Before the game controller, so that its quit and pause saves see what is still flying.
    int ExecutionOrder() const override { return -50; }

    virtual void OnItemPathEnded() {}
    // Rises by half a unit over a second (at once when asked), then OnEndMoveUp.
    virtual void StartMoveObject(bool moveImmediately = false);
    virtual void OnEndMoveUp();

    void Update() override;
    void OnApplicationQuit() override { PayNow(); }
    void OnApplicationPause(bool paused) override {
        if (paused) PayNow();
    }
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus) PayNow();
    }

    // Flies `part` from where it is to a unit above the miner in kFlightSeconds; at the end the part
    // is hidden, OnItemPathEnded runs when the part is the item itself, then `done`.
    void FlyToPlayer(engine::Transform& part, std::function<void()> done = {});

    // Whatever is still owed, at once; true when this call paid something. An item still shut in its
    // chest or trolley owes nothing yet.
    bool PayNow();
    bool IsPaid() const { return paid_; }
    bool IsReleased() const { return released_; }

    static constexpr float kRiseHeight = 0.5f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kFlightSeconds = 0.35f;

protected:
    // The reward still owed (all of it, or the part not yet delivered).
    virtual void PayRemainder() = 0;
    void MarkPaid() { paid_ = true; }
    // Out of its chest: from now on a quit pays what it still owes.
    void MarkReleased() { released_ = true; }
    // The item's rise time for this opener request; trolley items always rise for a second.
    virtual float RiseSeconds(bool moveImmediately) const { return moveImmediately ? 0.0f : kRiseSeconds; }

private:
    engine::Routine Flight(engine::Transform* part, std::function<void()> done);
    bool paid_ = false;
    bool released_ = false;
};

}  // namespace game
