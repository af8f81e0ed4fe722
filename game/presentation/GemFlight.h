// GemFlight: taken gems fly from the miner to the gem counter as small glowing stones, so the player
// sees where they went. On the game screen; each frame it compares the gems held with the last frame
// and launches one stone per gem gained (a few at most), each on a short eased flight.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GemFlight : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> target;  // the gem counter's icon
    float flightSeconds = 0.45f;
    int maxInFlight = 6;

    void Start() override;
    void Update() override;
    int InFlight() const;

private:
    struct Stone {
        engine::Ref<engine::Image> image;
        glm::vec2 from{0.0f};
        float age = -1.0f;  // below 0: resting
    };
    void Launch(glm::vec2 fromScreen);
    std::vector<Stone> stones_;
    double lastGems_ = -1.0;
};

}  // namespace game
