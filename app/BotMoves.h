// BotMoves: the moves the bot's island play and its way to the dock share on the mine plane,
// where every island keeps the lift left of the shaft and the floors 5 units apart: lining up at
// the lift or the stairs, riding the lift out, and climbing the stairs to the surface.
#pragma once

#include <glm/glm.hpp>

namespace deepisle {

class BotMoves {
public:
    static constexpr float kShaftX = 2.0f;
    static constexpr float kLiftX = -2.0f;
    static constexpr float kFloorSpacing = 5.0f;

    enum class Climb { Going, Landed, Missed };

    static void Push(float horizontal, float vertical);
    // 0 for the first floor below the surface, -1 on the surface.
    static int FloorOf(float y);
    // Walks towards the lift; true once the miner stands at it.
    static bool AtLift(const glm::vec3& p);
    // Walks towards the way up at `upX` (the stairs, or a ladder's foot); true once the miner stands
    // at it and has stepped on.
    static bool OntoStairs(const glm::vec3& p, float upX = kShaftX);
    // Lets go of the stick once the lift has him; true once the ride is over.
    static bool RideOver(double since, double now);
    // Keeps climbing: Landed on the surface, Missed when the landing went by (line up again).
    static Climb ClimbStairs(const glm::vec3& p, bool inMine, double since, double now);
};

}  // namespace deepisle
