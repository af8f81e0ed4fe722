// LevelMeshChanger: the alternative looks of a lift shaft, one per number of opened floors. A lift
// shows the matching one whenever it opens a floor.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class LevelMeshChanger : public engine::Behaviour {
public:
    // An index outside the looks changes nothing.
    void SetNewLevel(int index);
    void SetMeshs(std::vector<engine::Ref<engine::GameObject>> looks) { meshs = std::move(looks); }
    const std::vector<engine::Ref<engine::GameObject>>& Meshs() const { return meshs; }

private:
    std::vector<engine::Ref<engine::GameObject>> meshs;
};

}  // namespace game
