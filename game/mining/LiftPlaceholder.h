// LiftPlaceholder: a lift as the recipe authors it (name, shaft x and its stops, top to bottom),
// standing in until the movement area's lift is built. Opens stops in order; moves nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/mining/ILiftController.h"

#include <vector>

namespace game {

class LiftPlaceholder : public engine::Behaviour, public ILiftController {
public:
    struct Stop {
        int floor = -1;  // -1: the surface stop
        float y = 0.0f;
    };
    std::vector<Stop> stops;
    int opened = 0;

    int FloorPointCount() const override { return static_cast<int>(stops.size()); }
    int OpenedFloorCount() const override { return opened; }
    void OpenNextFloor() override {
        if (opened < FloorPointCount()) ++opened;
    }
    void ResetOpenedFloors() override { opened = 0; }
};

}  // namespace game
