// ILiftController: what the level needs of a lift (its floor points and its opening of floors).
// The movement area's LiftController implements it; the level only talks to lifts through this and
// the shared LiftRegistry.
#pragma once

namespace game {

class ILiftController {
public:
    virtual ~ILiftController() = default;
    // Stops of the lift, the surface stop included.
    virtual int FloorPointCount() const = 0;
    // Stops opened so far (0 before the first OpenNextFloor).
    virtual int OpenedFloorCount() const = 0;
    virtual void OpenNextFloor() = 0;
    // Back to no opened stop (a fresh level start).
    virtual void ResetOpenedFloors() = 0;
};

}  // namespace game
