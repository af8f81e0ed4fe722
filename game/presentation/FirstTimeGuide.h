// FirstTimeGuide: on the first island's first start a pointing hand shows the new player each next
// step: the mine entrance, the first block, the first pump, the oil shop, the tool shop. A step ends
// when it is done (the miner went down, a block broke, a pump was bought, oil was sold, the tool
// shop was visited); the steps done are kept in the store, so a restart goes on from there and a
// finished guide never shows again, nor on any later island.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FirstTimeGuide : public engine::Behaviour {
public:
    enum class Step { MineEntrance, FirstBlock, FirstPump, OilShop, ToolShop };
    static constexpr int kSteps = 5;
    // How often the steps' goals are looked at (seconds of game time), and the hand's bob.
    static constexpr float kCheckSeconds = 0.2f;
    static constexpr float kBobPixels = 24.0f;

    engine::Ref<engine::RectTransform> hand;

    // The guide and its hand on the hint layer of the game screen.
    static FirstTimeGuide& Build(engine::GameObject& layer);
    // The steps done so far, from the store.
    static int StoredSteps();
    // The step's goal is reached in the game as it stands.
    static bool Done(Step step);
    // Where the hand points for a step (false when the island has no such thing).
    static bool Target(Step step, glm::vec3& at);

    // The play itself is on screen: no title, banner, modal, pause, fade or voyage over it.
    static bool InPlay(engine::GameObject& canvas);

    bool Showing() const { return active_; }
    int step() const { return step_; }

    void Start() override;
    void Update() override;

private:
    void Advance();
    void PlaceHand();
    bool active_ = false;
    int step_ = 0;
    float sinceCheck_ = 0.0f;
    float bob_ = 0.0f;
};

}  // namespace game
