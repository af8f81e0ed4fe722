// CameraFollow: the game camera (scene singleton on the camera object). Follows the miner at a fixed
// distance in the physics step, looking at him from behind and above on the surface and level with
// him in the mine; swings between the two over half a second and turns sideways in bent passages.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/GameType.h"
#include "game/flow/Singleton.h"
#include "game/movement/CameraRotate.h"
#include "game/movement/CameraSettings.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraFollow : public Singleton<CameraFollow> {
public:
    // Authored.
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    float distance = 10.0f;
    float angleOffset = 35.0f;

    static constexpr float kSwingSeconds = 0.5f;

    static void ChangeTypeCamera(bool cameraAnimation = true);
    // True when the camera now looks along the default direction.
    static bool ChangeRotateCamera(CameraRotate cameraRotate, bool cameraAnimation = true);
    static void SetParent(engine::Transform* newParent);
    static void SetDefaultParent();
    void SetDebugSettings(const CameraSettings& newSettings);

    // What is followed; the miner when nothing was set.
    void SetTarget(engine::Transform* newTarget);
    engine::Transform* Target() const;
    glm::vec3 CalculateOffset() const { return calculateOffset; }
    CameraRotate CurrentRotate() const { return currentRotate; }
    bool IsSwinging() const { return animChangeGameType.IsRunning(); }

    // The viewing direction (from the looked-at point to the camera) of a game type.
    glm::vec3 DirectionFor(GameType type) const;
    // Places the camera now (the physics step does this every step).
    void Follow();

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine SwingGameType(glm::vec3 start, glm::vec3 end, float theta, float sign);
    engine::Routine SwingSide(glm::vec3 start, glm::vec3 end);
    void RunChangeType(bool cameraAnimation);
    bool RunChangeRotate(CameraRotate request, bool cameraAnimation);
    void EnsureTarget();

    engine::Ref<engine::GameObject> target;
    glm::vec3 calculateOffset{0.0f, 0.0f, -1.0f};
    engine::Ref<engine::GameObject> oldParent;
    CameraRotate currentRotate = CameraRotate::Default;
    engine::RoutineHandle animChangeGameType;
};

}  // namespace game
