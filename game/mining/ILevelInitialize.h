// ILevelInitialize: an authoring step run by the level layout pass on every implementer below the
// level (blocks, gem spawners, secret floors), in hierarchy order.
#pragma once

namespace game {

class LevelController;

class ILevelInitialize {
public:
    virtual ~ILevelInitialize() = default;
    virtual void Initialize(LevelController& controller) = 0;
};

}  // namespace game
