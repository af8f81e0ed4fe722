// SoundManager: base of the three sound components (world, gameplay, UI). Plays clips once through a
// pool of "AudioTmp" child players made in advance, grown when all are busy and refilled as each
// clip ends. Lives with its level scene; main loop only.
#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/presentation/AudioPlayer.h"
#include "game/presentation/ClipSettings.h"

namespace game {

class SoundManager : public engine::Behaviour {
public:
    int32_t startCount = 3;
    std::deque<engine::Ref<AudioPlayer>> freeSources;

    // The sound switch: on when the app starts; the cohort and the sound button set it.
    static inline bool IsListenSound = true;
    // One-shot clips started since the app began, by every sound manager (the run report reads it).
    static inline int64_t SoundsStarted = 0;

    // Sound components set up before the panels, so the stored sound choice lands last.
    int ExecutionOrder() const override { return -20; }

    void SetSound(const engine::AudioClipPtr& clip, std::optional<glm::vec3> position = std::nullopt,
                  float pitch = 1.0f, float volume = 1.0f);
    // Pitch and volume drawn from the settings' ranges by the millisecond of the local time.
    void SetSound(const engine::AudioClipPtr& clip, std::optional<glm::vec3> position, const ClipSettings& settings);

    // Players currently out playing (made minus idle).
    int BusyCount() const { return made_ - static_cast<int>(freeSources.size()); }
    int MadeCount() const { return made_; }

protected:
    // Makes the startCount idle players.
    void MakePool();
    // A child "AudioTmp" player, switched off.
    AudioPlayer& MakePlayer(const std::string& name);

private:
    engine::Routine ReturnAfter(engine::Ref<AudioPlayer> player, float seconds);
    int made_ = 0;
};

}  // namespace game
