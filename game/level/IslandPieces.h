// IslandPieces: the small pieces every island part builds with: a named point in the world and a
// trigger volume standing on its object (its box rises from there, so a volume on a floor compares
// with the miner's feet). Stateless.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace game {

class IslandPieces {
public:
    static engine::GameObject& Point(engine::GameObject& parent, const std::string& name, const glm::vec3& at);
    static engine::BoxCollider& StandingVolume(engine::GameObject& go, const glm::vec3& size);
};

}  // namespace game
