// ShopSettings: a shop's selling speed and the template of the items that fly into it.
#pragma once

#include <string>

namespace game {

struct ShopSettings {
    float Speed = 0.0f;
    std::string Prefab;  // template name, resolved by the level builder
};

}  // namespace game
