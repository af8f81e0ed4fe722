// LiftController: a lift cabin serving a column of floor stops (component on the cabin, whose trigger
// volume rides with it). Stops only at opened floors; all cabins of the loaded level sit in one
// static list for the level-wide operations (open the next floor, call cabins, count floors).
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class LevelMeshChanger;

class LiftController : public engine::Behaviour {
public:
    using WorkWithLift = std::function<void(LiftController&)>;

    static inline std::vector<engine::Ref<LiftController>> instances;
    static inline int counterOpenFloor = 0;

    // Authored.
    std::vector<engine::Ref<engine::GameObject>> floorPoint;  // stops, index 0 at the top
    std::vector<engine::Ref<engine::GameObject>> particles;
    engine::Ref<LevelMeshChanger> visualBlockFloor;  // the shaft's meshes
    int offsetFloor = 0;                             // global floor number of stop 0

    // Run time.
    bool isPlayer = false;
    engine::Ref<engine::Rigidbody> playerRB;
    engine::Tween movementLift;
    std::vector<int> opensFloor;
    bool isFirstFloor = false;
    glm::vec3 currentPointMovement{0.0f};
    int counterFloors = 0;
    engine::Tween delaySetOff;

    static constexpr float kStartThreshold = 0.75f;
    static constexpr float kContinueThreshold = 0.5f;

    int CountFloors() const { return static_cast<int>(floorPoint.size()); }
    int CountOpensFloor() const { return counterFloors; }
    bool Level() const { return counterFloors < CountFloors(); }

    // Level-wide operations over every cabin, in list order.
    static void ArrayLift(const WorkWithLift& action);
    static void OpenNewFloor();
    static int CounterOpensFloor();
    static bool Levels();
    static bool IsHaveLift() { return !instances.empty(); }
    static void FindSelectLiftFloor();
    static void ContinueTween();
    static bool CompleteMovement(glm::vec3& position);
    // A new level: no cabins, no floors opened.
    static void ResetLevel();
    // The shared counter; 0 also closes every stop of every cabin.
    static void SetCounterOpenFloor(int value);

    // What the level asks of a lift.
    int FloorPointCount() const { return CountFloors(); }
    int OpenedFloorCount() const { return counterFloors; }
    void OpenNextFloor() { OpenFloor(offsetFloor + counterFloors); }
    void ResetOpenedFloors();

    void InitializeLifts();
    void OpenFloor(int indexFloor);
    bool SelectNextFloor(int thisIndex);
    void CompleteLiftMovement(int thisIndex = 1, int nextIndex = 0);
    int FindNearestIndexFloor(const glm::vec3& position) const;
    bool IsOpen(int stopIndex) const;
    glm::vec3 StopPosition(int index) const;

    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Board(int thisIndex, int nextIndex);
    void Arrive(int thisIndex, int nextIndex);
    bool warnedNoStops_ = false;
    bool warnedNothingOpen_ = false;
};

}  // namespace game
