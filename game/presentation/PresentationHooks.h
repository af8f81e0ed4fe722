// PresentationHooks: what presentation reads from areas it cannot include: the cohort's sound and
// vibration flags, the current game type and the miner's position. The owners install them at
// start-up (the cohort settings, the game controller, the miner's animator); until then the
// defaults below hold.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class VirtualJoystick;
}
#include "game/flow/GameType.h"

namespace game {

class PresentationHooks {
public:
    static inline std::function<bool()> isSound;      // the cohort's sound flag (default on)
    static inline std::function<bool()> isVibration;  // the cohort's vibration flag (default on)
    static inline std::function<GameType()> gameType;  // the level's game type (default surface)
    static inline std::function<glm::vec3()> playerPosition;
    // The animator that poses the miner's stick figure (the mining area's MinerAnimator), or null.
    static inline std::function<engine::Animator*(engine::GameObject& player)> minerAnimator;
    // The on-screen stick the game screen draws (the movement area's), or null.
    static inline std::function<engine::VirtualJoystick*()> joystick;

    static bool IsSound() { return isSound ? isSound() : true; }
    static bool IsVibration() { return isVibration ? isVibration() : true; }
    static GameType CurrentGameType() { return gameType ? gameType() : GameType::Base; }
    static engine::Animator* MinerAnimator(engine::GameObject& player) {
        return minerAnimator ? minerAnimator(player) : nullptr;
    }
    // Without a hook the object named "Player" is asked; the origin when there is none.
    static glm::vec3 PlayerPosition() {
        if (playerPosition) return playerPosition();
        if (auto* player = engine::GameObject::Find("Player")) return player->transform().position();
        return glm::vec3(0.0f);
    }
};

}  // namespace game
