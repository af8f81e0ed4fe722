// LevelHooks: the calls the game spine makes into areas built above it (lifts, camera, world
// sounds, the miner's body, chests, the balloon). Each area installs its functions when it
// registers its island parts; a hook nobody installed does nothing.
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "game/flow/GameType.h"

namespace game {

class LevelController;

class LevelHooks {
public:
    static inline std::function<void()> openNewFloor;                 // LiftController::OpenNewFloor
    static inline std::function<void()> findSelectLiftFloor;          // LiftController::FindSelectLiftFloor
    static inline std::function<void(bool)> changeTypeCamera;         // CameraFollow::ChangeTypeCamera
    static inline std::function<void()> worldSoundsBase;              // WorldSounds::OnPlayerBase
    static inline std::function<void()> worldSoundsMine;              // WorldSounds::OnPlayerMine
    static inline std::function<void(GameType)> constrainPlayer;      // the miner's rigid-body constraints
    static inline std::function<void(LevelController&)> initializeChests;  // ChestSpawner::InitializedChest
    static inline std::function<void()> upgradeScaleBalon;            // BalonVisualController::UpgradeScaleBalon
    static inline std::function<glm::vec3()> playerPosition;          // PlayerController::Position
    static inline std::function<void(const glm::vec3&)> placePlayer;  // puts the miner at a point
    // Where a lift ride under way will put the miner (LiftController::CompleteMovement).
    static inline std::function<std::optional<glm::vec3>()> liftRideEnd;

    static void OpenNewFloor() { Call(openNewFloor); }
    static void FindSelectLiftFloor() { Call(findSelectLiftFloor); }
    static void ChangeTypeCamera(bool animate) {
        if (changeTypeCamera) changeTypeCamera(animate);
    }
    static void WorldSoundsBase() { Call(worldSoundsBase); }
    static void WorldSoundsMine() { Call(worldSoundsMine); }
    static void ConstrainPlayer(GameType type) {
        if (constrainPlayer) constrainPlayer(type);
    }
    static void InitializeChests(LevelController& level) {
        if (initializeChests) initializeChests(level);
    }
    static void UpgradeScaleBalon() { Call(upgradeScaleBalon); }

    static std::optional<glm::vec3> PlayerPosition() {
        if (playerPosition) return playerPosition();
        return std::nullopt;
    }
    static void PlacePlayer(const glm::vec3& p) {
        if (placePlayer) placePlayer(p);
    }
    static std::optional<glm::vec3> LiftRideEnd() { return liftRideEnd ? liftRideEnd() : std::nullopt; }

private:
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};

}  // namespace game
