#include "game/mining/BirdsController.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene_render/MeshRenderer.h"

namespace game {

void BirdsController::SetPoints(const BirdOnLevel& points) {
    for (Bird& b : birds_)
        if (engine::GameObject* go = b.body.Get()) engine::Runtime::Destroy(*go);
    birds_.clear();
    points_.clear();
    for (const auto& p : points.Perch)
        if (p) points_.push_back(p);
    const size_t perches = points_.size();
    for (const auto& p : points.Ground)
        if (p) points_.push_back(p);
    if (points_.empty()) return;
    const int count = std::max(countBirds, 0);
    for (int i = 0; i < count; ++i) {
        Bird bird;
        // The birds start on the perches (on the ground points when there are none).
        bird.point = perches > 0 ? i % static_cast<int>(perches) : i % static_cast<int>(points_.size());
        bird.rest = restSeconds * (0.6f + 0.35f * static_cast<float>(i));  // they never all leave at once
        bird.body = engine::Ref<engine::GameObject>(MakeBird(i));
        bird.body->transform().SetPosition(PointPosition(bird.point));
        birds_.push_back(bird);
    }
}

engine::GameObject& BirdsController::MakeBird(int index) {
    engine::GameObject& go = engine::GameObject::Create("Bird" + std::to_string(index), &transform());
    auto& look = go.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::Meshes::Cube;
    look.material.colour = {0.15f, 0.15f, 0.18f, 1.0f};
    look.localOffset = glm::scale(glm::mat4(1.0f), glm::vec3(0.35f, 0.18f, 0.18f));
    return go;
}

glm::vec3 BirdsController::PointPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(points_.size())) return transform().position();
    const engine::GameObject* p = points_[static_cast<size_t>(index)].Get();
    return p ? p->transform().position() : transform().position();
}

void BirdsController::Update() {
    if (points_.size() < 2) return;
    const float dt = engine::Time::deltaTime();
    const int n = static_cast<int>(points_.size());
    for (size_t i = 0; i < birds_.size(); ++i) {
        Bird& bird = birds_[i];
        engine::GameObject* body = bird.body.Get();
        if (!body) continue;
        if (bird.flown < 0.0f) {
            bird.rest -= dt;
            if (bird.rest > 0.0f) continue;
            // Off to a point a few along, so the flock spreads over the island.
            bird.from = body->transform().position();
            bird.point = (bird.point + 1 + static_cast<int>(i) * 2) % n;
            bird.flown = 0.0f;
            ++flights_;
        }
        bird.flown += dt;
        const float k = std::min(bird.flown / std::max(flightSeconds, 0.01f), 1.0f);
        const glm::vec3 to = PointPosition(bird.point);
        glm::vec3 at = bird.from + (to - bird.from) * k;
        at.y += arcHeight * 4.0f * k * (1.0f - k);
        body->transform().SetPosition(at);
        if (k >= 1.0f) {
            bird.flown = -1.0f;
            bird.rest = restSeconds * (0.7f + 0.15f * static_cast<float>((flights_ + static_cast<int>(i)) % 4));
        }
    }
}

int BirdsController::TargetOf(int bird) const {
    if (bird < 0 || bird >= static_cast<int>(birds_.size()) || points_.empty()) return -1;
    return birds_[static_cast<size_t>(bird)].point;
}

glm::vec3 BirdsController::BirdPosition(int bird) const {
    if (bird < 0 || bird >= static_cast<int>(birds_.size())) return glm::vec3(0.0f);
    const engine::GameObject* body = birds_[static_cast<size_t>(bird)].body.Get();
    return body ? body->transform().position() : glm::vec3(0.0f);
}

}  // namespace game
