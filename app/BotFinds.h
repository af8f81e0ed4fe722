// BotFinds: the bot's finds step. It taps a booster's button while it holds charges and nothing of
// that kind runs, takes the teleport to the surface once when the stone is first found, and visits
// each secret floor behind an entrance of a floor it has dug out (in, dig, out). Acts only through
// the stick and the screen's buttons, as a player would. Owned by the Bot; runs in its frame.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <set>

namespace deepisle {

class BotFinds {
public:
    // The buttons: boosters, and the teleport once. True while the teleport runs.
    bool TapButtons();
    // While a secret floor of `floor` waits, drives the stick there and back; false once none does
    // (an entrance the miner cannot walk to, by `reachable`, is passed over).
    bool VisitSecretFloor(int floor, const glm::vec3& position, double now, bool stuck,
                          const std::function<bool(float x)>& reachable);

private:
    enum class Step { None, ToEntrance, Entering, InSecretFloor, ToExit, Leaving };
    void Push(float horizontal, float vertical);

    Step step_ = Step::None;
    int floor_ = -1;
    float entranceX_ = 0.0f;
    float exitX_ = 0.0f;
    double since_ = 0.0;
    bool teleported_ = false;
    std::set<int> visited_;  // floors whose secret floor was seen

    static constexpr double kDigSeconds = 8.0;
};

}  // namespace deepisle
