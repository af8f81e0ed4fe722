// AsyncLevelLoader: the loader scene (build index 0). Loads the island the level sequence picks
// in the background with a creeping progress figure, then unloads itself.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class AsyncLevelLoader : public engine::Behaviour {
public:
    // Progress shown to the player, 0..1, and its text ("37%").
    float shownProgress = 0.0f;
    std::string text;

    void Start() override;
    engine::Routine LoadLevel();

private:
    void Show(float p);
};

}  // namespace game
