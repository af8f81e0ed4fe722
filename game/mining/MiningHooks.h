// MiningHooks: what the mine asks of areas built above it (sound cues, haptics, the gem pop-up,
// the miner's position). Those areas install their functions at start-up; an empty hook does
// nothing, and the miner's position falls back to the ground probe's object.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

namespace game {

class MiningHooks {
public:
    static inline std::function<void(const std::string& cue, const glm::vec3& position)> playCue;
    static inline std::function<void()> vibrateHaptic;
    static inline std::function<void(int count, const glm::vec3& position)> showGemPopup;
    // The level-complete prompt with its guide line to the dock (level sequence).
    static inline std::function<void()> showLevelComplete;
    // PlayerController::Position once the movement area is up.
    static inline std::function<glm::vec3()> playerPosition;

    static void PlayCue(const std::string& cue, const glm::vec3& position) {
        if (playCue) playCue(cue, position);
    }
    static void VibrateHaptic() {
        if (vibrateHaptic) vibrateHaptic();
    }
    static void ShowGemPopup(int count, const glm::vec3& position) {
        if (showGemPopup) showGemPopup(count, position);
    }
    // The miner's position, or nothing when there is no miner in the scene.
    static std::optional<glm::vec3> PlayerPosition();
};

}  // namespace game
