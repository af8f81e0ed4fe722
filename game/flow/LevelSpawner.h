// LevelSpawner: the level sequence. Decides which island scene comes next, and at level start-up
// prepares the scene's level (new materials on late islands, the island number, the pump watch).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LevelController;

class LevelSpawner : public engine::Behaviour {
public:
    engine::Ref<LevelController> currentLevel;

    // Pool indexes (0 up to the pool's size) of the two most recent pool islands, older first.
    static inline std::vector<int32_t> twoLastLevelIndexes{0, 0};
    static constexpr int countNoReplayLevel = 2;
    // The island scenes there are, as many as the content's islands; never fewer than the two
    // played once and a pool of one (an island without a recipe plays island 1's).
    static int CountLevels();

    // Build index of the level scene to load now (1, 2, then the pool at 3..CountLevels()).
    static int32_t GetIndexSpawnLevel();
    // The pool choice with an explicit millisecond (the only source of chance it uses).
    static int32_t GetIndexSpawnLevel(int millisecond);

    // Before the game controller's start-up, after the inventory's.
    int ExecutionOrder() const override { return -50; }
    void Awake() override;
};

}  // namespace game
