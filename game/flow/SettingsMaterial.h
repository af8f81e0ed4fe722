// SettingsMaterial: the look of a ground layer, gem or oil kind as balance data (a name and a flat
// colour); the renderer maps it to its own material when the level is built.
#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace game {

struct SettingsMaterial {
    std::string name;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
