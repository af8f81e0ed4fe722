#include "game/economy/BoxMeshCreator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/flow/GameSettings.h"

namespace game {

void BoxMeshCreator::SetValue(float value) { target_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

void BoxMeshCreator::Update() {
    // A speed of 5 over a 0.1 second frame closes half the gap; the cap at 1 stops a long frame
    // from overshooting.
    const float t = std::clamp(GameSettings::Data().OilSpeedAnimation() * engine::Time::deltaTime(), 0.0f, 1.0f);
    displayed_ += (target_ - displayed_) * t;
    Apply();
}

void BoxMeshCreator::Apply() {
    engine::MeshRenderer* r = surface.Get();
    if (!r) return;
    // Hidden rather than deactivated, so the surface keeps easing and comes back when refilled.
    r->SetEnabled(displayed_ > 0.001f);
    const float h = std::max(displayed_, 0.001f) * height;
    glm::mat4 m(1.0f);
    // Raising the box by half its height keeps its base in place: at level 0.5 and height 0.9 it
    // is 0.45 high and lifted by 0.225.
    m = glm::translate(m, glm::vec3(0.0f, h * 0.5f, 0.0f));
    m = glm::scale(m, glm::vec3(1.0f, h, 1.0f));
    r->localOffset = m;
}

}  // namespace game
