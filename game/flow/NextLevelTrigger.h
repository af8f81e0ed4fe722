// NextLevelTrigger: the dock's trigger volume and the voyage to the next island. Walking onto the
// dock shows the dock panel; taking the passage walks the miner to the boat, seats him and sails
// for 6 seconds with the camera on board, then ends the level. A tap skips the rest of the voyage.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class StartNewLevel;

class NextLevelTrigger : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::GameObject> firstExitPoint;  // where the miner walks to
    engine::Ref<engine::GameObject> shipPoint;       // his seat on the boat
    engine::Ref<engine::GameObject> ship;
    engine::Ref<engine::MeshRenderer> wake;    // the boat's foam, shown while it sails; may be absent
    engine::Ref<engine::GameObject> skipHint;  // "Tap to skip", shown while sailing; may be absent

    // Run time.
    glm::vec3 shipDefaultPoint{0.0f};
    bool isAnimation = false;
    bool isSkip = false;

    static constexpr float kWalkSpeed = 3.0f;
    static constexpr float kSailSeconds = 6.0f;
    float sailDistance = 20.0f;  // along the boat's negative right axis

    // Subscribed to the dock panel's OnClick: the voyage starts.
    void OnClickButton();
    StartNewLevel* Panel();
    bool LevelEnded() const { return levelEnded_; }
    // The passage was taken but its record has not landed yet: the store's worker is committing it
    // (the boat leaves on its answer), or it was refused and is tried again until it lands.
    bool WaitingForSave() const { return answering_ || waitingForSave_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void TakePassage();
    void RetryPassage();
    void StartVoyage();
    void OnArriveAtExit();
    void Sail();
    void OnBoatArrived();
    void EndLevel();

    engine::Ref<StartNewLevel> panel_;
    bool panelFound_ = false;
    int64_t voyageFrame_ = -1;
    bool levelEnded_ = false;
    bool answering_ = false;       // the record is queued; its answer is looked for each frame
    bool waitingForSave_ = false;  // the record was refused; a retry is due
    engine::Tween walk_;
    engine::Tween sail_;
};

}  // namespace game
