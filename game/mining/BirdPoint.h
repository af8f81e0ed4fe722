// BirdPoint: a spot where the ambient birds may land: a perch (roofs, masts) or the ground.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BirdPoint : public engine::Component {
public:
    bool perch = true;
};

}  // namespace game
