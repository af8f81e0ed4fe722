// BotPassage: the bot's walk through a floor's side passage, once an island, after the floor is dug
// out: into the passage's mouth (the camera turns to look along it), down the side tunnel to what
// waits at its end, and back out through the mouth (the camera turns back). Acts only through the
// stick. Owned by the Bot; runs in its frame.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <set>

#include "engine/core/Ref.h"

namespace game {
class TriggerRotateCamera;
}

namespace deepisle {

class BotPassage {
public:
    // While the side passage of `floor` waits for its walk, drives the stick there and back; false
    // once there is none or it has been walked (a mouth the miner cannot walk to, by `reachable`,
    // is passed over).
    bool Visit(int floor, const glm::vec3& p, double now, const std::function<bool(float x)>& reachable);

private:
    enum class Step { None, ToMouth, Turning, Along, Back, TurningBack };
    void GiveUp(const char* why);

    Step step_ = Step::None;
    int floor_ = -1;
    double since_ = 0.0;
    engine::Ref<game::TriggerRotateCamera> passage_;
    std::set<int> walked_;  // floors whose passage was walked or given up

    static constexpr float kAlongUnits = 1.6f;    // past the side point: the trolley at the tunnel's end
    static constexpr double kAlongSeconds = 2.5;  // the walk along is given up after this
    static constexpr double kGiveUpSeconds = 15.0;
};

}  // namespace deepisle
