#include "game/level/IslandPieces.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

engine::GameObject& IslandPieces::Point(engine::GameObject& parent, const std::string& name, const glm::vec3& at) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
    go.transform().SetPosition(at);
    return go;
}

engine::BoxCollider& IslandPieces::StandingVolume(engine::GameObject& go, const glm::vec3& size) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box.SetIsTrigger(true);
    return box;
}

}  // namespace game
