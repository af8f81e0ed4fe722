#include "game/mining/BirdsController.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    // A small dark gull: a round body, a head in front and two flat wings that beat in flight.
    engine::GameObject& go = engine::GameObject::Create("Bird" + std::to_string(index), &transform());
    const auto piece = [&](const char* name, engine::MeshId mesh, const glm::vec3& at, const glm::vec3& size,
                           const glm::vec4& colour) -> engine::GameObject& {
        engine::GameObject& part = engine::GameObject::Create(name, &go.transform());
        part.transform().SetLocalPosition(at);
        auto& look = part.AddComponent<engine::MeshRenderer>();
        look.mesh = mesh;
        look.material.colour = colour;
        look.localOffset = glm::scale(glm::mat4(1.0f), size);
        return part;
    };
    const glm::vec4 dark{0.2f, 0.2f, 0.24f, 1.0f};
    piece("Body", engine::Meshes::Sphere, {0.0f, 0.12f, 0.0f}, {0.16f, 0.13f, 0.28f}, dark);
    piece("Head", engine::Meshes::Sphere, {0.0f, 0.22f, 0.17f}, {0.1f, 0.1f, 0.1f}, dark);
    piece("Beak", engine::Meshes::Cube, {0.0f, 0.21f, 0.26f}, {0.04f, 0.03f, 0.07f}, {0.95f, 0.65f, 0.15f, 1.0f});
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& pivot = engine::GameObject::Create(side < 0.0f ? "WingLeft" : "WingRight", &go.transform());
        pivot.transform().SetLocalPosition({0.08f * side, 0.16f, 0.0f});
        engine::GameObject& wing = engine::GameObject::Create("Feathers", &pivot.transform());
        wing.transform().SetLocalPosition({0.16f * side, 0.0f, 0.0f});
        auto& look = wing.AddComponent<engine::MeshRenderer>();
        look.mesh = engine::Meshes::Cube;
        look.material.colour = {0.3f, 0.3f, 0.34f, 1.0f};
        look.localOffset = glm::scale(glm::mat4(1.0f), glm::vec3(0.32f, 0.02f, 0.16f));
    }
    return go;
}

void BirdsController::PoseBird(engine::GameObject& body, const glm::vec3& heading, float beat) {
    if (glm::length(glm::vec2(heading.x, heading.z)) > 1e-4f)
        body.transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(heading.x, heading.z)), 0.0f});
    for (engine::Transform* child : body.transform().children()) {
        const std::string& name = child->gameObject().name();
        if (name == "WingLeft") child->SetLocalEulerAngles({0.0f, 0.0f, -beat});
        else if (name == "WingRight") child->SetLocalEulerAngles({0.0f, 0.0f, beat});
    }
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
        PoseBird(*body, to - bird.from, k < 1.0f ? 40.0f * std::sin(bird.flown * 18.0f) : 0.0f);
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
