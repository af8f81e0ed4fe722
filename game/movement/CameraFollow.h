// CameraFollow: the game camera (scene singleton on the camera object). Follows the miner at a fixed
// distance in the physics step, looking at him from behind and above on the surface and level with
// him in the mine; swings between the two over half a second and turns sideways in bent passages.
// It frames for the screen's shape: a portrait phone looks from further back in the mine, so the
// floors above and below are in view with the miner still tall enough to read, and from higher on the
// surface, so the shops, the mine entrance and the dock stand around him instead of at the horizon. In
// a tunnel it stops short of the ends (an end wall takes at most a quarter of the screen) and never
// looks higher than a strip of sky over the island's surface. On the voyage it looks low and back
// past the boat at the shore it leaves.
#pragma once

#include <vector>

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
    // The mine's tunnels, for stopping at their ends; the surface's height, for the view's top.
    struct Tunnel {
        float y, xMin, xMax;
    };
    std::vector<Tunnel> tunnels;
    float surfaceY = 0.0f;

    // Portrait framing: how much further back in the mine.
    static constexpr float kPortraitMineZoom = 1.6f;
    // Authored (the recipe's camera.portraitSurface): the surface seen on a portrait phone, from this
    // distance and elevation, centred this far ahead of the miner, so he stands in the lower middle
    // with the mine entrance and the shops above him and the sea beyond them.
    // Near the back of the island it stops `backRoom` short of the grass's back edge
    // (surfaceBackZ), so the sea never fills the screen's upper half.
    struct SurfaceFraming {
        float distance = 16.0f;
        float angle = 40.0f;
        float lead = 2.0f;
        float backRoom = 7.5f;
    };
    SurfaceFraming portraitSurface;
    float surfaceBackZ = 1e9f;
    // How far above the surface the mine view may reach (at the miner's plane: room for the hint
    // window and a pump's panel over the top floor), and the share of the screen an end wall may take.
    static constexpr float kMineSkyRoom = 3.0f;
    static constexpr float kEndWallShare = 0.25f;
    // How fast the framing's shift follows (per second).
    static constexpr float kShiftRate = 6.0f;

    static constexpr float kSwingSeconds = 0.5f;

    // The voyage seen from off the boat's quarter, low over the water: the boat in the lower middle,
    // its wake and the island it leaves behind it, with the beach's slope and surf in view. A phone
    // held upright stands further off, so the shore still reaches across its narrow screen.
    struct VoyageFraming {
        float distance = 13.0f;
        float portraitDistance = 17.0f;
        float angle = 27.0f;  // over the water
        float yaw = 38.0f;    // off the line from the shore to the boat
        float lead = 3.5f;    // how far toward the shore the view is centred
    };
    VoyageFraming voyage;
    // From the boat's seat on: `shore` is where the passage leaves the island. Ends when the boat
    // lands or the voyage is skipped.
    static void FrameVoyage(const glm::vec3& shore);
    static void EndVoyage();
    bool OnVoyage() const { return onVoyage_; }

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
    // The screen's width over its height, from the renderer's viewport (16:9 without one).
    static float ScreenAspect();
    bool Portrait() const { return ScreenAspect() < 1.0f; }
    // The distance from the looked-at point for a game type on this screen.
    float DistanceFor(GameType type) const;
    // The point looked at for the miner at `at`: ahead of him on a portrait surface, held inside the
    // tunnel's ends and under the surface's sky in the mine.
    glm::vec3 LookAtFor(const glm::vec3& at) const;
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
    float authoredMinHorizontalFov_ = -1.0f;
    glm::vec3 shift_{0.0f};
    bool shiftPlaced_ = false;
    bool onVoyage_ = false;
    glm::vec3 voyageShore_{0.0f};
};

}  // namespace game
