// BotMoves: the moves the bot's island play and its way to the dock share on the mine plane, where
// every island keeps its surface lift left of the stairs and the floors 5 units apart: finding the
// lift or cage that goes on from a floor, lining up at it, riding it out, and climbing the stairs
// to the surface.
#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace deepisle {

class BotMoves {
public:
    static constexpr float kShaftX = 2.0f;
    static constexpr float kLiftX = -2.0f;
    static constexpr float kFloorSpacing = 5.0f;

    enum class Climb { Going, Landed, Missed };

    // Where the miner boards to go one floor from `floor` to the next one, `next` (above or below):
    // a main lift whose stops there are open, or one of the mine's cages (which serve any stop, so
    // only towards an opened floor).
    struct Way {
        float x = 0.0f;
        bool mineLift = false;
    };
    static std::optional<Way> WayBetween(int floor, int next, bool mineLifts = true);
    // Where the first main lift with a stop on `floor` stands (the surface lift's place when none has).
    static float LiftOn(int floor);

    static void Push(float horizontal, float vertical);
    // 0 for the first floor below the surface, -1 on the surface.
    static int FloorOf(float y);
    // Walks towards the lift standing at `x`; true once the miner stands at it.
    static bool AtLift(const glm::vec3& p, float x = kLiftX);
    // Walks towards the way up at `upX` (the stairs, or a ladder's foot); true once the miner stands
    // at it and has stepped on.
    static bool OntoStairs(const glm::vec3& p, float upX = kShaftX);
    // Lets go of the stick once the lift has him; true once the ride is over.
    static bool RideOver(double since, double now);
    // Keeps climbing: Landed on the surface, Missed when the landing went by (line up again).
    static Climb ClimbStairs(const glm::vec3& p, bool inMine, double since, double now);
};

}  // namespace deepisle
