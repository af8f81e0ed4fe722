// BoxMeshCreator: the oil surface inside a pump's tank, a box whose height shows the fill. It eases
// its drawn level towards the value its pump sets each frame, and is hidden while (nearly) empty.
// Lives in the pump's parent object; the pump finds it there when it starts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class BoxMeshCreator : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> surface;  // the box drawn at the current level
    float height = 1.0f;                        // full height of the oil column

    void SetValue(float value);
    float Target() const { return target_; }
    float Displayed() const { return displayed_; }

    void Update() override;

private:
    void Apply();
    float target_ = 1.0f;
    float displayed_ = 1.0f;
};

}  // namespace game
