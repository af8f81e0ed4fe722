// LoaderScreenFit: keeps the loader's parts whole on any screen. They are laid out on a page of the
// game screen's units, upright or wide by the screen's shape; on a screen squarer than the page
// (a tablet, a 4:3 window) the page shrinks to fit, so its parts never run off an edge or over
// each other.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class LoaderScreenFit : public engine::Behaviour {
public:
    static constexpr glm::vec2 kUprightPage{1080.0f, 1920.0f};

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace game
