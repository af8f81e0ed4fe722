// ShardRenderer: the look of one shard piece (a unit cube scaled by its object): on/off, colour and
// the name of the ground or gem material it shows. The renderer batches these; logic only flips them.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

class ShardRenderer : public engine::Component {
public:
    bool visible = true;  // interior shards are switched off for good
    glm::vec4 color{1.0f};
    std::string materialName;

    void SetMaterial(const std::string& name, const glm::vec4& c) {
        materialName = name;
        color = c;
    }
};

}  // namespace game
