/*
 * Stores the listener's volume, position and enabled flag and has the system push them to the
 * device. ApplyListener reads them back through EffectiveGain and Position, so a setter must store
 * before calling it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetMasterVolume(float volume) {
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    system_.ApplyListener();
}

void AudioListener::SetPosition(const glm::vec3& position) {
    position_ = position;
    system_.ApplyListener();
}

void AudioListener::SetEnabled(bool enabled) {
    enabled_ = enabled;
    system_.ApplyListener();
}

float AudioListener::EffectiveGain() const {
    if (system_.IsMuted() || !enabled_) return 0.0f;
    return masterVolume_;
}

}  // namespace engine
