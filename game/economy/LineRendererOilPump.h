// LineRendererOilPump: lays out a pump's pipe as a quarter arc on its line renderer. An authoring
// step: the island builder runs ReworkLine once when it makes the pump; nothing calls it in play.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class LineRendererOilPump : public engine::Behaviour {
public:
    glm::vec3 startPoint{0.0f, 1.0f, 0.0f};
    int countPointLine = 10;

    void ReworkLine();
};

}  // namespace game
