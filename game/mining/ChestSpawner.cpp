#include "game/mining/ChestSpawner.h"

namespace game {

void ChestSpawner::FindAllPoint() {
    points.clear();
    for (engine::Transform* child : transform().children()) points.emplace_back(&child->gameObject());
}

}  // namespace game
