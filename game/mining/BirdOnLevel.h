// BirdOnLevel: the level's bird perch and ground points, handed to the ambient birds.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

struct BirdOnLevel {
    std::vector<engine::Ref<engine::GameObject>> Perch;
    std::vector<engine::Ref<engine::GameObject>> Ground;
};

}  // namespace game
